/*
 * Keeps one process-wide set of component kinds, replaced whole by each install, and falls back to
 * the built-in set while none is installed.
 */
#include "platform/ui/PackageTemplateKinds.h"

#include <optional>
#include <utility>

#include "platform/engine/MainThread.h"

namespace engine::ui {

namespace {

std::optional<ComponentTypes>& Installed() {
    static std::optional<ComponentTypes> installed;
    return installed;
}

}  // namespace

void PackageTemplateKinds::Install(ComponentTypes types) {
    BINGO_MAIN_THREAD_ONLY("PackageTemplateKinds");
    Installed() = std::move(types);
}

const ComponentTypes& PackageTemplateKinds::Get() {
    BINGO_MAIN_THREAD_ONLY("PackageTemplateKinds");
    const std::optional<ComponentTypes>& installed = Installed();
    // The reference points into the stored set, so a later Install or ResetForTesting affects
    // callers that kept it.
    return installed ? *installed : ComponentTypes::Builtin();
}

void PackageTemplateKinds::ResetForTesting() { Installed().reset(); }

}  // namespace engine::ui
