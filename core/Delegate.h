#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Tracked.h"

namespace bingo {

// One callback of a multicast `Delegate`. Two handlers are equal when they name the same method of the
// same object (or the same free function); a handler made from a callable equals only its copies.
// A handler bound to an object that derives from `Tracked` is skipped once that object is gone.
template <class... Args>
class Handler {
public:
    Handler() = default;

    template <auto Method, class Owner>
    static Handler Bind(Owner* owner) {
        Handler handler;
        handler.object_ = owner;
        handler.method_ = &Tag<Method>::id;
        handler.call_ = [owner](Args... args) { (owner->*Method)(std::forward<Args>(args)...); };
        if constexpr (std::is_base_of_v<Tracked, Owner>) {
            handler.life_ = static_cast<const Tracked*>(owner)->Watch();
        }
        return handler;
    }
    template <auto Function>
    static Handler Static() {
        Handler handler;
        handler.method_ = &Tag<Function>::id;
        handler.call_ = [](Args... args) { Function(std::forward<Args>(args)...); };
        return handler;
    }
    // A lambda or other callable. With `life`, it is skipped once that owner is gone. (`life` is moved
    // below; clang-tidy 14 does not see a move inside a template.)
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    static Handler From(std::function<void(Args...)> callable, std::optional<Liveness> life = std::nullopt) {
        Handler handler;
        handler.unique_ = NextUnique();
        handler.call_ = std::move(callable);
        handler.life_ = std::move(life);
        return handler;
    }

    bool IsAlive() const { return !life_ || !life_->expired(); }
    void operator()(Args... args) const { call_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(call_); }

    friend bool operator==(const Handler& a, const Handler& b) {
        return a.object_ == b.object_ && a.method_ == b.method_ && a.unique_ == b.unique_;
    }

private:
    template <auto>
    struct Tag {
        static constexpr char id = 0;
    };
    static std::uint64_t NextUnique() {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }

    const void* object_ = nullptr;
    const void* method_ = nullptr;
    std::uint64_t unique_ = 0;
    std::function<void(Args...)> call_;
    std::optional<Liveness> life_;
};

// A multicast callback. Handlers run in the order they were added, over the list as it was when the
// call began: handlers added or removed by a handler take effect from the next call. An error thrown
// by a handler ends the call (the handlers after it do not run) and reaches the caller.
// One thread at a time: its owner keeps it on one thread or under a lock of its own (the resource
// pools run theirs on whichever thread clears them).
template <class... Args>
class Delegate {
public:
    using HandlerType = Handler<Args...>;

    void Add(HandlerType handler) {
        auto next = std::make_shared<List>(*list_);
        next->push_back(std::move(handler));
        list_ = std::move(next);
    }
    // Adds a callable and returns its handler, the key to remove it.
    HandlerType AddFunction(std::function<void(Args...)> callable) {
        HandlerType handler = HandlerType::From(std::move(callable));
        Add(handler);
        return handler;
    }
    // Removes the last registration equal to `handler`; false when there was none.
    bool Remove(const HandlerType& handler) {
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (*it == handler) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + (list_->rend() - it - 1));
                list_ = std::move(next);
                return true;
            }
        }
        return false;
    }
    void Clear() { list_ = std::make_shared<List>(); }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        for (const HandlerType& handler : *snapshot) {
            if (handler.IsAlive()) handler(args...);
        }
    }

    bool Empty() const { return list_->empty(); }
    std::size_t Count() const { return list_->size(); }

private:
    using List = std::vector<HandlerType>;
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
};

}  // namespace bingo
