/*
 * Opens, looks up and closes small test windows through the window manager singleton and checks
 * the order of their life cycle calls. The fixture writes three templates, and TestWindow records
 * init, close and dispose in a journal that the tests compare as a whole. Closing has two stages:
 * the calls happen at once, while the game object lives until the frame ends, so tests run Step()
 * before they expect it gone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "tests/ui/BoardFixture.h"
#include "ui/view/WindowManager.h"

namespace {

using bingo::WindowManager;
using bingo::testing::BoardFixture;

// The manager constructs the windows from a root object alone, so they reach the test's log
// through this pointer. It is null when no fixture is alive, and Note then records nothing.
std::vector<std::string>* journal = nullptr;

class TestWindow : public bingo::WindowBase {
public:
    explicit TestWindow(engine::GameObject& root) : WindowBase(root) {}
    // Ties the label member to the Text at root/label. The path must match the templates that the
    // fixture writes.
    std::vector<bingo::ComponentBinder::Binding> Bindings() const override {
        return {bingo::ComponentBinder::Bind<&TestWindow::label>("label", {"root/label", ""})};
    }
    void Init() override {
        WindowBase::Init();
        Note("init");
    }
    void OnClose() override { Note("close"); }
    // The note is written before the base class cleans up, so the entry still carries the window's
    // path.
    void Dispose() override {
        Note("dispose");
        WindowBase::Dispose();
    }
    engine::Weak<engine::ui::Text> label;

protected:
    void Note(const std::string& what) const {
        // The entry starts with the path the window has at that moment. During Init it is still
        // empty, which is why the journal shows ":init" but "window_test/a:close".
        if (journal != nullptr) journal->push_back(ResPath() + ":" + what);
    }
};

// Adds nothing but a distinct type. A window opened as TestWindow is not an OtherWindow, so asking
// for it under this type must fail.
class OtherWindow final : public TestWindow {
public:
    using TestWindow::TestWindow;
};

class WindowManagerTest : public BoardFixture {
protected:
    WindowManagerTest() {
        journal = &log;
        for (const char* name : {"a", "b", "c"}) {
            // The file name without .json is the path passed to OpenWindow, while the name inside
            // becomes the object's name: window_test/a gives "window_a(Clone)".
            WriteBuiltin(
                std::string("window_test/") + name + ".json",
                std::string(R"({"name": "window_)") + name +
                    R"(", "children": [{"name": "root", "children": [{"name": "label", "components": [{"type": "Text"}]}]}]})");
        }
    }
    // The log member dies with this fixture, so the pointer is cleared first. A window disposed
    // later in the teardown would otherwise write into a destroyed vector.
    ~WindowManagerTest() override { journal = nullptr; }
    WindowManager& Windows() { return WindowManager::Instance(); }
    std::vector<std::string> log;
};

TEST_F(WindowManagerTest, OneWindowPerPathUnderUIRootWithItsMembersBound) {
    const auto window = Windows().OpenWindow<TestWindow>("window_test/a");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ResPath(), "window_test/a");
    ASSERT_NE(window->Transform(), nullptr);
    EXPECT_EQ(window->Transform()->Name(), "window_a(Clone)");
    EXPECT_EQ(window->Transform()->Parent(), &UIRoot());
    ASSERT_TRUE(window->label);
    EXPECT_EQ(Windows().OpenWindow<TestWindow>("window_test/a"), window);
    EXPECT_EQ(UIRoot().Children().size(), 1U);            // instantiated once
    EXPECT_EQ(log, (std::vector<std::string>{":init"}));  // bound before it is registered
    // A request with the wrong type yields null and leaves the open window registered, as the next
    // line confirms.
    EXPECT_EQ(Windows().OpenWindow<OtherWindow>("window_test/a"), nullptr);
    EXPECT_EQ(Windows().GetWindow<TestWindow>("window_test/a"), window);
    EXPECT_EQ(Windows().GetWindow<OtherWindow>("window_test/a"), nullptr);
}

TEST_F(WindowManagerTest, ClosingCallsOnCloseThenDisposeOnceAndDestroysAtTheEndOfTheFrame) {
    const auto first = Windows().OpenWindow<TestWindow>("window_test/a");
    engine::Weak<engine::GameObject> root(first->Transform());
    EXPECT_TRUE(Windows().CloseWindow("window_test/a"));
    // The path is already free after the first close, even though the object still exists, so the
    // second close reports false.
    EXPECT_FALSE(Windows().CloseWindow("window_test/a"));
    Windows().CloseWindow(first);  // a second close does nothing
    EXPECT_EQ(log, (std::vector<std::string>{":init", "window_test/a:close", "window_test/a:dispose"}));
    EXPECT_TRUE(root.IsAlive());  // until the frame ends
    Step();
    EXPECT_FALSE(root.IsAlive());
    // The shared pointer keeps the window itself usable after its game object is gone, so it can
    // still be asked for its state.
    EXPECT_TRUE(first->IsClosed());

    const auto second = Windows().OpenWindow<TestWindow>("window_test/a");
    EXPECT_NE(second, first);
    // The old window, closed again, must not evict the new one registered under its path.
    Windows().CloseWindow(first);
    EXPECT_EQ(Windows().GetWindow<TestWindow>("window_test/a"), second);
}

TEST_F(WindowManagerTest, CloseAllWindowClosesWhatWasOpen) {
    for (const char* name : {"a", "b", "c"})
        Windows().OpenWindow<TestWindow>(std::string("window_test/") + name);
    // Without a path, the lookup returns the first window of the requested type.
    EXPECT_EQ(Windows().GetWindow<TestWindow>()->ResPath(), "window_test/a");  // in opening order
    // Drops the three init entries so that the comparison covers only the closing calls.
    log.clear();
    Windows().CloseAllWindow();
    EXPECT_EQ(Windows().Count(), 0U);
    // One window is closed and disposed before the next one is touched, in opening order.
    EXPECT_EQ(log, (std::vector<std::string>{"window_test/a:close", "window_test/a:dispose",
                                             "window_test/b:close", "window_test/b:dispose",
                                             "window_test/c:close", "window_test/c:dispose"}));
    EXPECT_EQ(Windows().GetWindow<TestWindow>(), nullptr);
}

TEST_F(WindowManagerTest, AMissingTemplateIsLoggedAndOpensNothing) {
    EXPECT_EQ(Windows().OpenWindow<TestWindow>("window_test/missing"), nullptr);
    EXPECT_EQ(Windows().Count(), 0U);
    EXPECT_EQ(
        CountLog(
            "WindowManager::OpenWindow window_test/missing failed: template 'window_test/missing' is not"),
        1);
    // This template exists but names a component type the engine does not know. The failure is
    // again a null window and one log entry, not an exception.
    WriteBuiltin("window_test/broken.json", R"({"name": "x", "components": [{"type": "Nope"}]})");
    EXPECT_EQ(Windows().OpenWindow<TestWindow>("window_test/broken"), nullptr);
    EXPECT_EQ(CountLog("unknown component type"), 1);
}

TEST_F(WindowManagerTest, WithoutUIRootWindowsOpenAtTheTop) {
    UIRoot().SetActive(false);  // not found by name any more
    // Starts over with a fresh manager after the root is hidden, so the next opening has to look
    // for UIRoot again.
    WindowManager::ResetForTesting();
    const auto window = Windows().OpenWindow<TestWindow>("window_test/b");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Transform()->Parent(), nullptr);
    EXPECT_EQ(CountLog("the scene holds no \"UIRoot\""), 1);
}

}  // namespace
