#pragma once

#include <cstdint>

namespace bingo {

// The event types of the messages sent to the updater's machine. `AppFocusChanged` is a
// `RoutedEventArgs<bool>` carrying whether the app has focus; the others carry nothing.
enum class AppUpdaterInnerEventType : std::int32_t {
    StartPerformResUpdateOperation = 0,
    OnCurrentResUpdateCompleted = 1,
    PerformResUpdateOperation = 2,
    AppFocusChanged = 3,
    AppQuitting = 4,
};

}  // namespace bingo
