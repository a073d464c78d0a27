/*
 * Shows the consent window and turns the accept button into a stored preference followed by an
 * event. Accept writes the preference and hands over to Close, which takes the window down and
 * then tells the listeners; the two link buttons only open pages and leave the window as it is.
 */
#include "startup/Policy.h"

#include "core/BLog.h"
#include "hub/GameConst.h"
#include "hub/IntEventSystem.h"
#include "hub/PlayerPrefKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/Button.h"

namespace bingo {

Policy::Policy()
    : window_("Policy::Policy", std::string(kTemplate), [this](const PackageWindow& window) {
          using engine::ui::Button;
          // This callback runs while window_ is still being built, before closed_ is initialised,
          // so it may only attach listeners.
          window.Require<Button>("root/btnAccept", "button")
              .onClick.AddListener(PackageWindow::Action<&Policy::Accept>(this));
          window.Require<Button>("root/tosAndpp/btnTermOfService", "button").onClick.AddListener([] {
              OpenPage(GameConst::URL_TERMOFSERVICE);
          });
          window.Require<Button>("root/tosAndpp/btnPrivacyPolicy", "button").onClick.AddListener([] {
              OpenPage(GameConst::URL_POLICY);
          });
      }) {}

void Policy::Accept() {
    if (closed_) return;
    engine::Preferences& preferences = engine::Engine::Current().GetPreferences();
    // Stored and saved before Close, so a PolicyAccepted handler already finds the consent
    // recorded.
    preferences.SetInt(PlayerPrefKey::POPUP_POLICY_SHOWED, 1);
    preferences.Save();
    Close();
}

void Policy::Close() {
    BINGO_MAIN_THREAD_ONLY("Policy");
    if (closed_) return;
    // Set before the event goes out, so a handler that calls Close again returns at once.
    closed_ = true;
    // Whoever holds the screen may let it go while the event runs.
    const std::shared_ptr<Policy> self = weak_from_this().lock();
    window_.Close();
    IntEventSystem::Send(Event::PolicyAccepted);
}

bool Policy::OpenPage(std::string_view url) {
    BINGO_MAIN_THREAD_ONLY("Policy");
    if (!url.starts_with("https://")) {
        BLog::Error("Policy::OpenPage refused a page that is not https: " + std::string(url));
        return false;
    }
    engine::Engine::Current().GetApplication().OpenURL(std::string(url));
    return true;
}

}  // namespace bingo
