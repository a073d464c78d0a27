/*
 * Disposing a window hands its root, if still alive, to the engine for destruction.
 */
#include "ui/view/WindowBase.h"

#include "platform/engine/Engine.h"

namespace bingo {

void WindowBase::Dispose() {
    ViewBase::Dispose();
    if (engine::GameObject* root = Transform()) root->GetEngine().Destroy(*root);
}

}  // namespace bingo
