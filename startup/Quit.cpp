/*
 * Runs the quit dialog through one static owning pointer. Open builds the dialog, stores it there
 * and adds its Close to the back key; Close undoes both and removes the window. The quit button
 * goes through the same Close before it ends the app.
 */
#include "startup/Quit.h"

#include <utility>

#include "hub/GameEntity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace bingo {

std::shared_ptr<Quit>& Quit::Current() {
    static std::shared_ptr<Quit> instance;
    return instance;
}

std::shared_ptr<Quit> Quit::Open() {
    BINGO_MAIN_THREAD_ONLY("Quit");
    auto dialog = std::make_shared<Quit>(Key{});
    // Stored only after construction succeeded, so a throwing constructor leaves the former
    // instance and the back key untouched.
    Current() = dialog;
    GameEntity::OnBackKey().Add(Handler<>::Bind<&Quit::Close>(dialog.get()));
    return dialog;
}

Quit* Quit::Instance() {
    BINGO_MAIN_THREAD_ONLY("Quit");
    return Current().get();
}

Quit::Quit(Key /*key*/)
    : window_("Quit::Quit", std::string(kTemplate), [this](const PackageWindow& window) {
          // Its own canvas above the login window, taking the touches.
          engine::GameObject& object = window.Object();
          auto& canvas = object.GetOrAddComponent<engine::ui::Canvas>();
          canvas.overrideSorting = true;
          canvas.sortingOrder = kSortingOrder;
          object.GetOrAddComponent<engine::ui::GraphicRaycaster>();
          using engine::ui::Button;
          window.Require<Button>("root/btnClose", "button")
              .onClick.AddListener(PackageWindow::Action<&Quit::Close>(this));
          window.Require<Button>("root/nodeBtn/btn1", "button")
              .onClick.AddListener(PackageWindow::Action<&Quit::Close>(this));
          window.Require<Button>("root/nodeBtn/btn2", "button")
              .onClick.AddListener(PackageWindow::Action<&Quit::CloseAndQuit>(this));
      }) {}

void Quit::Close() {
    BINGO_MAIN_THREAD_ONLY("Quit");
    if (closed_) return;
    closed_ = true;
    // Kept alive until the call is over; only this dialog's own place is cleared, a newer dialog
    // stays the instance.
    std::shared_ptr<Quit> self;
    // The static pointer may be the last owner. Moving it into self keeps the members valid for
    // the lines below; the dialog may be freed when this function returns.
    if (Current().get() == this) self = std::exchange(Current(), nullptr);
    GameEntity::OnBackKey().Remove(Handler<>::Bind<&Quit::Close>(this));
    window_.Close();
}

void Quit::CloseAndQuit() {
    Close();
    // Close may have freed this dialog, so nothing after it may touch a member.
    engine::Engine::Current().GetApplication().Quit();
}

// Drops the static reference without running Close; if it was the last one, the destructor of
// window_ still takes the window down.
void Quit::ResetForTesting() { Current().reset(); }

}  // namespace bingo
