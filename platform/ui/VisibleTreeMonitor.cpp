/*
 * Stores each changed rendering before raising the event, so listeners can already read it through
 * `Last`.
 */
#include "platform/ui/VisibleTreeMonitor.h"

#include "platform/ui/VisibleTree.h"

namespace engine::ui {

void VisibleTreeMonitor::OnLateUpdate() {
    std::string rendering = VisibleTree::Render(GetGameObject());
    if (rendering == last_) return;
    last_ = std::move(rendering);
    onChanged.Invoke(last_);
}

}  // namespace engine::ui
