#include "ui/view/ViewBase.h"

#include "core/BLog.h"

namespace bingo {

void ViewBase::LoadTransform() {
    // Templates of "ResPkg" come from the package manager (GameEntity::PackageManager); until it can
    // hand them out, the view stays without objects.
    BLog::Error("ViewBase::LoadTransform: no package manager can load \"" + resPath_ + "\" from ResPkg");
}

void ViewBase::Init() {
    if (engine::GameObject* root = Transform()) ComponentBinder::BindingComponent(*this, *root, nullptr);
}

}  // namespace bingo
