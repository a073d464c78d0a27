/*
 * Exercises the engine's object tree: lookup by path, activation, destruction and scene loading.
 * Most tests attach a Tracker, which appends "name:event" lines to a shared log, and compare that
 * log with an exact sequence, so the order of notifications is itself under test. Hook runs a
 * test's own code inside a notification, to change the tree while the engine is still working
 * through it. Step and StepFrames move the engine on, which the deferred effects need before they
 * can be checked.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

using bingo::testing::EngineFixture;

class Tracker : public engine::Component {
public:
    // The log is borrowed and has to outlive every notification; with the default null pointer the
    // component stays silent, which suits tests that only look it up.
    explicit Tracker(std::vector<std::string>* log = nullptr) : log_(log) {}

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* what) {
        // The owning object's name is read at the moment of the notification, so the object must
        // still be reachable in OnDestroyed; lines such as "a:destroyed" depend on that.
        if (log_ != nullptr) log_->push_back(GetGameObject().Name() + ":" + what);
    }
    std::vector<std::string>* log_;
};

// A second type without behaviour, so that a lookup by type can miss as well as hit.
class Other : public engine::Component {};

// Runs what a test gives it when it is disabled or destroyed.
class Hook : public engine::Component {
public:
    std::function<void()> onDisable;
    std::function<void()> onDestroyed;

protected:
    void OnDisable() override {
        // Calling an empty std::function throws, and a test usually sets only one of the two
        // callbacks while both notifications arrive.
        if (onDisable) onDisable();
    }
    void OnDestroyed() override {
        if (onDestroyed) onDestroyed();
    }
};

class SceneTest : public EngineFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(SceneTest, ObjectsFormATreeFoundByPath) {
    auto& root = Engine().CreateObject("UIRoot");
    auto& panel = Engine().CreateObject("panel", &root);
    auto& button = Engine().CreateObject("btnLocal", &panel);
    EXPECT_EQ(root.FindChild("panel/btnLocal"), &button);
    EXPECT_EQ(root.FindChild("panel/missing"), nullptr);
    EXPECT_EQ(button.Path(), "UIRoot/panel/btnLocal");
    EXPECT_EQ(Engine().FindObject("UIRoot/panel/btnLocal"), &button);
    // A bare name finds an object at any depth here, not only a top-level one.
    EXPECT_EQ(Engine().FindObject("btnLocal"), &button);

    // Only the panel's own flag is cleared. The button keeps ActiveSelf true but counts as
    // inactive because an ancestor is off.
    panel.SetActive(false);
    EXPECT_EQ(root.FindChild("panel/btnLocal"), &button);  // inactive children are still found by path
    EXPECT_EQ(Engine().FindObject("btnLocal"), nullptr);   // but not among the active objects
    EXPECT_FALSE(button.ActiveInHierarchy());
    EXPECT_TRUE(button.ActiveSelf());
    // Putting the root below its own descendant would close a cycle, so the call must throw.
    EXPECT_THROW(root.SetParent(&button), std::invalid_argument);
}

TEST_F(SceneTest, ActivationDrivesCreateEnableAndDisable) {
    auto& parent = Engine().CreateObject("parent");
    parent.SetActive(false);
    auto& child = Engine().CreateObject("child", &parent);
    auto& tracker = child.AddComponent<Tracker>(&log);
    EXPECT_TRUE(log.empty());  // an inactive object's components wait to be created

    // The first activation gives create and enable, and toggling the child adds disable and
    // enable. Disabling the tracker adds the last disable, which makes five lines with a single
    // create.
    parent.SetActive(true);
    child.SetActive(false);
    child.SetActive(true);
    tracker.SetEnabled(false);
    parent.SetActive(false);  // already disabled: nothing more
    const std::vector<std::string> expected = {"child:create", "child:enable", "child:disable",
                                               "child:enable", "child:disable"};
    EXPECT_EQ(log, expected);
}

TEST_F(SceneTest, DestructionIsDeferredAndWeakHandlesNoticeIt) {
    auto& parent = Engine().CreateObject("parent");
    auto& child = Engine().CreateObject("child", &parent);
    child.AddComponent<Tracker>(&log);
    parent.AddComponent<Tracker>(&log);
    // Weak handles are used because plain references to these objects dangle once the frame has
    // ended.
    engine::Weak<engine::GameObject> weakChild(child);
    engine::Weak<Tracker> weakTracker(parent.GetComponent<Tracker>());

    Engine().Destroy(parent);
    EXPECT_TRUE(weakChild.IsAlive());  // until the end of the frame
    Step();
    EXPECT_FALSE(weakChild.IsAlive());
    EXPECT_EQ(weakTracker.Get(), nullptr);
    // The child's tracker was added first, so its create and enable lines lead. Destruction
    // finishes the child, disable and destroyed, before it touches the parent's own component.
    const std::vector<std::string> expected = {"child:create",   "child:enable",    "parent:create",
                                               "parent:enable",  "child:disable",   "child:destroyed",
                                               "parent:disable", "parent:destroyed"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(Engine().RootObjects().empty());
}

TEST_F(SceneTest, ComponentsAreFoundByType) {
    auto& object = Engine().CreateObject("a");
    auto& tracker = object.AddComponent<Tracker>();
    EXPECT_EQ(object.GetComponent<Tracker>(), &tracker);
    // Asking for the base class also matches derived components; the tracker is the only one on
    // the object at this point.
    EXPECT_EQ(object.GetComponent<engine::Component>(), &tracker);
    EXPECT_EQ(object.GetComponent<Other>(), nullptr);
    auto& other = object.GetOrAddComponent<Other>();
    // The second call must hand back the existing component instead of adding another.
    EXPECT_EQ(&object.GetOrAddComponent<Other>(), &other);
    EXPECT_EQ(Engine().FindFirst<Other>(), &other);
    // FindFirst passes over components whose object is inactive, although GetComponent would still
    // reach them.
    object.SetActive(false);
    EXPECT_EQ(Engine().FindFirst<Other>(), nullptr);

    auto& holder = Engine().CreateObject("holder");
    // The extra level "mid" proves that the search goes below direct children.
    auto& deep = Engine().CreateObject("deep", &Engine().CreateObject("mid", &holder));
    auto& found = deep.AddComponent<Other>();
    EXPECT_EQ(holder.GetComponentInChildren<Other>(), &found);
    deep.SetActive(false);
    EXPECT_EQ(holder.GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(holder.GetComponentInChildren<Other>(/*includeInactive=*/true), &found);
}

TEST_F(SceneTest, LoadingASceneKeepsOnlyObjectsKeptAcrossLoads) {
    auto& kept = Engine().CreateObject("kept");
    auto& keptChild = Engine().CreateObject("keptChild", &kept);
    keptChild.KeepAcrossLoads();  // marks its top-level ancestor
    auto& dropped = Engine().CreateObject("dropped");
    engine::Weak<engine::GameObject> weakDropped(dropped);

    Engine().LoadScene("Next");
    Step();
    EXPECT_EQ(Engine().SceneName(), "Next");
    EXPECT_FALSE(weakDropped.IsAlive());
    // The comparison is exact: "kept" survives through the mark set on its child, and nothing else
    // is left at the top level.
    EXPECT_EQ(Engine().RootObjects(), (std::vector<engine::GameObject*>{&kept}));
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject) {
    auto& object = Engine().CreateObject("a");
    auto& tracker = object.AddComponent<Tracker>(&log);
    Engine().Destroy(tracker);
    Step();
    EXPECT_EQ(object.GetComponent<Tracker>(), nullptr);
    EXPECT_FALSE(object.IsDestroyed());
    EXPECT_EQ(log.back(), "a:destroyed");
}

TEST_F(SceneTest, SiblingOrderCanChange) {
    auto& parent = Engine().CreateObject("p");
    auto& a = Engine().CreateObject("a", &parent);
    auto& b = Engine().CreateObject("b", &parent);
    // Moving b from index 1 to 0 pushes a from 0 to 1.
    b.SetSiblingIndex(0);
    EXPECT_EQ(parent.Children()[0], &b);
    EXPECT_EQ(a.SiblingIndex(), 1U);
}

TEST_F(SceneTest, NotificationsMayDestroyOrAddObjectsOfATreeBeingDestroyed) {
    // A child destroys its sibling at once; another component adds a child to the dying parent.
    auto& parent = Engine().CreateObject("parent");
    // Creation order matters: "first" must be torn down before "second", so that its callback
    // finds the sibling still alive.
    auto& first = Engine().CreateObject("first", &parent);
    auto& second = Engine().CreateObject("second", &parent);
    second.AddComponent<Tracker>(&log);
    first.AddComponent<Hook>().onDestroyed = [&] { Engine().DestroyImmediate(second); };
    parent.AddComponent<Hook>().onDestroyed = [&] {
        Engine().CreateObject("late", &parent).AddComponent<Tracker>(&log);
    };
    // Adding the tracker has already logged create and enable; clearing leaves only what the
    // destruction causes.
    log.clear();

    Engine().Destroy(parent);
    Step();
    // "second" logs its pair once, although both the callback and the parent's destruction reach
    // it. "late" goes through its whole life inside the parent's destruction and must not survive
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"second:disable", "second:destroyed", "late:create",
                                             "late:enable", "late:disable", "late:destroyed"}));
    EXPECT_TRUE(Engine().RootObjects().empty());
    EXPECT_EQ(Engine().FindObject("late"), nullptr);
}

TEST_F(SceneTest, ADisableNotificationMayDestroyAnotherObjectOfTheTreeGoingInactive) {
    auto& parent = Engine().CreateObject("parent");
    auto& first = Engine().CreateObject("first", &parent);
    auto& second = Engine().CreateObject("second", &parent);
    second.AddComponent<Tracker>(&log);
    first.AddComponent<Hook>().onDisable = [&] { Engine().DestroyImmediate(second); };
    log.clear();

    // The walk disables "first", whose hook removes "second" before the walk gets there. The
    // single disable line shows that "second" is not notified again afterwards, and one child
    // remains.
    parent.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"second:disable", "second:destroyed"}));
    EXPECT_EQ(parent.Children().size(), 1U);
}

TEST_F(SceneTest, ATopLevelObjectMayDestroyAnotherWhileTheEngineShutsDown) {
    engine::Engine& engine = Engine();  // the fixture lets go of it before it is destroyed
    auto& first = engine.CreateObject("first");
    auto& second = engine.CreateObject("second");
    second.AddComponent<Tracker>(&log);
    first.AddComponent<Hook>().onDestroyed = [&] { engine.DestroyImmediate(second); };
    log.clear();

    // Shutting down the old engine destroys both top-level objects. The hook on "first" removes
    // "second" ahead of its turn, and one pair of lines shows it was not destroyed twice.
    RestartEngine();
    EXPECT_EQ(log, (std::vector<std::string>{"second:disable", "second:destroyed"}));
}

}  // namespace
