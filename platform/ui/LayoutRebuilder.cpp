#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Hierarchy.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    const auto objects = Hierarchy::DepthFirst(rect.GetGameObject(), false);
    // Children before their parents: a parent's stack needs its children's sizes.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        for (LayoutGroup* group : (*it)->GetComponents<LayoutGroup>()) {
            if (group->Enabled()) group->SetLayout();
        }
    }
    ++rect.layoutRebuilds_;
}

}  // namespace engine::ui
