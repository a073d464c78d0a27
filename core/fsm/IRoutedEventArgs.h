#pragma once

#include <cstdint>

namespace bingo {

// A message to a state machine: a small record with an integer event type. Passed by reference to
// the base, so a state reads a typed argument with `dynamic_cast` to the `RoutedEventArgs` it expects.
class IRoutedEventArgs {
public:
    virtual ~IRoutedEventArgs() = default;
    virtual void SetEventType(std::int32_t eventType) = 0;
    virtual std::int32_t EventType() const = 0;
};

}  // namespace bingo
