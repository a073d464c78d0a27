/*
 * Implements the message interface in two forms, so a handler can read the event number through
 * the base and needs the exact argument type only for the payload.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "core/fsm/IRoutedEventArgs.h"

namespace bingo {

// `RoutedEventArgs<>` carries the event type alone; `RoutedEventArgs<A>` adds an argument `arg`.
template <class A = void>
struct RoutedEventArgs;

template <>
struct RoutedEventArgs<void> : IRoutedEventArgs {
    explicit RoutedEventArgs(std::int32_t eventType = 0) : eventType_(eventType) {}
    void SetEventType(std::int32_t eventType) override { eventType_ = eventType; }
    std::int32_t EventType() const override { return eventType_; }

private:
    std::int32_t eventType_;
};

template <class A>
struct RoutedEventArgs : IRoutedEventArgs {
    RoutedEventArgs() = default;
    // `argument` is taken by value and moved on, so passing a temporary costs no copy.
    RoutedEventArgs(std::int32_t eventType, A argument) : arg(std::move(argument)), eventType_(eventType) {}
    void SetEventType(std::int32_t eventType) override { eventType_ = eventType; }
    std::int32_t EventType() const override { return eventType_; }

    // Value-initialised, so a number starts at 0.
    A arg{};

private:
    std::int32_t eventType_ = 0;
};

}  // namespace bingo
