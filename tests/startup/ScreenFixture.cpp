/*
 * Builds the scene, the hub and a simulated SDK for the screen tests, and takes them down again.
 * The constructor writes the built-in data, creates the objects and lets the SDK start settle;
 * Publish then packs the templates, serves them from a fake server and runs the package start-up
 * to its end. Tests act through clicks, the back key and Settle, and read the outcome from the
 * scene, the SDK's call list and the recorded logs and events. The log callback, the event bus and
 * the GameEntity settings outlive a single fixture object, so TearDown's order and resets matter.
 */
#include "tests/startup/ScreenFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "hub/IEnumeratorTool.h"
#include "hub/IntEventSystem.h"
#include "platform/packages/AssetPackageSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Hierarchy.h"
#include "platform/ui/Template.h"
#include "sdk/TQFacades.h"
#include "startup/Quit.h"
#include "tests/support/GameEntityTestAccess.h"
#include "tests/support/UiRootBuilder.h"
#include "ui/ShellComponentTypes.h"
#include "ui/board/WindowBoardManager.h"
#include "ui/view/WindowManager.h"
#include "updater/AppUpdaterContext.h"

namespace bingo::testing {

namespace {

// Hosts the hub's routines and steps its late frame, where the back key is read.
class HubHost final : public engine::Component {
public:
    // Null until the fixture has built the GameEntity, which needs this host first. The fixture
    // owns the entity; this is a plain pointer.
    GameEntity* entity = nullptr;

protected:
    void OnLateUpdate() override {
        if (entity != nullptr) entity->LateUpdate();
    }
};

// Locations without extension: the bare text is the asset's name in the package, and
// ShippedTemplates adds ".json" to find the file on disk.
constexpr const char* kTemplateLocations[] = {
    "novice/login/prefab/window_login_festival",
    "novice/login/prefab/window_login_festival_pad",
    "novice/login/prefab/window_policy",
    "novice/misc/prefab/window_quitgame",
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const Event kRecorded[] = {Event::PolicyAccepted, Event::LoginToServer, Event::VantorMatched};

}  // namespace

ScreenFixture::Templates ScreenFixture::ShippedTemplates() {
    Templates templates;
    const auto assets = std::filesystem::path(BINGO_DATA_DIR) / "packages" / "ResPkg" / "assets";
    for (const char* location : kTemplateLocations) {
        templates[location] = ReadFile(assets / (std::string(location) + ".json"));
    }
    return templates;
}

ScreenFixture::ScreenFixture()
    : sdk_(std::make_shared<android::SimulatedVessaSdk>()),
      bridge_(std::make_unique<android::JavaBridge>(sdk_)) {
    // Registered before anything else is built, so lines logged during the rest of the set-up are
    // kept too.
    BLog::RegisterCallback([this](ELogLevel, const std::string& text) { logs.push_back(text); });
    for (const char* file : {"window_board/prefab/window_common_Board.json", "data/gamedata_board.json",
                             "data/lang_en.json", "scene/fakeLoading.json"}) {
        // copy_file makes no directories, so the parent comes first. Two of the files share
        // "data"; creating it a second time is no error.
        std::filesystem::create_directories((builtin_.Path() / file).parent_path());
        std::filesystem::copy_file(std::filesystem::path(BINGO_DATA_DIR) / file, builtin_.Path() / file);
    }
    // The document download goes nowhere: a closed port of this machine.
    std::ofstream(builtin_.Path() / "appupdater.json")
        << R"({"cdnUrl": "http://127.0.0.1:1/cdn", "cdnUrl2": "http://127.0.0.1:1/cdn2",
              "ossUrl": "http://127.0.0.1:1/oss", "serverUrl": "http://127.0.0.1:1/server",
              "remoteRoot": "release"})";
    // The temporary stream above closes at the end of its statement, so the file is complete
    // before the directory is put to use.
    UseBuiltinData(builtin_.Path());
    Engine().GetScreen().SetSize(1920, 1080);

    uiRoot_ = &CreateUiRoot(Engine());
    engine::ui::Template::Load(Engine().GetResources(), "scene/fakeLoading", ShellComponentTypes::Get())
        ->Instantiate(uiRoot_)
        .SetName("fakeLoading");
    Engine().CreateObject("UICamera").AddComponent<engine::ui::Camera>();
    Engine().CreateObject("IEnumeratorTool").AddComponent<IEnumeratorTool>();

    auto& host = Engine().CreateObject("Launcher").AddComponent<HubHost>();
    entity_ = std::make_unique<GameEntity>(host);
    host.entity = entity_.get();
    GameEntityTestAccess::SetEnv("production");
    GameEntityTestAccess::SetPlatform("Android");
    vendor_ = std::make_unique<VendorMan>();
    GameEntityTestAccess::SetVendor(vendor_.get());
    // Only the first seam is filled, with a fixed player id. Init is not called here.
    vantor_ =
        std::make_unique<VantorManager>(VantorManager::Seams{[] { return std::string("1234567"); }, {}, {}});
    GameEntityTestAccess::SetVantor(vantor_.get());

    for (const Event event : kRecorded) {
        IntEventSystem::Register(
            event, EventHandler::From([this, event](const std::any&) { events.push_back(event); }));
    }

    // The start makes SDK calls of its own. Settling and then clearing the list lets a test count
    // from zero.
    vendor_->InitTQSdk();
    Settle();
    sdk_->ClearCalls();
}

void ScreenFixture::TearDown() {
    // Nothing may arrive from the SDK's thread once the facades are gone.
    bridge_.reset();
    sdk_.reset();
    Quit::ResetForTesting();
    pkg::AssetPackageSystem::ResetForTesting();
    // The engine goes while the entity still exists, because HubHost steps it through a plain
    // pointer. The managers follow in reverse order of creation; packages_ is simply null when a
    // test never called Publish.
    EngineFixture::TearDown();
    packages_.reset();
    vantor_.reset();
    vendor_.reset();
    entity_.reset();
    // The log and bus recorders hold this fixture.
    IntEventSystem::ResetForTesting();
    BLog::ResetForTesting();
}

void ScreenFixture::Publish(const Templates& templates) {
    // Both hosts serve one directory. The addresses are the two bases given to PackageManager
    // below plus "production/Android/", the environment and platform set in the constructor.
    server_.Mount("http://cdn/bucket/production/Android/", serverRoot_.Path());
    server_.Mount("http://oss/bucket/production/Android/", serverRoot_.Path());
    // The shell's windows name its own component kinds, which the start-up installs first.
    ShellComponentTypes::UseForPackageTemplates();
    std::vector<std::pair<std::string, std::string>> assets(templates.begin(), templates.end());
    builder_.Pack(serverRoot_.Path(), "ConfPkg", "1", {{"conf", {"conf"}, {{"conf/table", "conf"}}}});
    builder_.Pack(serverRoot_.Path(), "ResPkg", "1", {{"login", {"login"}, assets}});
    pkg::AssetPackageSystem::Initialize(server_.MakeTransport());
    packages_ = std::make_unique<PackageManager>(
        PackageSettings{"http://cdn/bucket/", "http://oss/bucket/", builder_.Keys().publicKeyHex});
    GameEntityTestAccess::SetPackageManager(packages_.get());
    packages_->Init();
    const engine::RoutineHandle init = GameEntity::Behaviour()->StartRoutine(packages_->InitPackages());
    // The routine advances only as frames are stepped. The bound of 60 turns a start-up that never
    // ends into a failed assertion instead of an endless loop. A failed ASSERT leaves Publish, not
    // the test that called it.
    for (int frame = 0; frame < 60 && init.IsRunning(); ++frame) Step();
    ASSERT_FALSE(init.IsRunning());
    ASSERT_TRUE(pkg::AssetPackageSystem::FindPackage("ResPkg") != nullptr);
}

void ScreenFixture::Settle(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Waiting comes before the step so that the answers from the SDK's thread are queued when
        // the frame drains them. Several rounds are needed when handling one answer leads to
        // another call.
        sdk_->WaitIdle();
        Step();
    }
}

std::vector<std::string> ScreenFixture::AccountCalls() const {
    return sdk_->CallsTo(android::SimulatedVessaSdk::kAccountClass);
}

int ScreenFixture::SdkLogins() const {
    const auto calls = AccountCalls();
    // rfind at position 0 is a prefix test: "login(a)" counts, "relogin(a)" does not.
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [](const std::string& call) { return call.rfind("login(", 0) == 0; }));
}

engine::GameObject* ScreenFixture::TryObject(const std::string& path) {
    // "UIRoot/fakeLoading" splits into the root "UIRoot" and the child path "fakeLoading". Without
    // a slash, substr takes the whole text and the root itself is the answer.
    const std::size_t slash = path.find('/');
    const std::string top = path.substr(0, slash);
    for (engine::GameObject* root : Engine().RootObjects()) {
        if (root->IsDestroyed() || root->Name() != top) continue;
        if (slash == std::string::npos) return root;
        // A root of the right name without the child does not end the search, since a later root
        // may share the name.
        if (engine::GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

engine::GameObject& ScreenFixture::Object(const std::string& path) {
    engine::GameObject* found = TryObject(path);
    // Throwing lets callers use the reference without a check; gtest reports the exception as a
    // failure of the test.
    if (found == nullptr) throw std::runtime_error("no object " + path);
    return *found;
}

void ScreenFixture::Click(const std::string& path) {
    auto* button = Object(path).GetComponent<engine::ui::Button>();
    if (button == nullptr) throw std::runtime_error("no button at " + path);
    // Runs the listeners directly, with no pointer input or hit test, so a click here does not
    // prove that a player could reach the button.
    button->onClick.Invoke();
}

void ScreenFixture::PressBackKey() {
    Engine().GetInput().PressKey(engine::KeyCode::Escape);
    // One frame with the key down lets the late update see it; the release gets its own frame so
    // that the next press counts as a new one.
    Step();
    Engine().GetInput().ReleaseKey(engine::KeyCode::Escape);
    Step();
}

// Compares whole lines, unlike CountLog, which looks for a fragment and counts a line once however
// often it occurs there.
bool ScreenFixture::Logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
}

int ScreenFixture::CountLog(const std::string& fragment) const {
    return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

int ScreenFixture::CountEvent(Event event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

int ScreenFixture::CountObjects(const std::string& name) {
    const auto objects = engine::ui::Hierarchy::Scene(true);
    return static_cast<int>(std::count_if(
        objects.begin(), objects.end(),
        [&](const engine::GameObject* object) { return !object->IsDestroyed() && object->Name() == name; }));
}

}  // namespace bingo::testing
