#pragma once

#include "platform/ui/ComponentTypes.h"

namespace bingo {

// The component kinds of the updater's template: the toolkit's, and `AppUpdaterService`.
class AppUpdaterComponentTypes {
public:
    static const engine::ui::ComponentTypes& Get();
};

}  // namespace bingo
