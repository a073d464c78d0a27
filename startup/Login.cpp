/*
 * Runs the login screen from the opening of its window, through the policy gate and sign-in, to
 * the server-configuration download and its progress view. `Start` leads to `PreLogin`, directly
 * or after the policy is accepted; results return as `IntEventSystem` events, and automatic,
 * button and bind logins all meet in `OnTQLoginSuccess`. The flags `backToLogin_`, `preLogin_` and
 * `firstTime_` decide what a success leads to. Handlers hold a plain `this`, so they must be
 * removed before the object dies, which `Shutdown` or the destructor does.
 */
#include "startup/Login.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/BLog.h"
#include "core/TextFormat.h"
#include "hub/GameBridge.h"
#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "hub/LocalizeAOTSO.h"
#include "hub/PlayerPrefKey.h"
#include "hub/TrackParams.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "sdk/TQAccount.h"
#include "sdk/TQError.h"
#include "sdk/VendorMan.h"
#include "startup/Policy.h"
#include "startup/Quit.h"
#include "startup/VantorManager.h"
#include "ui/board/WindowBoardManager.h"
#include "ui/devpanel/DebugConsole.h"
#include "ui/screen/ViewportAdjuster.h"

namespace bingo {

namespace {

using tessaro::TQAccountType;

// Tracked before the matching sign-in attempt begins, so attempts that fail are counted too.
constexpr std::int32_t kFunnelLoginFB = 90410;
constexpr std::int32_t kFunnelLoginApple = 90411;
constexpr std::int32_t kFunnelLoginGuest = 90400;

// Pairs the analytics parameter name with the texture format whose support is reported under it.
struct AstcFormat {
    const char* key;
    engine::TextureFormat format;
};
// The size is written out by hand: an extra row without raising it does not compile, and a removed
// row without lowering it leaves a null key for `Start` to use.
constexpr std::array<AstcFormat, 6> kAstcFormats{{
    {"astc_4x4", engine::TextureFormat::ASTC_4x4},
    {"astc_5x5", engine::TextureFormat::ASTC_5x5},
    {"astc_6x6", engine::TextureFormat::ASTC_6x6},
    {"astc_8x8", engine::TextureFormat::ASTC_8x8},
    {"astc_10x10", engine::TextureFormat::ASTC_10x10},
    {"astc_12x12", engine::TextureFormat::ASTC_12x12},
}};

// "True" or "False", as every analytics value of the system reads.
std::string BoolText(bool value) { return TextFormat::Format("{0}", value); }

// A name pasted into the label's colour markup must not open or close a tag of its own.
std::string WithoutMarkup(std::string text) {
    // Only the brackets go, the text between them stays: "<b>EU" is shown as "bEU".
    std::erase_if(text, [](char c) { return c == '<' || c == '>'; });
    return text;
}

// A share to show: not a number counts as nothing, and the view shows no more than the whole.
float ShownShare(float progress) { return std::isnan(progress) ? 0.0F : std::clamp(progress, 0.0F, 1.0F); }

}  // namespace

Login::Layout Login::CurrentLayout() {
    return Layout{ViewportAdjuster::IsPad(), ViewportAdjuster::GetMaxBgRatio()};
}

// The callback given to the window borrows `layout`, a parameter of this constructor, so it has to
// run before the constructor returns.
Login::Login(bool backToLogin, Layout layout) : backToLogin_(backToLogin) {
    BLog::Log("Show login");
    std::string location(Login_Festival);
    if (layout.isPad) location += kPadSuffix;
    // The window first: a template that cannot open leaves no handler behind.
    window_.emplace("Login::Login", std::move(location),
                    [this, &layout](const PackageWindow& window) { FindParts(window, layout); });
    // A constructor that throws is not followed by `~Login`, so nothing could remove handlers that
    // had been registered before the window opened.
    RegisterHandlers();
    // The account board's re-login button offers the buttons of the hub's current window.
    WindowBoardManager::RegisterButtonAction(
        BoardButtonEvent::ReLogin,
        [] {
            // The login is looked up when the button is pressed, so with no login at that time the
            // press does nothing.
            if (bingo::Login* current = GameEntity::Login()) current->ReShowLoginButton();
        },
        Watch());
}

// Covers a login dropped without `Shutdown`. After `Shutdown` the handler removal is a no-op,
// because `registered_` is already false.
Login::~Login() {
    UnregisterHandlers();
    if (engine::Component* host = GameEntity::Behaviour()) host->StopRoutine(fakeDownload_);
}

// Runs while the window opens, before any event handler is registered. It stores the parts the
// other methods use, connects the buttons and sets what is visible at first.
void Login::FindParts(const PackageWindow& window, const Layout& layout) {
    using engine::GameObject;
    using engine::ui::Button;
    animator_ = RequiredChild::Own<engine::ui::Animator>(window.Object(), "animator");
    GameObject& root = window.Child("root");
    // The image object is required, but its `RectTransform` is optional; without one the
    // background keeps its size. Multiplying preserves the template's own scale: 0.8 with a ratio
    // of 1.25 becomes 1.0.
    if (auto* background = RequiredChild::Find(root, "imgBg").GetComponent<engine::ui::RectTransform>()) {
        background->localScale.x *= layout.maxBgRatio;
        background->localScale.y *= layout.maxBgRatio;
    }
    btnGroups_ = RequiredChild::Find(root, "nodeLoginBtns");
    faq_ = RequiredChild::Find(root, "btnFAQ");
    GameObject& progress = RequiredChild::Find(root, "view_login_progress");
    progress_ = progress;
    imgTitle_ = RequiredChild::Find(progress, "imgTitle");
    txtProgress_ = RequiredChild::Component<engine::ui::Text>(progress, "loadingText", "text");
    bar_ = ProgressBar(progress);
    debug_ = window.Child("debug");
    txtServer_ = window.Require<engine::ui::Text>("debug/serverInfo/txtInfo", "text");

    // Connects the button at `path` to `action` and returns its object, so that the caller can
    // also show or hide it.
    const auto wire = [&](std::string_view path, std::function<void()> action) -> GameObject& {
        RequiredChild::Component<Button>(root, path, "button").onClick.AddListener(std::move(action));
        return RequiredChild::Find(root, path);
    };
    wire("nodeLoginBtns/btnLoginFB", PackageWindow::Action<&Login::LoginFB>(this));
    GameObject& apple = wire("nodeLoginBtns/btnLoginIOS", PackageWindow::Action<&Login::LoginApple>(this));
    wire("nodeLoginBtns/btnLoginGuest", PackageWindow::Action<&Login::LoginGuest>(this));
    GameObject& google =
        wire("nodeLoginBtns/btnLoginGoogle", PackageWindow::Action<&Login::LoginGoogle>(this));
    wire("btnFAQ", PackageWindow::Action<&Login::ShowFAQ>(this));
    google.SetActive(true);
    apple.SetActive(false);

    // These parts wait for their moment: the FAQ button for the first login success, the progress
    // view for `FakeDownload` or `ShowDownload`, and the size text for `ShowDownload`. The login
    // buttons keep the visibility the template gives them.
    faq_->SetActive(false);
    progress.SetActive(false);
    txtProgress_->GetGameObject().SetActive(false);
    debug_->SetActive(false);
}

// Each line needs its twin in `UnregisterHandlers`, with the same event, method and object. A
// handler added only here would outlive the login and be called on a destroyed object.
void Login::RegisterHandlers() {
    IntEventSystem::Register(Event::TQLoginSuccess, EventHandler::Bind<&Login::OnTQLoginSuccess>(this));
    IntEventSystem::Register(Event::TQLoginError, EventHandler::Bind<&Login::OnTQLoginError>(this));
    IntEventSystem::Register(Event::TQBindOrLoginSuccess,
                             EventHandler::Bind<&Login::OnTQBindOrLoginSuccess>(this));
    IntEventSystem::Register(Event::TQBindOrLoginError,
                             EventHandler::Bind<&Login::OnTQBindOrLoginError>(this));
    IntEventSystem::Register(Event::TestServerChanged, EventHandler::Bind<&Login::OnTestServerChanged>(this));
    IntEventSystem::Register(Event::PolicyAccepted, EventHandler::Bind<&Login::OnPolicyAccepted>(this));
    IntEventSystem::Register(Event::VantorMatched, EventHandler::Bind<&Login::OnVantorMatched>(this));
    GameEntity::OnBackKey().Add(Handler<>::Bind<&Login::OnBackKey>(this));
    registered_ = true;
}

void Login::UnregisterHandlers() {
    // Both `Shutdown` and the destructor come here; the exchange lets only the first call after a
    // registration do the removal.
    if (!std::exchange(registered_, false)) return;
    IntEventSystem::UnRegister(Event::TQLoginSuccess, EventHandler::Bind<&Login::OnTQLoginSuccess>(this));
    IntEventSystem::UnRegister(Event::TQLoginError, EventHandler::Bind<&Login::OnTQLoginError>(this));
    IntEventSystem::UnRegister(Event::TQBindOrLoginSuccess,
                               EventHandler::Bind<&Login::OnTQBindOrLoginSuccess>(this));
    IntEventSystem::UnRegister(Event::TQBindOrLoginError,
                               EventHandler::Bind<&Login::OnTQBindOrLoginError>(this));
    IntEventSystem::UnRegister(Event::TestServerChanged,
                               EventHandler::Bind<&Login::OnTestServerChanged>(this));
    IntEventSystem::UnRegister(Event::PolicyAccepted, EventHandler::Bind<&Login::OnPolicyAccepted>(this));
    IntEventSystem::UnRegister(Event::VantorMatched, EventHandler::Bind<&Login::OnVantorMatched>(this));
    GameEntity::OnBackKey().Remove(Handler<>::Bind<&Login::OnBackKey>(this));
}

// --- Start, consent and sign-in ------------------------------------------------------------------------

void Login::Start() {
    BINGO_MAIN_THREAD_ONLY("Login");
    const engine::GraphicsInfo& graphics = engine::Engine::Current().GetGraphics();
    TrackParams astc;
    // Becomes true as soon as one format is supported. A device with only 4x4 and 6x6 reports
    // "True" for those two and for "astc_any", and "False" for the other four.
    bool any = false;
    for (const AstcFormat& format : kAstcFormats) {
        const bool supported = graphics.SupportsTextureFormat(format.format);
        any = any || supported;
        astc.Set(format.key, BoolText(supported));
    }
    astc.Set("astc_any", BoolText(any));
    VendorMan::TrackEvent("astc_support", astc, true);

    // A key that was never stored reads as 0 and brings up the policy screen. That path goes on in
    // `OnPolicyAccepted`, which the constructor has already registered.
    if (engine::Engine::Current().GetPreferences().GetInt(PlayerPrefKey::POPUP_POLICY_SHOWED, 0) == 0) {
        policy_ = std::make_shared<Policy>();
    } else {
        PreLogin();
    }
}

void Login::OnPolicyAccepted(const std::any& /*payload*/) {
    policy_.reset();  // the screen keeps itself alive until its close is over
    PreLogin();
}

void Login::PreLogin() {
    // Marks the next success as the automatic login. It is set before the login call so that even
    // an immediate answer finds it.
    preLogin_ = true;
    // A known user signs in from the cache, anyone else with an express account. Neither needs a
    // button press, and the call goes straight to `TQAccount`, without `VendorMan`.
    const bool fromCache = IsUserLoggedIn();
    BLog::LogFormat("Login::PreLogin fromCache={0}", fromCache);
    tessaro::TQAccount::Instance().Login(fromCache ? TQAccountType::QPAccountTypeCache
                                                   : TQAccountType::QPAccountTypeExpress);
}

bool Login::IsUserLoggedIn() { return tessaro::TQAccount::Instance().IsUserLoggedIn(); }

void Login::TryLogin(TQAccountType accountType) {
    if (VendorMan* vendor = GameEntity::Vendor()) {
        vendor->TryLogin(accountType, false);
    } else {
        BLog::Error("Login::TryLogin there is no SDK module");
    }
}

void Login::LoginGoogle() {
    BLog::Log("Login::LoginGoogle");
    TryLogin(TQAccountType::QPAccountTypeGoogle);
    // Hidden so that no second attempt can be started from them while this one runs. The re-login
    // button of the account board brings them back through `ReShowLoginButton`.
    HideButtons();
}

void Login::LoginFB() {
    BLog::Log("Login::LoginFB");
    VendorMan::TrackFunnel(kFunnelLoginFB);
    TryLogin(TQAccountType::QPAccountTypeFacebook);
    HideButtons();
}

void Login::LoginApple() {
    BLog::Log("Login::LoginApple");
    VendorMan::TrackFunnel(kFunnelLoginApple);
    TryLogin(TQAccountType::QPAccountTypeApple);
    HideButtons();
}

void Login::LoginGuest() {
    BLog::Log("Login::LoginGuest");
    VendorMan::TrackFunnel(kFunnelLoginGuest);
    // After an automatic express login the player is already signed in, so the tap only confirms
    // the guest account. The first success has cleared `preLogin_`, so this second pass skips the
    // button offer and goes on to the download.
    if (IsUserLoggedIn()) {
        OnTQLoginSuccess({});
    } else {
        TryLogin(TQAccountType::QPAccountTypeExpress);
    }
    HideButtons();
}

void Login::ShowFAQ() { VendorMan::ShowHelpShiftFAQs(); }

void Login::HideButtons() { SetActive(btnGroups_, false); }

void Login::ReShowLoginButton() {
    BINGO_MAIN_THREAD_ONLY("Login");
    BLog::Log("Login::ReShowLoginButton");
    SetActive(btnGroups_, true);
}

// The payload is dropped on purpose of the call: with an empty one, `OnTQLoginSuccess` finds no
// re-login flag and takes the normal path unless `backToLogin_` is set.
void Login::OnTQBindOrLoginSuccess(const std::any& /*payload*/) { OnTQLoginSuccess({}); }

void Login::OnTQLoginSuccess(const std::any& payload) {
    // The help button appears with the first success, whichever branch follows.
    if (faq_ && !faq_->ActiveSelf()) faq_->SetActive(true);
    // Null when the payload is empty or holds something other than a bool, which then counts as no
    // re-login.
    const bool* relogin = EventPayloadAs<bool>(payload);
    // A player who returns to this screen or signs in again skips the session check and the
    // configuration download. A development build gets the debug console, other builds send
    // `LoginToServer`.
    if (backToLogin_ || (relogin != nullptr && *relogin)) {
        if (GameEntity::Dev()) {
            LateInit();
        } else {
            IntEventSystem::Send(Event::LoginToServer);
        }
        return;
    }
    VendorMan* vendor = GameEntity::Vendor();
    // Points into the optional held by `VendorMan`, so it is good only while that session stays in
    // place; do not store it.
    const tessaro::TQSession* session =
        vendor != nullptr && vendor->ActiveTQSession ? &*vendor->ActiveTQSession : nullptr;
    if (session == nullptr) {
        // A success reported before the session arrived (or after it ended): the player chooses again.
        BLog::Log("Login::OnTQLoginSuccess no session");
        ReShowLoginButton();
        return;
    }
    // True only for the automatic login of an express account. Such a player gets the buttons
    // once, to pick another account type or stay a guest; a cached Facebook session gives false
    // and moves straight on to the download.
    const bool canBindSns = preLogin_ && session->AccountType == TQAccountType::QPAccountTypeExpress;
    BLog::LogFormat("Login::OnTQLoginSuccess type={0}, preLogin={1}, canBindSns={2}",
                    tessaro::TQAccountTypeName(session->AccountType), preLogin_, canBindSns);
    if (canBindSns) {
        SetActive(btnGroups_, true);
        // Cleared so that the next success, for instance from the guest button, does not stop here
        // again.
        preLogin_ = false;
        if (engine::ui::Animator* animator = animator_.Get()) animator->Play(kShowButtonState);
        return;
    }
    // Several successes can arrive, such as a login followed by a bind, but the download must
    // start once. The flag drops before the work begins, so a success sent during the calls below
    // cannot start it again.
    if (!firstTime_) return;
    firstTime_ = false;
    if (engine::Component* host = GameEntity::Behaviour()) fakeDownload_ = host->StartRoutine(FakeDownload());
    if (VantorManager* vantor = GameEntity::Vantor()) {
        vantor->DownloadFromRemote(std::nullopt);
    } else {
        BLog::Error("Login::OnTQLoginSuccess there is no server-configuration manager");
    }
}

// A coroutine that uses `this` after each wait, which is why `Shutdown` and the destructor stop
// it. It shows 0, then 0.1 after a tenth of a second and 0.3 after two tenths; the figures follow
// the clock and measure no real transfer.
engine::Routine Login::FakeDownload() {
    DisplayProgress(0.0F);
    SetActive(progress_, true);
    co_await engine::WaitSeconds(0.1);
    DisplayProgress(0.1F);
    co_await engine::WaitSeconds(0.1);
    DisplayProgress(0.3F);
}

// A fixed mark that tells the player the server configuration has been matched; it is not a
// measured share.
void Login::OnVantorMatched(const std::any& /*payload*/) { DisplayProgress(0.7F); }

void Login::OnTQLoginError(const std::any& payload) {
    // A payload that holds no `TQError` opens no board.
    if (const auto* error = EventPayloadAs<tessaro::TQError>(payload)) {
        WindowBoardManager::Instance().OpenBoardWindow(BoardType::TqAccountError, error->ErrorCode);
    }
}

void Login::OnTQBindOrLoginError(const std::any& payload) { OnTQLoginError(payload); }

void Login::OnTestServerChanged(const std::any& payload) {
    const std::string* text = EventPayloadAs<std::string>(payload);
    // Copied out of the payload, with a missing or wrongly typed text treated like an empty name:
    // the label says that no server is chosen and `SelectServer` is not called.
    const std::string name = text != nullptr ? *text : std::string();
    if (name.empty()) {
        // A key on the label would read as nonsense to the player.
        SetServerText(LocalizeAOTSO::GetString("tid_login_no_server"));
        return;
    }
    // The name is green; when a custom `qpid` is set, a grey bar and the ID in orange follow.
    // Server "<Test>1" with ID "42" reads Test1 | 42.
    std::string label = "<color=#00ff00>" + WithoutMarkup(name) + "</color>";
    if (VendorMan* vendor = GameEntity::Vendor()) {
        if (const std::string qpid = vendor->CustomQpid(); !qpid.empty()) {
            label += " <color=#666666>|</color> <color=orange>" + WithoutMarkup(qpid) + "</color>";
        }
    }
    SetServerText(std::move(label));
    // Receives the name as it was sent: the brackets are stripped for the label only, and a
    // stripped name might match no server.
    if (VantorManager* vantor = GameEntity::Vantor()) vantor->SelectServer(name);
}

void Login::OnBackKey() {
    // Pressing back again while the quit dialog exists must not open a second one.
    if (Quit::Instance() == nullptr) Quit::Open();
}

// --- Server label, console and progress view -----------------------------------------------------------

void Login::SetServer(const std::string& name) {
    BINGO_MAIN_THREAD_ONLY("Login");
    // Shown as given: unlike `OnTestServerChanged`, this neither strips markup nor selects a
    // server.
    SetServerText(name);
}

void Login::SetServerText(std::string text) {
    // The label is held weakly, so a text that arrives after the window is gone is dropped.
    if (engine::ui::Text* label = txtServer_.Get()) label->SetText(std::move(text));
}

void Login::LateInit() {
    BINGO_MAIN_THREAD_ONLY("Login");
    DebugConsole::ShowDebugConsole(debug_.Get(), btnGroups_.Get());
}

void Login::DisplayProgress(float progress) {
    BINGO_MAIN_THREAD_ONLY("Login");
    // Out-of-range input is corrected before it reaches the bar: 1.4 is shown as 1, and -0.2 or
    // not-a-number as 0.
    bar_.Display(ShownShare(progress));
}

void Login::ShowDownload(float totalDownloadSizeInMB) {
    BINGO_MAIN_THREAD_ONLY("Login");
    // Stored before the update at the end of this method, which multiplies by it. With 12.5 the
    // text starts at "0.00/12.50MB".
    totalDownloadSizeInMB_ = totalDownloadSizeInMB;
    if (txtProgress_) txtProgress_->GetGameObject().SetActive(true);
    // With nothing to download the whole view is hidden, and the size text inside it as well.
    SetActive(progress_, totalDownloadSizeInMB > 0.0F);
    SetActive(imgTitle_, false);
    UpdateDownloadProgress(0.0F);
}

void Login::UpdateDownloadProgress(float normalizedProgress) {
    BINGO_MAIN_THREAD_ONLY("Login");
    // Limited before the multiplication, so the text cannot claim more than the total. With a
    // total of 12.5, a share of 0.4 gives "5.00/12.50MB" and a share of 1.2 gives "12.50/12.50MB".
    const float shown = ShownShare(normalizedProgress);
    curDownloadSizeInMB_ = totalDownloadSizeInMB_ * shown;
    if (engine::ui::Text* text = txtProgress_.Get()) {
        if (auto* rect = text->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
            rect->localScale = engine::ui::Vector3::One();
        }
        text->SetText(TextFormat::Format("{0:F2}/{1:F2}MB", curDownloadSizeInMB_, totalDownloadSizeInMB_));
    }
    DisplayProgress(shown);
}

void Login::HideDownload(bool hideAll) {
    BINGO_MAIN_THREAD_ONLY("Login");
    // Hiding everything takes the text along, since it lies inside the progress view; otherwise
    // only the text goes and the bar stays as it was.
    if (hideAll) {
        SetActive(progress_, false);
    } else if (txtProgress_) {
        txtProgress_->GetGameObject().SetActive(false);
    }
}

void Login::SetActive(const engine::Weak<engine::GameObject>& object, bool active) {
    // Events and hub calls can come after the window has been destroyed; the weak reference is
    // then empty and nothing happens.
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

// --- Shutdown -------------------------------------------------------------------------------------------

void Login::Shutdown() {
    BINGO_MAIN_THREAD_ONLY("Login");
    // Lets the release below run once per login, however often this is called. The destructor does
    // not call `LoginManRelease`, so an owner that needs it must call `Shutdown`.
    if (std::exchange(shutdown_, true)) return;
    // Handlers and the routine go before the window, so neither an event nor a resumed wait can
    // reach this login while its parts are being torn down.
    UnregisterHandlers();
    if (engine::Component* host = GameEntity::Behaviour()) host->StopRoutine(fakeDownload_);
    GameBridge::LoginManRelease();
    window_.reset();  // releases the template handle and destroys the window
    policy_.reset();
}

}  // namespace bingo
