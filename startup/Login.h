#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Tracked.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "sdk/TQAccountType.h"
#include "startup/PackageWindow.h"
#include "startup/ProgressBar.h"

namespace bingo {

class Policy;

// The login window of the start-up and of every return to the login screen. It reports the device's
// texture-format support, asks for consent once, signs the player in silently with the cached or a
// guest account, offers the login buttons to a guest, starts the server-configuration download after
// the first sign-in, and shows the progress bar, the first download's size, the server and, in
// developer builds, the developer console. The back key opens the quit dialog.
//
// The game module ends it with `Shutdown`; its owner frees it afterwards, never inside a bus event
// that it is handling. Main thread only.
class Login : public Tracked {
public:
    static constexpr std::string_view Login_Festival = "novice/login/prefab/window_login_festival";
    static constexpr std::string_view kPadSuffix = "_pad";
    static constexpr float BallMinXPos = ProgressBar::BallMinXPos;
    static constexpr std::string_view kShowButtonState = "ShowButton";

    // What the screen adapter decided about the UI: the tablet template and the background scale.
    struct Layout {
        bool isPad = false;
        float maxBgRatio = 1.0F;
    };
    // The screen adapter's current decision.
    static Layout CurrentLayout();

    // Builds the window under "UIRoot"; throws `engine::ui::TemplateError` when the template is missing
    // or lacks a part (nothing shows and no handler stays registered).
    explicit Login(bool backToLogin, Layout layout = CurrentLayout());
    ~Login();
    Login(const Login&) = delete;
    Login& operator=(const Login&) = delete;

    // The texture-format report, then the consent screen or the pre-login. Throws what the consent
    // screen's opening throws.
    void Start();
    void SetServer(const std::string& name);
    // Unregisters every handler, tells the game module, releases the template and destroys the
    // window. A second call does nothing.
    void Shutdown();
    // Hands the developer console and the button group to the game bridge, which shows the console
    // only in developer builds.
    void LateInit();
    // The re-login board button: the button group again.
    void ReShowLoginButton();

    // The progress view.
    void ShowDownload(float totalDownloadSizeInMB);
    void UpdateDownloadProgress(float normalizedProgress);
    void DisplayProgress(float progress);
    void HideDownload(bool hideAll);

    bool BackToLogin() const { return backToLogin_; }
    bool IsShutdown() const { return shutdown_; }
    const Policy* PolicyScreen() const { return policy_.get(); }

private:
    void FindParts(const PackageWindow& window, const Layout& layout);
    void RegisterHandlers();
    void UnregisterHandlers();

    void PreLogin();
    void LoginGoogle();
    void LoginFB();
    void LoginApple();
    void LoginGuest();
    void ShowFAQ();
    void HideButtons();
    engine::Routine FakeDownload();

    void OnTQLoginSuccess(const std::any& payload);
    void OnTQLoginError(const std::any& payload);
    void OnTQBindOrLoginSuccess(const std::any& payload);
    void OnTQBindOrLoginError(const std::any& payload);
    void OnTestServerChanged(const std::any& payload);
    void OnPolicyAccepted(const std::any& payload);
    void OnVantorMatched(const std::any& payload);
    void OnBackKey();

    static bool IsUserLoggedIn();
    static void TryLogin(tessaro::TQAccountType accountType);
    static void SetActive(const engine::Weak<engine::GameObject>& object, bool active);
    void SetServerText(std::string text);

    bool backToLogin_;
    std::optional<PackageWindow> window_;  // `_object` and `_windowLoginHandler`
    engine::Weak<engine::ui::Animator> animator_;
    engine::Weak<engine::GameObject> btnGroups_;
    engine::Weak<engine::GameObject> faq_;
    engine::Weak<engine::GameObject> progress_;
    engine::Weak<engine::GameObject> imgTitle_;
    ProgressBar bar_;
    engine::Weak<engine::GameObject> debug_;
    engine::Weak<engine::ui::Text> txtServer_;
    engine::Weak<engine::ui::Text> txtProgress_;
    std::shared_ptr<Policy> policy_;
    engine::RoutineHandle fakeDownload_;

    bool preLogin_ = false;
    bool firstTime_ = true;  // until the document download has been started
    float totalDownloadSizeInMB_ = 1.0F;
    float curDownloadSizeInMB_ = 0.0F;
    bool registered_ = false;
    bool shutdown_ = false;
};

}  // namespace bingo
