/*
 * Checks how UIManager opens, orders, hides and destroys windows in its layers, and how it ties a
 * window to a Lua table. A recording source stands behind the manager, so its journal shows when a
 * template is loaded, reused or released, while Layout and Children show what hangs in a layer.
 * Windows named with "_cs" open here without a Lua environment; the others go through a script
 * binding that must succeed for the window to stay. The manager and the Lua environment are
 * static, so the fixture resets them before and after each test.
 */
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/framework/FrameworkEntry.h"
#include "platform/engine/Layers.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/lua/LuaState.h"
#include "ui/layered/UIExtension.h"
#include "ui/layered/UIManager.h"
#include "ui/lua/LuaAccessManager.h"

namespace tessaro::framework::ui {
namespace {

using luamodule::runtime::LuaAccessManager;
using luamodule::runtime::interfaces::LuaValue;
using luamodule::runtime::interfaces::LuaValues;

// Templates by path, with every load and release recorded.
class RecordingSource final : public ITemplateSource {
public:
    // Filled by the tests through AddTemplate. A path left out stands for a template that cannot
    // be loaded.
    std::map<std::string, std::shared_ptr<const engine::ui::Template>> templates;
    // In call order. Tests that care only about later calls clear it first.
    std::vector<std::string> journal;

    std::shared_ptr<const engine::ui::Template> Load(const std::string& path) override {
        // Written before the lookup, so a failed load shows in the journal too.
        journal.push_back("load " + path);
        const auto found = templates.find(path);
        return found != templates.end() ? found->second : nullptr;
    }
    // Only records: the template stays in the map, so a later load of the same path succeeds.
    void Release(const std::string& path) override { journal.push_back("release " + path); }
};

class LayeredUIManagerTest : public bingo::testing::EngineFixture {
protected:
    // The reset comes before GetModule, so the manager is a new one and not the last test's.
    LayeredUIManagerTest() {
        Reset();
        auto owned = std::make_unique<RecordingSource>();
        // Taken before the ownership moves to the manager; usable only as long as the manager
        // keeps this source.
        source = owned.get();
        manager = &FrameworkEntry::GetModule<UIManager>();
        manager->SetTemplateSource(std::move(owned));
        // Stored under "ui/", the folder OpenWindow looks in when it is given a name alone.
        for (const char* name : {"a_cs", "b_cs", "c_cs"}) AddTemplate(std::string("ui/") + name, name);
    }
    // A test's TearDown has normally run before its fixture is destroyed, so this call needs
    // TearDown to be repeatable.
    ~LayeredUIManagerTest() override {
        TearDown();
        Reset();
    }
    static void Reset() {
        FrameworkEntry::ResetForTesting();
        LuaAccessManager::ResetForTesting();
    }

    void AddTemplate(const std::string& path, const std::string& rootName) {
        // The innermost pair makes an object and the braces around it an array, so "components" is
        // a list with a single Canvas entry.
        nlohmann::json document = {{"name", rootName}, {"components", {{{"type", "Canvas"}}}}};
        source->templates[path] = engine::ui::Template::Parse(document, path);
    }
    // A real interpreter whose `require` finds the modules written under `scripts`.
    std::shared_ptr<bingo::testing::LuaState> StartLua() {
        auto lua = std::make_shared<bingo::testing::LuaState>(scripts.Path());
        // Makes this the current environment for script bindings. Scripts may be written after
        // this call, as long as they exist before the window that needs them is opened.
        LuaAccessManager::Init(lua);
        return lua;
    }
    void WriteScript(const std::string& module, const std::string& text) {
        // Module names contain a folder, as in "ui/plainlogic", and an ofstream does not create
        // folders.
        std::filesystem::create_directories((scripts.Path() / module).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the interpreter reads it.
        std::ofstream(scripts.Path() / (module + ".lua")) << text;
    }
    // The windows of a layer as "name:depth", bottom to top.
    std::vector<std::string> Layout(EWindowLayer layer) {
        std::vector<std::string> layout;
        for (engine::GameObject* child : manager->GetGroup(layer)->Root()->Children()) {
            // A destroyed object can still be among the children until the next frame.
            if (child->IsDestroyed()) continue;
            // Lists only the window that the manager itself finds under that name in this layer,
            // so a closed or unregistered instance does not pass for an open one.
            if (const UIWnd* wnd = child->GetComponent<UIWnd>();
                wnd && manager->GetUIWnd(wnd->UIName(), layer) == wnd) {
                layout.push_back(wnd->UIName() + ":" + std::to_string(wnd->Depth()) +
                                 (child->ActiveSelf() ? "" : " hidden"));
            }
        }
        // Sorts by depth, not by child order, so the result reflects the manager's numbering. stoi
        // stops at the first non-digit: "a_cs:2000 hidden" gives 2000.
        std::sort(layout.begin(), layout.end(), [](const std::string& x, const std::string& y) {
            return std::stoi(x.substr(x.find(':') + 1)) < std::stoi(y.substr(y.find(':') + 1));
        });
        return layout;
    }
    // Counts the raw children, registered as windows or not, which makes leftover instances
    // visible.
    std::size_t Children(EWindowLayer layer) { return manager->GetGroup(layer)->Root()->Children().size(); }

    bingo::testing::TempDir scripts;
    // Owned by the manager, as the manager is by FrameworkEntry.
    RecordingSource* source = nullptr;
    UIManager* manager = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(LayeredUIManagerTest, InitBuildsARootPerLayerOnTheUILayerKeptAcrossLoads) {
    engine::GameObject* root = Engine().FindObject("UIRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsKeptAcrossLoads());
    Names children;
    for (engine::GameObject* child : root->Children()) {
        children.push_back(child->Name());
        EXPECT_EQ(child->Layer(), engine::Layers::kUI);
    }
    // The layers stand in the order of EWindowLayer, with the event system behind them; the loop
    // below relies on that by using one index for enum value, depth and child.
    EXPECT_EQ(children, (Names{"Bottom", "Background", "Common", "Animation", "Pop", "Guide", "Const", "Top",
                               "EventSystem"}));
    EXPECT_EQ(root->Layer(), engine::Layers::kUI);
    engine::GameObject* events = root->FindChild("EventSystem");
    EXPECT_NE(events->GetComponent<engine::ui::EventSystem>(), nullptr);
    EXPECT_NE(events->GetComponent<engine::ui::StandaloneInputModule>(), nullptr);
    for (std::int32_t index = 0; index < kWindowLayerCount; ++index) {
        const UIGroup* group = manager->GetGroup(static_cast<EWindowLayer>(index));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GroupDepth, index);
        EXPECT_EQ(group->Root(), root->Children()[static_cast<std::size_t>(index)]);
        EXPECT_EQ(group->UIWndCount(), 0U);
    }
    // The layers run from 0 to 7, so 8 is the first value past the end and gives null.
    EXPECT_EQ(manager->GetGroup(static_cast<EWindowLayer>(8)), nullptr);
    // The same object must still be found after the load and a frame, not a rebuilt root with the
    // same name.
    Engine().LoadScene("next");
    Step();
    EXPECT_EQ(Engine().FindObject("UIRoot"), root);
}

TEST_F(LayeredUIManagerTest, WindowsSortByLayerAndPlaceAndReopeningRaisesThem) {
    manager->OpenWindow("a_cs", EWindowLayer::Pop);
    manager->OpenWindow("b_cs", EWindowLayer::Pop);
    manager->OpenWindow("c_cs", EWindowLayer::Pop);
    manager->OpenWindow("ui/", "a_cs", EWindowLayer::Animation);  // another copy, in another layer
    // A depth is 1000 for each layer below plus 10 for each place: Pop is layer 4, so its third
    // window gets 4 * 1000 + 2 * 10 = 4020.
    EXPECT_EQ(Layout(EWindowLayer::Pop), (Names{"a_cs:4000", "b_cs:4010", "c_cs:4020"}));
    EXPECT_EQ(Layout(EWindowLayer::Animation), (Names{"a_cs:3000"}));
    // Loaded once, cached by name; the copy's suffix is gone.
    EXPECT_EQ(source->journal, (Names{"load ui/a_cs", "load ui/b_cs", "load ui/c_cs"}));

    // Opening an open window moves it on top; those above it move down a step.
    manager->OpenWindow("a_cs", EWindowLayer::Pop);
    // Taking a_cs out of place 0 moves b_cs and c_cs down to 0 and 1, and a_cs goes back in at 2.
    EXPECT_EQ(Layout(EWindowLayer::Pop), (Names{"b_cs:4000", "c_cs:4010", "a_cs:4020"}));
    EXPECT_EQ(manager->GetUIWnd("a_cs", EWindowLayer::Pop)->DepthInGroup(), 2);
    // Raising reuses the open window; a second instance would make this 4.
    EXPECT_EQ(Children(EWindowLayer::Pop), 3U);

    // Search by name runs the layers bottom to top.
    EXPECT_EQ(manager->GetUIWnd("a_cs"), manager->GetUIWnd("a_cs", EWindowLayer::Animation));
    EXPECT_EQ(manager->GetUIWnd("missing"), nullptr);
    EXPECT_EQ(manager->GetUIWnd("a_cs", EWindowLayer::Top), nullptr);
    // Values below the range are refused like those above it, with null.
    EXPECT_EQ(manager->GetUIWnd("a_cs", static_cast<EWindowLayer>(-1)), nullptr);
}

TEST_F(LayeredUIManagerTest, ClosingWithoutDestroyingHidesTheWindowInItsPlace) {
    manager->OpenWindow("a_cs", EWindowLayer::Common);
    manager->OpenWindow("b_cs", EWindowLayer::Common);
    UIWnd* a = manager->GetUIWnd("a_cs");
    Names events;
    // The handlers are attached after the window has opened, so its first enter is not recorded
    // and the list below begins with an exit.
    a->OnEnter.AddFunction([&] { events.push_back("enter"); });
    a->OnExit.AddFunction([&] { events.push_back("exit"); });
    a->OnClose.AddFunction([&] { events.push_back("close"); });
    int frames = 0;
    a->OnUpdate.AddFunction([&] { ++frames; });
    StepFrames(2);
    EXPECT_EQ(frames, 2);

    manager->CloseWindow("a_cs", false);
    // The hidden window keeps place 0, and b_cs does not move down.
    EXPECT_EQ(Layout(EWindowLayer::Common), (Names{"a_cs:2000 hidden", "b_cs:2010"}));
    EXPECT_EQ(manager->GetUIWnd("a_cs"), a);
    StepFrames(2);
    EXPECT_EQ(frames, 2);  // no frames while hidden

    manager->OpenWindow("a_cs", EWindowLayer::Common);
    // Reopening shows the kept instance again and raises it like any open window, which swaps the
    // two places.
    EXPECT_EQ(Layout(EWindowLayer::Common), (Names{"b_cs:2000", "a_cs:2010"}));
    manager->CloseWindow("a_cs", true);
    Step();
    // The hiding close gave only an exit; the destroying one gives an exit and then a close.
    EXPECT_EQ(events, (Names{"exit", "enter", "exit", "close"}));
    // This was the only window made from the template, so destroying it lets the template go.
    EXPECT_TRUE(source->journal.back() == "release ui/a_cs");
}

TEST_F(LayeredUIManagerTest, DestroyingReleasesTheTemplateOnlyWhenNoLayerHoldsTheWindow) {
    manager->OpenWindow("a_cs", EWindowLayer::Bottom);
    manager->OpenWindow("b_cs", EWindowLayer::Bottom);
    manager->OpenWindow("a_cs", EWindowLayer::Top);
    // Drops the two loads, so that the entries below come from closing and reopening.
    source->journal.clear();

    // The first layer that has it closes it; the other copy still draws from the template.
    manager->CloseWindow("a_cs", true);
    // b_cs moves down from depth 10 to 0 once the place below it is free.
    EXPECT_EQ(Layout(EWindowLayer::Bottom), (Names{"b_cs:0"}));
    EXPECT_EQ(Layout(EWindowLayer::Top), (Names{"a_cs:7000"}));
    EXPECT_TRUE(source->journal.empty());
    manager->OpenWindow("a_cs", EWindowLayer::Common);  // still cached
    // The search runs from the bottom, so this closes the copy in Common and the next call the one
    // in Top. Only that last one releases the template.
    manager->CloseWindow("a_cs", true);
    manager->CloseWindow("a_cs", true);
    EXPECT_EQ(source->journal, (Names{"release ui/a_cs"}));

    // A second destroying close finds nothing and releases nothing more; a later open loads again.
    manager->CloseWindow("a_cs", true);
    EXPECT_EQ(source->journal, (Names{"release ui/a_cs"}));
    manager->OpenWindow("a_cs", EWindowLayer::Common);
    // The release also emptied the manager's cache entry, so the next open has to ask the source
    // again.
    EXPECT_EQ(source->journal.back(), "load ui/a_cs");
    // Destroyed instances leave the children when the frame has run; only then do the counts hold.
    Step();
    EXPECT_EQ(Children(EWindowLayer::Bottom), 1U);
    EXPECT_EQ(Children(EWindowLayer::Top), 0U);
}

TEST_F(LayeredUIManagerTest, AnUnknownLayerOrAMissingTemplateOpensNothing) {
    // The layer is checked before the template: the journal below holds no load of a_cs.
    manager->OpenWindow("a_cs", static_cast<EWindowLayer>(9));
    EXPECT_EQ(CountConsole(engine::LogType::Error, "找不到指定的层级:9"), 1);
    manager->OpenWindow("nothing_cs", EWindowLayer::Pop);
    EXPECT_EQ(CountConsole(engine::LogType::Error, "加载UI失败, ui name = nothing_cs"), 1);
    manager->OpenWindow("nothing_cs", EWindowLayer::Pop);  // not cached: tried again
    EXPECT_EQ(source->journal, (Names{"load ui/nothing_cs", "load ui/nothing_cs"}));
    EXPECT_EQ(Children(EWindowLayer::Pop), 0U);

    manager->SetTemplateSource(nullptr);
    // Having no source at all is a misuse and throws, while a template that is merely missing is
    // logged. b_cs has not been opened here, so no cached copy can answer.
    EXPECT_THROW(manager->OpenWindow("b_cs", EWindowLayer::Pop), std::logic_error);
}

TEST_F(LayeredUIManagerTest, AnInstanceNamedOtherThanRequestedIsWarnedAbout) {
    // The template's root carries another name than the path it is loaded from.
    AddTemplate("ui/shop_cs", "window_shop_cs");
    manager->OpenWindow("shop_cs", EWindowLayer::Pop);
    EXPECT_EQ(CountConsole(engine::LogType::Warning, "ui name = shop_cs, window name = window_shop_cs"), 1);
    // The window is registered under its instance's name, so a lookup by the requested name finds
    // nothing.
    EXPECT_NE(manager->GetUIWnd("window_shop_cs"), nullptr);
    EXPECT_EQ(manager->GetUIWnd("shop_cs"), nullptr);
}

TEST_F(LayeredUIManagerTest, AWindowIsBoundToItsScriptModule) {
    auto lua = StartLua();
    // The module is the template path with "logic" added, and the table it defines bears the
    // window's name. The comparison with self shows that BindView is called as a method on that
    // very table.
    WriteScript(
        "ui/window_shoplogic",
        "window_shop = {}\n"
        "function window_shop:BindView(wnd) self.view = wnd; self.bound = (self == window_shop) end\n");
    AddTemplate("ui/window_shop", "window_shop");
    manager->OpenWindow("window_shop", EWindowLayer::Pop);

    UIWnd* wnd = manager->GetUIWnd("window_shop");
    ASSERT_NE(wnd, nullptr);
    ASSERT_NE(wnd->logicEnv(), nullptr);
    EXPECT_EQ(wnd->logicEnv()->GetVal<bool>("bound"), true);
    const LuaValue view = wnd->logicEnv()->GetValue("view");
    ASSERT_TRUE(std::holds_alternative<luamodule::runtime::interfaces::LuaUserData>(view));
    // Lua gets the window itself and not a copy, so what the script does to its view acts on the
    // open window.
    EXPECT_EQ(std::get<luamodule::runtime::interfaces::LuaUserData>(view).object, wnd);
    EXPECT_EQ(wnd->Depth(), 4000);

    // A module without BindView binds its table all the same.
    WriteScript("ui/plainlogic", "plain = { kind = 'plain' }\n");
    AddTemplate("ui/plain", "plain");
    manager->OpenWindow("plain", EWindowLayer::Pop);
    ASSERT_NE(manager->GetUIWnd("plain"), nullptr);
    EXPECT_EQ(manager->GetUIWnd("plain")->logicEnv()->GetVal<std::string>("kind"), "plain");
}

TEST_F(LayeredUIManagerTest, AFailedBindingDestroysTheWindowAndLogsIt) {
    struct Case {
        std::string name;
        bool withLua;
        std::string script;  // module "ui/<name>logic", none when empty
        std::string error;
    };
    // Each case gets one step further than the one before: no environment, no module, no table of
    // the right name, and a BindView that raises an error.
    const std::vector<Case> cases = {
        {"no_env", false, "",
         "UI脚本绑定失败, ui name = no_env, error = The current lua environment is null"},
        {"no_module", true, "",
         "UI脚本绑定失败, ui name = no_module, error = module 'ui/no_modulelogic' not found"},
        {"no_table", true, "other = {}",
         "UI脚本绑定失败, ui name = no_table, error = the script defines no table named no_table"},
        {"bad_bind", true, "bad_bind = {}\nfunction bad_bind:BindView() error('broken view') end",
         "broken view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the environment of the case before; otherwise no_env could find one.
        LuaAccessManager::ResetForTesting();
        // The returned pointer is not kept here, so the environment lives on only because Init was
        // given a share of it.
        if (c.withLua) StartLua();
        if (!c.script.empty()) WriteScript("ui/" + c.name + "logic", c.script);
        AddTemplate("ui/" + c.name, c.name);
        // Opened twice because a failure must not be remembered: the second attempt has to fail
        // and be logged in the same way.
        for (int attempt = 0; attempt < 2; ++attempt) manager->OpenWindow(c.name, EWindowLayer::Guide);
        EXPECT_EQ(CountConsole(engine::LogType::Error, c.error), 2);
        EXPECT_EQ(manager->GetUIWnd(c.name), nullptr);
        EXPECT_EQ(manager->GetGroup(EWindowLayer::Guide)->UIWndCount(), 0U);
        // No frame has run since the opening, so a rejected instance must leave the layer at once
        // and not at the next step.
        EXPECT_EQ(Children(EWindowLayer::Guide), 0U);  // no orphans left behind
    }
}

TEST_F(LayeredUIManagerTest, HostileWindowNamesCannotChangeWhatTheScriptRuns) {
    auto lua = StartLua();
    // ran turns true if evil() is ever called. evil returns an empty string, so it would also work
    // inside a concatenation.
    lua->DoString("ran = false\nfunction evil() ran = true return '' end", "setup");
    // A module the names start with: text built around them would load it and run on.
    WriteScript("ui/w", "return 'w'");
    // The names try single quotes, a line break, a concatenation and double quotes. Pasted between
    // single quotes, the first would read 'ui/w' evil() --logic' and call evil(), so a name has to
    // reach Lua as a value and never as source text.
    for (const std::string name : {"w' evil() --", "w'\nevil()\n--", "w'..evil()..'", "w\"..evil()..\""}) {
        SCOPED_TRACE(name);
        AddTemplate("ui/" + name, name);
        manager->OpenWindow(name, EWindowLayer::Pop);
        EXPECT_EQ(manager->GetUIWnd(name), nullptr);  // no such module: nothing opens
        // Checked after each name, so the trace names the one that got through.
        EXPECT_EQ(lua->DoString("return ran", "check"), LuaValues{LuaValue(false)});
    }
    // One failure for each of the four names shows that they got as far as the binding and were
    // refused there.
    EXPECT_EQ(CountConsole(engine::LogType::Error, "UI脚本绑定失败"), 4);
}

TEST_F(LayeredUIManagerTest, ExtensionFindsAnObjectsTextAndButton) {
    engine::GameObject& label = Engine().CreateObject("label");
    auto& text = label.AddComponent<engine::ui::Text>();
    engine::GameObject& press = Engine().CreateObject("press");
    auto& button = press.AddComponent<engine::ui::Button>();
    EXPECT_EQ(UIExtension::GetText(&label), &text);
    EXPECT_EQ(UIExtension::GetButton(&press), &button);
    // An object without the component gives null, and so does a null object, so callers can chain
    // the lookup and test only the result.
    EXPECT_EQ(UIExtension::GetText(&press), nullptr);
    EXPECT_EQ(UIExtension::GetButton(nullptr), nullptr);
}

}  // namespace
}  // namespace tessaro::framework::ui
