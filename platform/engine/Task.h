#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/engine/Routine.h"

namespace engine {

// A routine with a result. A task does not run by itself: awaiting it from a routine (or from
// another task) starts it as a child of the awaiting one, on the same component, and the `co_await`
// gives what it `co_return`ed. Like a child routine, it runs at once up to its first wait, ends with
// the component, and its error is rethrown in the awaiting routine.
//
//   engine::Task<std::optional<Bytes>> Fetch(std::string url) {
//       auto fetch = Transport().Get(url);
//       co_await engine::WaitFor(*fetch);
//       co_return fetch->Failed() ? std::nullopt : std::optional(fetch->Data());
//   }
//   engine::Routine Load() {
//       const std::optional<Bytes> body = co_await Fetch("a/b");
//   }
//
// Waits inside a task are those of a routine. A task stopped before it returned (its handle stopped
// from outside) leaves the awaiting routine with a `std::logic_error` instead of a result. An awaited
// task is consumed: await it once, as an rvalue.
template <class T>
class [[nodiscard]] Task {
    using Slot = std::shared_ptr<std::optional<T>>;

public:
    struct promise_type : RoutinePromise {
        // Outlives the frame, which the scheduler destroys as soon as the task ends.
        Slot result = std::make_shared<std::optional<T>>();

        Task get_return_object() {
            return Task(Routine(Routine::Handle(std::coroutine_handle<promise_type>::from_promise(*this))),
                        result);
        }
        template <class Value>
        void return_value(Value&& value) {
            result->emplace(std::forward<Value>(value));
        }
    };

    struct Awaiter : Routine::ChildAwaiter {
        Slot result;
        T await_resume() {
            Routine::ChildAwaiter::await_resume();
            if (!result || !result->has_value())
                throw std::logic_error("the awaited task ended without a result");
            return std::move(**result);
        }
    };
    Awaiter operator co_await() && {
        return Awaiter{{std::move(routine_), nullptr, nullptr}, std::move(result_)};
    }

private:
    Task(Routine routine, Slot result) : routine_(std::move(routine)), result_(std::move(result)) {}

    Routine routine_;
    Slot result_;
};

}  // namespace engine
