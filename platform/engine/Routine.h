#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
class Routine;
struct RoutineState;

// Work that spans frames: a C++20 coroutine started on a component. Starting it runs its body at
// once up to its first wait; the frame loop resumes it when its wait is over. It ends with the
// component that started it, and can be stopped by handle.
//
//   engine::Routine Blink(Light& light) {
//       light.On();
//       co_await engine::WaitSeconds(0.5);
//       light.Off();
//   }
//
// Waits: `NextFrame()`, `WaitSeconds(s)` (scaled time), `WaitRealSeconds(s)`, `WaitUntil(pred)`,
// `WaitFor(operation)` (anything with `bool IsDone() const`), another `Routine` (started as a child
// and awaited; its error is rethrown here), a `Task<T>` (the same, giving its result; see Task.h)
// or a `RoutineHandle` (awaited until it ends).
// What every routine's coroutine frame holds, whatever its result: a routine's and a `Task`'s
// promise derive from it, so the scheduler and the waits treat both alike.
struct RoutinePromise {
    std::function<bool()> ready;  // the current wait; empty means "resume at once"
    std::exception_ptr error;
    RoutineState* state = nullptr;

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

class Routine {
public:
    struct promise_type : RoutinePromise {
        Routine get_return_object() {
            return Routine(Handle(std::coroutine_handle<promise_type>::from_promise(*this)));
        }
        void return_void() noexcept {}
    };

    // The frame of a routine or a task, with its promise, whatever the promise's own type.
    class Handle {
    public:
        Handle() = default;
        template <class Promise>
        requires std::derived_from<Promise, RoutinePromise> Handle(
            std::coroutine_handle<Promise> frame)  // NOLINT: every routine's frame is a handle
            : frame_(frame), promise_(&frame.promise()) {}

        explicit operator bool() const { return static_cast<bool>(frame_); }
        RoutinePromise& promise() const { return *promise_; }
        bool done() const { return frame_.done(); }
        void resume() const { frame_.resume(); }
        void destroy() const { frame_.destroy(); }

    private:
        std::coroutine_handle<> frame_;
        RoutinePromise* promise_ = nullptr;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine starts it as a child of the awaiting one and waits for its end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    template <class T>
    friend class Task;

    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<RoutineState> started;
    RoutineState* parentState = nullptr;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume();
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), nullptr, nullptr};
}

// Identifies a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    const std::weak_ptr<RoutineState>& State() const { return state_; }

    struct Awaiter {
        std::weak_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle waiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::weak_ptr<RoutineState> state_;
};

// The generic wait: resume once `ready()` holds, checked once per frame after the per-frame step.
// Every wait suspends, so a routine never skips its turn in the frame loop.
struct WaitCondition {
    std::function<bool()> ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) { waiting.promise().ready = ready; }
    void await_resume() const noexcept {}
};

WaitCondition NextFrame();
// Seconds waits last at least until the next frame, even for zero seconds.
WaitCondition WaitSeconds(double seconds);      // scaled time
WaitCondition WaitRealSeconds(double seconds);  // unaffected by the time scale
WaitCondition WaitUntil(std::function<bool()> predicate);

template <class Operation>
concept Awaitable = requires(const Operation& operation) {
    { operation.IsDone() } -> std::convertible_to<bool>;
};

// The operation must outlive the wait (keep it in the routine's own frame or behind a shared owner).
template <Awaitable Operation>
WaitCondition WaitFor(const Operation& operation) {
    return WaitUntil([&operation] { return static_cast<bool>(operation.IsDone()); });
}
template <Awaitable Operation>
WaitCondition WaitFor(std::shared_ptr<Operation> operation) {
    return WaitUntil([operation = std::move(operation)] { return static_cast<bool>(operation->IsDone()); });
}

}  // namespace engine
