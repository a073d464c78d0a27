/*
 * Opens the login panel from its real template, works it through toggles, buttons, typed text and
 * simulated taps, and checks the stored preferences, the id override in the SDK module, the events
 * sent and the state of the drop-down. The server list and the preferences are set before the
 * panel opens, because it reads them then. Some tests call the panel's handlers directly, others
 * send a finger through the engine's input. The drop-down closes after a delay, so its tests step
 * frames.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "hub/IntEventSystem.h"
#include "hub/PlayerPrefKey.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Template.h"
#include "sdk/VendorMan.h"
#include "startup/GameModuleMain.h"
#include "tests/support/DataFile.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameEntityTestAccess.h"
#include "tests/support/TempDir.h"
#include "ui/ShellComponentTypes.h"
#include "ui/devpanel/DebugConsoleInputHelper.h"
#include "ui/devpanel/ViewLoginConfig.h"

namespace bingo {
namespace {

// The panel on its real template, over a server list of the test's choosing, in a developer build
// with the SDK module in the hub.
class ViewLoginConfigTest : public testing::EngineFixture {
protected:
    ViewLoginConfigTest() {
        BLog::RegisterCallback([this](ELogLevel, const std::string& text) { logs.push_back(text); });
        GameEntityTestAccess::SetDev(true);
        GameEntityTestAccess::SetVendor(&vendor);
        IntEventSystem::Register(Event::TestServerChanged,
                                 EventHandler::From([this](const std::any& payload) {
                                     serverChanges.push_back(*EventPayloadAs<std::string>(payload));
                                 }));
        // The default list; a test that wants another calls SetServerList again before Open.
        SetServerList(R"({"ServerList": ["test1", "test2", "test3", "test4"]})");
        Engine().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    }
    // The hub holds the fixture's SDK module, the bus and the log its recorders.
    ~ViewLoginConfigTest() override {
        GameEntity::ResetForTesting();
        IntEventSystem::ResetForTesting();
        BLog::ResetForTesting();
    }
    void SetServerList(const std::string& json) {
        std::filesystem::create_directories(builtin.Path() / "data");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is taken as built-in data.
        std::ofstream(builtin.Path() / "data" / "server_list_config.json") << json;
        UseBuiltinData(builtin.Path());
    }
    // On a canvas that takes ray casts, so that the pointer reaches it as on a device.
    ViewLoginConfig& Open() {
        Engine().GetScreen().SetSize(1920, 1080);
        engine::GameObject& root = Engine().CreateObject("UIRoot");
        root.AddComponent<engine::ui::RectTransform>();
        root.AddComponent<engine::ui::Canvas>();
        root.AddComponent<engine::ui::GraphicRaycaster>();
        const auto made = engine::ui::Template::FromText(
            testing::ReadDataFile("packages/ResPkg/assets/novice/login/prefab/view_login_config.json"),
            "view_login_config", ShellComponentTypes::Get());
        // The fixture keeps its own shared pointer, so the panel object can still be asked after
        // it has disposed itself.
        panel = ViewBase::Create<ViewLoginConfig>(made->Instantiate(&root));
        return *panel;
    }
    // Takes all children of the group, active or not, in hierarchy order, so an index is a
    // position in the template.
    std::vector<engine::ui::Toggle*> ServerToggles() const {
        auto toggles = panel->toggleGroup.Get()->GetGameObject().Children();
        std::vector<engine::ui::Toggle*> found;
        for (engine::GameObject* child : toggles) found.push_back(child->GetComponent<engine::ui::Toggle>());
        return found;
    }
    static std::string Label(const engine::ui::Toggle& toggle) {
        return toggle.GetGameObject().GetComponentInChildren<engine::ui::Text>(true)->GetText();
    }
    // Replaces the whole text and needs no focus, unlike InputField::Type, which the tap tests use
    // once the field is focused.
    void Type(const std::string& text) { panel->inputQpid.Get()->SetText(text); }
    std::string Input() const { return panel->inputQpid.Get()->GetText(); }
    engine::Preferences& Prefs() { return Engine().GetPreferences(); }
    std::vector<engine::GameObject*> ActiveRows() const {
        std::vector<engine::GameObject*> rows;
        for (engine::GameObject* row : panel->recentContent.Get()->Children()) {
            if (row->ActiveSelf()) rows.push_back(row);
        }
        return rows;
    }

    // Frames as the hub runs them: the engine's, then the schedulers on `GameEntity::OnUpdate`.
    void HubFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Step(0.02);
            GameEntity::OnUpdate().Invoke();
        }
    }

    // A finger on the centre of `target` through the engine's pointer input, lifted a few frames later.
    void Tap(const engine::GameObject& target) {
        const engine::Rect rect = target.GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        Engine().GetInput().PressPointer(centre);
        // Press and release are three frames, 0.06 s, apart. That is shorter than the drop-down's
        // closing delay, so a row is still there for the release when its tap takes the focus off
        // the input.
        HubFrames(3);
        Engine().GetInput().ReleasePointer(centre);
        HubFrames(3);
    }

    testing::TempDir builtin;
    VendorMan vendor;
    std::shared_ptr<ViewLoginConfig> panel;
    std::vector<std::string> logs;
    std::vector<std::string> serverChanges;
};

TEST_F(ViewLoginConfigTest, ServerTogglesShowTheListAndTheStoredChoice) {
    SetServerList(R"({"ServerList": ["alpha", "beta", "gamma"]})");
    Prefs().SetString(PlayerPrefKey::TEST_SERVER_ID, "gamma");
    Open();
    const auto toggles = ServerToggles();
    ASSERT_EQ(toggles.size(), 8U);
    // The template holds eight toggles; with three servers the first three are shown and the other
    // five switched off.
    for (std::size_t i = 0; i < toggles.size(); ++i)
        EXPECT_EQ(toggles[i]->GetGameObject().ActiveSelf(), i < 3) << i;
    EXPECT_EQ(toggles[0]->GetGameObject().Name(), "alpha");
    EXPECT_EQ(Label(*toggles[1]), "beta");
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(Label(*toggles[2]), "<color=#00ff00>gamma</color>");
    EXPECT_EQ(serverChanges, std::vector<std::string>{"gamma"}) << "sent while the panel opens";
    EXPECT_EQ(panel->mSelectedServerName, "gamma");
}

TEST_F(ViewLoginConfigTest, ChoosingAServerStoresItAndTheLqaServerHasItsOwnLabel) {
    Open();
    const auto toggles = ServerToggles();
    EXPECT_TRUE(toggles[0]->IsOn()) << "test1 by default";
    toggles[3]->Click();
    // This server has a label of its own while it is chosen; the id that is stored and sent stays
    // test4.
    EXPECT_EQ(Label(*toggles[3]), "<color=#00ff00>test_LQA</color>");
    EXPECT_EQ(Label(*toggles[0]), "test1");
    EXPECT_EQ(Prefs().GetString(PlayerPrefKey::TEST_SERVER_ID), "test4");
    toggles[1]->Click();
    EXPECT_EQ(Label(*toggles[3]), "test4") << "switched off, the plain id";
    // The first entry comes from opening the panel, the other two from the clicks.
    EXPECT_EQ(serverChanges, (std::vector<std::string>{"test1", "test4", "test2"}));
}

TEST_F(ViewLoginConfigTest, TheSimulatedServerToggleStartsOff) {
    // Set to true beforehand, so the toggle being off shows that it does not take its first state
    // from the flag.
    GameEntity::SetIsSimServer(true);
    Open();
    EXPECT_FALSE(panel->toggleSim.Get()->IsOn());
    panel->toggleSim.Get()->Click();
    EXPECT_TRUE(GameEntity::IsSimServer());
    panel->toggleSim.Get()->Click();
    EXPECT_FALSE(GameEntity::IsSimServer());
    EXPECT_FALSE(panel->toggleDisablePing.Get()->IsOn());
}

TEST_F(ViewLoginConfigTest, AnAppliedIdOverridesTheAccountAndLeadsTheRecentList) {
    // Empty parts are dropped on reading: A||B| gives A and B.
    Prefs().SetString(ViewLoginConfig::kRecentQpidPrefs, "A||B|");
    Open();
    EXPECT_EQ(panel->recentIds, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(panel->txtCurrentQpid.Get()->GetText(), "未获取");
    Type("B");
    panel->btnUseQpid.Get()->Click();
    // An id already in the list moves to the front and is not added again: B|A, not B|A|B.
    EXPECT_EQ(Prefs().GetString(ViewLoginConfig::kRecentQpidPrefs), "B|A");
    EXPECT_EQ(vendor.CustomQpid(), "B");
    EXPECT_EQ(panel->txtCurrentQpid.Get()->GetText(), "B");
    EXPECT_FALSE(panel->RecentId.Get()->ActiveSelf());

    // An id holding the separator is applied, never stored.
    Type("C|D");
    panel->ApplyQpid();
    EXPECT_EQ(vendor.CustomQpid(), "C|D");
    EXPECT_EQ(Prefs().GetString(ViewLoginConfig::kRecentQpidPrefs), "B|A");

    // Empty: no override, the SDK's own id (none here).
    Type("");
    panel->ApplyQpid();
    EXPECT_EQ(vendor.CustomQpid(), "");
    EXPECT_EQ(panel->txtCurrentQpid.Get()->GetText(), "未获取");
}

TEST_F(ViewLoginConfigTest, OutsideDeveloperBuildsTheOverrideIsNotHonoured) {
    GameEntityTestAccess::SetDev(false);
    Open();
    Type("123");
    panel->ApplyQpid();
    // The typed id has no effect on GetQpid outside developer builds, and with no session the
    // answer is empty.
    EXPECT_EQ(vendor.GetQpid(), "");
    EXPECT_EQ(panel->txtCurrentQpid.Get()->GetText(), "未获取");
}

TEST_F(ViewLoginConfigTest, AddingOneToTheTypedId) {
    Open();
    // Surrounding blanks are ignored, and text that is not a number as a whole stays as typed. The
    // largest signed 64-bit number stays too, since adding one would overflow, and so does the
    // twenty-digit one, which does not fit in 64 bits.
    const struct {
        const char* typed;
        const char* after;
    } cases[] = {
        {"99", "100"},
        {" 41 ", "42"},
        {"-1", "0"},
        {"abc", "abc"},
        {"12x", "12x"},
        {"9223372036854775807", "9223372036854775807"},
        {"99999999999999999999", "99999999999999999999"},
    };
    for (const auto& c : cases) {
        Type(c.typed);
        panel->btnAdd.Get()->Click();
        EXPECT_EQ(Input(), c.after) << c.typed;
    }
    // With an empty input the sum starts from the current id: 500 gives 501.
    vendor.SetCustomQpid("500");
    Type("");
    panel->AddQPID();
    EXPECT_EQ(Input(), "501");
}

TEST_F(ViewLoginConfigTest, TheRecentDropDownFiltersAndAppliesARow) {
    std::string stored;
    for (int i = 1; i <= 12; ++i) stored += (i > 1 ? "|" : "") + std::to_string(1000 + i);
    Prefs().SetString(ViewLoginConfig::kRecentQpidPrefs, stored);
    Open();
    engine::ui::BaseEventData event(engine::ui::EventSystem::Current());
    panel->OnSelected(event);
    EXPECT_TRUE(panel->RecentId.Get()->ActiveSelf());
    EXPECT_EQ(ActiveRows().size(), 10U) << "ten rows for twelve ids";
    Type("101");
    // The filter searches all twelve stored ids, not just the ten rows on show before: 1011 and
    // 1012 are the eleventh and twelfth.
    ASSERT_EQ(ActiveRows().size(), 3U);  // 1010, 1011, 1012
    EXPECT_EQ(ActiveRows()[1]->Children()[0]->GetComponent<engine::ui::Text>()->GetText(), "1011");
    ActiveRows()[1]->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(vendor.CustomQpid(), "1011");
    EXPECT_EQ(panel->recentIds.front(), "1011");
    EXPECT_FALSE(panel->RecentId.Get()->ActiveSelf());
}

// Choosing a row by real taps: tapping it also takes the focus off an input that still holds 101,
// which must not be applied.
TEST_F(ViewLoginConfigTest, TappingAFilteredRowAppliesTheRowAndNotTheTypedFragment) {
    Prefs().SetString(ViewLoginConfig::kRecentQpidPrefs, "1001|1011|2000");
    Open();
    engine::ui::InputField& input = *panel->inputQpid.Get();
    Tap(input.GetGameObject());
    ASSERT_TRUE(input.IsFocused());
    ASSERT_TRUE(panel->RecentId.Get()->ActiveSelf());
    input.Type("101");
    ASSERT_EQ(ActiveRows().size(), 1U);

    Tap(*ActiveRows()[0]);
    EXPECT_EQ(vendor.CustomQpid(), "1011");
    EXPECT_EQ(Prefs().GetString(ViewLoginConfig::kRecentQpidPrefs), "1011|1001|2000");
    EXPECT_FALSE(panel->RecentId.Get()->ActiveSelf());
    // 0.6 s, long enough for the delayed close to have run.
    HubFrames(30);
    EXPECT_EQ(vendor.CustomQpid(), "1011") << "the late close of the drop-down applies nothing";
}

TEST_F(ViewLoginConfigTest, LeavingTheInputElsewhereAppliesWhatWasTyped) {
    Prefs().SetString(ViewLoginConfig::kRecentQpidPrefs, "1001");
    Open();
    engine::ui::InputField& input = *panel->inputQpid.Get();
    Tap(input.GetGameObject());
    input.Type("77");
    // The tap lasts six frames, 0.12 s, so the typed id is applied before the delayed close of the
    // drop-down is due.
    Tap(panel->txtCurrentQpid.Get()->GetGameObject());
    EXPECT_EQ(vendor.CustomQpid(), "77");
    EXPECT_EQ(Prefs().GetString(ViewLoginConfig::kRecentQpidPrefs), "77|1001");
}

TEST_F(ViewLoginConfigTest, ADeselectClosesTheDropDownOnceUnlessASelectCallsItOff) {
    Prefs().SetString(ViewLoginConfig::kRecentQpidPrefs, "7|8");
    Open();
    engine::ui::BaseEventData event(engine::ui::EventSystem::Current());
    panel->OnSelected(event);
    panel->OnDeselected(event);
    // Ten frames are 0.2 s and twenty 0.4 s: the delay ends between the two.
    HubFrames(10);
    EXPECT_TRUE(panel->RecentId.Get()->ActiveSelf()) << "0.2 s: not yet";
    HubFrames(10);
    EXPECT_FALSE(panel->RecentId.Get()->ActiveSelf());

    // Focused again in time: it stays open, and later it is not closed behind the player's back.
    panel->OnSelected(event);
    panel->OnDeselected(event);
    // 0.1 s is inside the delay, so the select that follows must cancel the pending close; the 1.2
    // s after it would give an uncancelled close time to show.
    HubFrames(5);
    panel->OnSelected(event);
    HubFrames(60);
    EXPECT_TRUE(panel->RecentId.Get()->ActiveSelf());
}

TEST_F(ViewLoginConfigTest, APanelWhoseDropDownIsGoneDisposesItselfInsideTheStep) {
    Open();
    engine::ui::BaseEventData event(engine::ui::EventSystem::Current());
    // With the drop-down destroyed under the panel, the delayed step finds nothing to close and
    // disposes the panel from within itself.
    Engine().DestroyImmediate(*panel->RecentId.Get());
    panel->OnDeselected(event);
    HubFrames(30);
    EXPECT_TRUE(panel->IsDisposed());
    panel->OnDeselected(event);  // schedules nothing
    HubFrames(30);
    EXPECT_TRUE(panel->IsDisposed());
}

TEST_F(ViewLoginConfigTest, TheCloseButtonOnlyHidesThePanel) {
    Open();
    panel->btnClose.Get()->Click();
    // Hidden, not disposed: the transform still exists and is merely inactive.
    ASSERT_NE(panel->Transform(), nullptr);
    EXPECT_FALSE(panel->Transform()->ActiveSelf());
}

TEST_F(ViewLoginConfigTest, TheConsoleInputHelperAttachesOnlyInDeveloperBuilds) {
    std::vector<std::string> edits;
    DebugConsoleInputHelper::OnInputEndEdit().Add(Handler<engine::ui::InputField&, const std::string&>::From(
        [&](engine::ui::InputField&, const std::string& text) { edits.push_back(text); }));
    const auto makeField = [&](const char* name) -> engine::ui::InputField& {
        engine::GameObject& object = Engine().CreateObject(name);
        // Inactive until both components are on it, so the helper finds the input field beside it
        // when it is activated.
        object.SetActive(false);
        auto& field = object.AddComponent<engine::ui::InputField>();
        object.AddComponent<DebugConsoleInputHelper>();
        object.SetActive(true);
        return field;
    };
    // The flag is set before each field is made, because the helper has already attached, or not,
    // by the time makeField returns.
    GameEntityTestAccess::SetDev(false);
    engine::ui::InputField& release = makeField("inputRelease");
    EXPECT_EQ(DebugConsoleInputHelper::Instance(), nullptr);
    release.ActivateInputField();
    release.DeactivateInputField();
    EXPECT_TRUE(edits.empty());

    GameEntityTestAccess::SetDev(true);
    engine::ui::InputField& dev = makeField("inputDev");
    ASSERT_NE(DebugConsoleInputHelper::Instance(), nullptr);  // no game module: the default answer
    dev.ActivateInputField();
    dev.Type("gm add 100");
    dev.DeactivateInputField();
    // One edit in all: ending it passes on the whole typed line, and the earlier field added
    // nothing.
    EXPECT_EQ(edits, std::vector<std::string>{"gm add 100"});
}

}  // namespace
}  // namespace bingo
