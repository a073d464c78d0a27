#include "tests/e2e/StartupFixture.h"

#include <algorithm>

#include "app/FirstScene.h"
#include "app/ScriptedPlayer.h"
#include "app/SettingsOverlay.h"
#include "core/BLog.h"
#include "hub/GameEntity.h"
#include "hub/IEnumeratorTool.h"
#include "hub/IntEventSystem.h"
#include "hub/LocalizeAOTSO.h"
#include "platform/packages/AssetPackageSystem.h"
#include "platform/web/WebService.h"
#include "sdk/TQFacades.h"
#include "sdk/TQSettings.h"
#include "sdk/VendorMan.h"
#include "startup/Entry.h"
#include "startup/log/LogUpload.h"
#include "tests/main/StateResets.h"
#include "ui/board/WindowBoard.h"
#include "ui/board/WindowBoardManager.h"
#include "ui/view/WindowManager.h"
#include "updater/AppUpdaterContext.h"

namespace bingo::testing {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

void StartupFixture::ResetProcessState() { ResetAllStatics(); }

// The server runs from construction on, so its address is known when a test edits the document or
// Launch writes the settings.
StartupFixture::StartupFixture() : sdk_(std::make_shared<android::SimulatedVessaSdk>()) { server_.Start(); }

// Quit returns early when nothing was launched, so the reset here also covers a test that never
// called Launch.
StartupFixture::~StartupFixture() { ResetProcessState(); }

void StartupFixture::Launch(const std::optional<std::filesystem::path>& dataDir) {
    const std::filesystem::path data = dataDir.value_or(data_.Path() / "persistent");
    const std::filesystem::path overlay = data_.Path() / "server-settings";
    app::SettingsOverlay::Write(overlay, server_.BaseUrl(), BINGO_DATA_DIR,
                                app::EmbeddedServer::BuiltContent());
    LogUpload::SetUploadHost(server_.BaseUrl());
    BLog::RegisterCallback([this](ELogLevel, const std::string& text) {
        const engine::MutexLock lock(linesMutex_);
        lines_.push_back(text);
    });
    engine::EngineConfig config;
    config.manualClock = true;
    config.persistentDataPath = data;
    config.streamingAssetsPath = app::SettingsOverlay::StreamingAssets(app::EmbeddedServer::BuiltContent());
    config.builtinOverlayPath = overlay;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    if (!systemLanguage_.empty()) engine_->GetApplication().systemLanguage = systemLanguage_;
    if (languageChoice_)
        engine_->GetPreferences().SetString(LocalizeAOTSO::LOCALIZE_PREFS_KEY, *languageChoice_);
    sdk_->KeepSessionIn(data);
    bridge_ = std::make_unique<android::JavaBridge>(sdk_);
    app::BuildFirstScene(*engine_, screens_);
    player_.emplace(presses_);
}

void StartupFixture::Quit() {
    // Makes a second call harmless: TearDown calls this even when the test has already quit or
    // never launched.
    if (!engine_) return;
    engine_->Quit();
    // Nothing may arrive from the SDK's thread once the engine and the facades are gone.
    sdk_->Stop();
    bridge_.reset();
    engine_.reset();
    ResetProcessState();
    // The old SDK has been stopped, so the next run gets a new one. Failures set through Sdk()
    // before this point are lost and have to be set again.
    sdk_ = std::make_shared<android::SimulatedVessaSdk>();
}

void StartupFixture::TearDown() {
    Quit();
    server_.Stop();
}

// The condition is tested before each frame and once more after the last, so one that already
// holds runs no frame. The clock is manual and frames can outrun real time; waiting for the SDK
// and up to 5 ms for web activity gives answers from other threads a chance to arrive before the
// next step.
bool StartupFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        if (acceptTerms_) player_->Act(*engine_);
        sdk_->WaitIdle();
        web::WebService::Current().WaitForActivity(std::chrono::milliseconds(5));
        engine_->Step(kFrameSeconds);
    }
    return done();
}

bool StartupFixture::RunToTheGame(int fromLine) {
    constexpr int kGameTimeFrames = 6000;
    return RunUntil([&] { return IndexOf(kSystemsInitSuccess, fromLine) >= 0; }, kGameTimeFrames);
}

// Unlike RunUntil, this neither lets the scripted player act nor waits for web activity, so it
// presses nothing on its own.
void StartupFixture::RunFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        sdk_->WaitIdle();
        engine_->Step(kFrameSeconds);
    }
}

std::vector<std::string> StartupFixture::Lines() const {
    const engine::MutexLock lock(linesMutex_);
    // Returns a copy made under the lock, so callers can walk it while other threads keep logging.
    return lines_;
}

bool StartupFixture::Logged(const std::string& line) const { return IndexOf(line) >= 0; }

// Counts lines, not occurrences: a line that holds the fragment twice counts once.
int StartupFixture::CountLog(const std::string& fragment) const {
    const auto lines = Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

int StartupFixture::IndexOf(const std::string& line, int from) const {
    const auto lines = Lines();
    // A negative start is treated as 0, and one past the end gives -1. Whole lines are compared,
    // so a fragment or a prefix does not match.
    for (int at = std::max(from, 0); at < static_cast<int>(lines.size()); ++at) {
        if (lines[static_cast<std::size_t>(at)] == line) return at;
    }
    return -1;
}

std::vector<std::string> StartupFixture::LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : Lines()) {
        if (line.starts_with(prefix)) found.push_back(line);
    }
    return found;
}

std::optional<BoardType> StartupFixture::Board() const {
    // Empty both when no program is running and when no board is shown; a test that expects no
    // board cannot tell the two apart.
    if (!engine_) return std::nullopt;
    const auto& board = WindowBoardManager::Instance().CurShowBoard();
    return board ? std::optional<BoardType>(board->BoardTypeValue()) : std::nullopt;
}

void StartupFixture::PressBoardButton1() {
    auto window = WindowBoardManager::Instance().GetWindowBoard();
    // A failed ASSERT leaves this method but not the test that called it, which goes on to its
    // next statement.
    ASSERT_TRUE(window) << "no board on screen";
    engine::GameObject* button = window->Transform()->FindChild("root/nodeBtn/btn1");
    ASSERT_NE(button, nullptr);
    auto* clickable = button->GetComponent<engine::ui::Button>();
    ASSERT_NE(clickable, nullptr);
    clickable->Click();
}

}  // namespace bingo::testing
