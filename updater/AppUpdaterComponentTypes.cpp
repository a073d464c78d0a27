/*
 * Supplies the component kinds for the updater's template by adding the updater service to the
 * toolkit's built-in set.
 */
#include "updater/AppUpdaterComponentTypes.h"

#include "updater/AppUpdaterService.h"

namespace bingo {

const engine::ui::ComponentTypes& AppUpdaterComponentTypes::Get() {
    // Built on the first call; later calls share the same set.
    static const engine::ui::ComponentTypes types = [] {
        engine::ui::ComponentTypes kinds = engine::ui::ComponentTypes::Builtin();
        kinds.Register("AppUpdaterService", engine::ui::ComponentTypes::Plain<AppUpdaterService>());
        return kinds;
    }();
    return types;
}

}  // namespace bingo
