#include "tests/assets/PackageManagerFixture.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "hub/IntEventSystem.h"
#include "platform/packages/AssetPackageSystem.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "sdk/VendorMan.h"
#include "tests/support/GameEntityTestAccess.h"
#include "tests/support/VantorDocument.h"
#include "ui/board/WindowBoard.h"
#include "ui/board/WindowBoardManager.h"
#include "ui/view/WindowManager.h"

namespace bingo::testing {

namespace {

class RoutineHost final : public engine::Component {};

// The single entry spans 1.0 to 2.0, which brackets the application version 1.4.0 set in the
// constructor.
std::string Document(int resVersion, int confVersion) {
    return testing::VantorDocument(
               "doc", {{.min = "1.0", .max = "2.0", .version = resVersion, .confVersion = confVersion}},
               {{.versionMax = "0.0.1000"}})
        .dump();
}

}  // namespace

PackageManagerFixture::PackageManagerFixture() {
    // The callback captures this, so TearDown has to reset the log before the fixture is gone.
    BLog::RegisterCallback([this](ELogLevel, const std::string& text) { logs.push_back(text); });
    for (const char* file :
         {"window_board/prefab/window_common_Board.json", "data/gamedata_board.json", "data/lang_en.json"}) {
        // copy_file does not create missing parent folders. Working on copies lets a test add or
        // remove builtin files without touching the shared data directory.
        std::filesystem::create_directories((builtin.Path() / file).parent_path());
        std::filesystem::copy_file(std::filesystem::path(BINGO_DATA_DIR) / file, builtin.Path() / file);
    }
    UseBuiltinData(builtin.Path());
    Engine().GetApplication().version = "1.4.0";
    Engine().GetScreen().SetSize(1920, 1080);
    auto& uiRoot = Engine().CreateObject("UIRoot");
    uiRoot.AddComponent<engine::ui::RectTransform>();
    uiRoot.AddComponent<engine::ui::Canvas>();
    uiRoot.AddComponent<engine::ui::CanvasScaler>();
    uiRoot.AddComponent<engine::ui::GraphicRaycaster>();
    Engine().CreateObject("UICamera").AddComponent<engine::ui::Camera>();

    GameEntityTestAccess::SetEnv("production");
    GameEntityTestAccess::SetPlatform("Android");
    entity = std::make_unique<GameEntity>(Engine().CreateObject("Launcher").AddComponent<RoutineHost>());
    vantor =
        std::make_unique<VantorManager>(VantorManager::Seams{[] { return std::string("1234567"); }, {}, {}});
    GameEntityTestAccess::SetVantor(vantor.get());

    for (const Event event : {Event::PackagesInited, Event::PackagesUpdated, Event::ConfPackageUpdated,
                              Event::DownloadProgress, Event::DownloadError, Event::DownloadOver}) {
        // The event is captured by value because the loop variable ends with each pass. Both
        // vectors grow together, so events[i] and payloads[i] belong to the same notification.
        IntEventSystem::Register(event, EventHandler::From([this, event](const std::any& payload) {
                                     events.push_back(event);
                                     payloads.push_back(payload);
                                 }));
    }

    server.Mount("http://cdn/bucket/production/Android/", serverRoot.Path());
    server.Mount("http://oss/bucket/production/Android/", serverRoot.Path());
    pkg::AssetPackageSystem::Initialize(server.MakeTransport());
    manager = std::make_unique<PackageManager>(
        PackageSettings{"http://cdn/bucket/", "http://oss/bucket/", builder.Keys().publicKeyHex});
    GameEntityTestAccess::SetPackageManager(manager.get());
}

// The engine is torn down while the manager, vantor and entity still exist, so whatever ends there
// can still reach them.
void PackageManagerFixture::TearDown() {
    pkg::AssetPackageSystem::ResetForTesting();
    EngineFixture::TearDown();
    manager.reset();
    vantor.reset();
    entity.reset();
    // The hub's pointers to the services above and the recorders of this fixture.
    GameEntity::ResetForTesting();
    IntEventSystem::ResetForTesting();
    BLog::ResetForTesting();
}

// The ASSERT macros return only from this helper. A test carries on after a failure here, though
// it is marked as failed.
void PackageManagerFixture::SetServerConfiguration(int resVersion, int confVersion) {
    vantor->OnQpidGot({});
    vantor->OnDownloadResponded(true, Document(resVersion, confVersion));
    ASSERT_NE(vantor->Info(), nullptr);
    ASSERT_EQ(vantor->Info()->ResVersion(), resVersion);
}

// Replaces an existing file. Binary mode keeps line endings exactly as the text gives them.
void PackageManagerFixture::WriteBuiltin(const std::string& relative, const std::string& text) const {
    std::ofstream(builtin.Path() / relative, std::ios::binary) << text;
}

void PackageManagerFixture::Run(engine::Routine routine) {
    const engine::RoutineHandle handle = GameEntity::Behaviour()->StartRoutine(std::move(routine));
    StepUntil([&] { return !handle.IsRunning(); });
}

// The condition is tested before each frame, so one that already holds costs no step. The
// assertion calls done once more, so it must give the same answer when repeated.
void PackageManagerFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
    ASSERT_TRUE(done()) << "not done after " << maxFrames << " frames";
}

// Clears both recorders afterwards, so later checks see only the events of the routine under test.
void PackageManagerFixture::InitPackagesSucceeded() {
    manager->Init();
    Run(manager->InitPackages());
    ASSERT_EQ(events, std::vector<Event>{Event::PackagesInited});
    events.clear();
    payloads.clear();
}

std::optional<BoardType> PackageManagerFixture::ShownBoard() const {
    const auto& board = WindowBoardManager::Instance().CurShowBoard();
    if (!board) return std::nullopt;
    return board->BoardTypeValue();
}

// Needs a board on screen. Callers follow the press with StepUntil, since the retried routine
// needs frames to finish.
void PackageManagerFixture::PressRetry() {
    const auto board = WindowBoardManager::Instance().CurShowBoard();
    ASSERT_TRUE(board);
    WindowBoardManager::Instance().GetWindowBoard()->TriggerButtonEvent(board->BoardTypeValue(),
                                                                        board->Button1());
}

// Matches a whole line, whereas CountLogs accepts a fragment anywhere in it.
bool PackageManagerFixture::Logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
}

// Counts matching lines, not occurrences, so a fragment found twice in one line counts once.
int PackageManagerFixture::CountLogs(const std::string& fragment) const {
    return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

}  // namespace bingo::testing
