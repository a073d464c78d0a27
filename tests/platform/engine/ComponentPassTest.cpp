// What a notification may do to the scene while the engine walks its components: destroy itself, its
// object or the next component, at once or at the end of the frame, add objects, start a nested pass.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

using bingo::testing::EngineFixture;
using Log = std::vector<std::string>;

// Notes each step after its hook has run, so a hook that frees the component shows up under ASan.
class Actor : public engine::Component {
public:
    Actor(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

    // Each hook runs once: the override empties the member before it calls the hook, so a later
    // pass only logs.
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onPause;
    std::function<void()> onDisable;

protected:
    void OnStart() override {
        // The exchange moves the function into a temporary that lives until the call returns. The
        // closure thus survives a hook that destroys this actor, and a nested pass cannot run it
        // again. Note then reads the actor's members, so a destroyed component must stay in memory
        // until its notification is over.
        if (onStart) std::exchange(onStart, nullptr)();
        Note("start");
    }
    void OnUpdate() override {
        if (onUpdate) std::exchange(onUpdate, nullptr)();
        Note("update");
    }
    void OnLateUpdate() override { Note("late"); }
    // The flag is ignored, so pausing and resuming both log "pause".
    void OnPause(bool) override {
        if (onPause) std::exchange(onPause, nullptr)();
        Note("pause");
    }
    void OnDisable() override {
        if (onDisable) std::exchange(onDisable, nullptr)();
        Note("disable");
    }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* what) { log_.push_back(name_ + ":" + what); }
    Log& log_;
    std::string name_;
};

// What a test's actions reach: the engine, and a way to add an actor on an object of its own.
struct Scene {
    engine::Engine& engine;
    Log& log;
    // The reference is only borrowed: the actor belongs to its object, and the object to the
    // engine.
    Actor& Add(const std::string& name) const {
        return engine.CreateObject(name).AddComponent<Actor>(log, name);
    }
};

class ComponentPassTest : public EngineFixture {
protected:
    // Built anew on each use, because RestartEngine replaces the engine and a stored reference
    // would go stale.
    Scene Current() { return {Engine(), log}; }
    Actor& Add(const std::string& name) { return Current().Add(name); }

    // Frames without a fixed step: start, update and late passes only.
    Log Frame() {
        // Clearing first drops what was logged between frames, such as the notes of a component
        // destroyed there.
        log.clear();
        Step(0.0);
        return log;
    }

    Log log;
};

TEST_F(ComponentPassTest, WhatAnUpdateDoesToTheSceneShowsInThisFrameAndTheNext) {
    struct Case {
        const char* what;
        // c is never handed to the action; it is there to show that the pass carries on behind the
        // change.
        std::function<void(const Scene&, Actor& a, Actor& b)> action;  // run inside a's update
        Log thisFrame;
        Log nextFrame;
    };
    // Passes run one after the other over all components, so each update comes before the first
    // late. A hook's effects are logged ahead of its own note: an actor that destroys itself at
    // once gives a:disable, a:destroyed, a:update and is then missing from the late pass. With
    // Destroy, those two notes follow the late pass instead.
    const Log steady = {"a:update", "b:update", "c:update", "a:late", "b:late", "c:late"};
    const Log withoutA = {"b:update", "c:update", "b:late", "c:late"};
    const Log withoutB = {"a:update", "c:update", "a:late", "c:late"};
    const std::vector<Case> cases = {
        {"destroys itself at once",
         [](const Scene& t, Actor& a, Actor&) { t.engine.DestroyImmediate(a); },
         {"a:disable", "a:destroyed", "a:update", "b:update", "c:update", "b:late", "c:late"},
         withoutA},
        {"destroys its own object at once",
         [](const Scene& t, Actor& a, Actor&) { t.engine.DestroyImmediate(a.GetGameObject()); },
         {"a:disable", "a:destroyed", "a:update", "b:update", "c:update", "b:late", "c:late"},
         withoutA},
        {"destroys the next component at once",
         [](const Scene& t, Actor&, Actor& b) { t.engine.DestroyImmediate(b); },
         {"b:disable", "b:destroyed", "a:update", "c:update", "a:late", "c:late"},
         withoutB},
        {"destroys the next object at once",
         [](const Scene& t, Actor&, Actor& b) { t.engine.DestroyImmediate(b.GetGameObject()); },
         {"b:disable", "b:destroyed", "a:update", "c:update", "a:late", "c:late"},
         withoutB},
        {"destroys itself at the end of the frame",
         [](const Scene& t, Actor& a, Actor&) { t.engine.Destroy(a); },
         {"a:update", "b:update", "c:update", "a:late", "b:late", "c:late", "a:disable", "a:destroyed"},
         withoutA},
        {"destroys the next object at the end of the frame",
         [](const Scene& t, Actor&, Actor& b) { t.engine.Destroy(b.GetGameObject()); },
         {"a:update", "b:update", "c:update", "a:late", "b:late", "c:late", "b:disable", "b:destroyed"},
         withoutB},
        {"disables the next component",
         [](const Scene&, Actor&, Actor& b) { b.SetEnabled(false); },
         {"b:disable", "a:update", "c:update", "a:late", "c:late"},
         withoutB},
        {"deactivates the next object",
         [](const Scene&, Actor&, Actor& b) { b.GetGameObject().SetActive(false); },
         {"b:disable", "a:update", "c:update", "a:late", "c:late"},
         withoutB},
        {"adds an object",
         [](const Scene& t, Actor&, Actor&) { t.Add("d"); },
         steady,
         {"d:start", "a:update", "b:update", "c:update", "d:update", "a:late", "b:late", "c:late", "d:late"}},
        {"destroys itself at once and adds an object",
         [](const Scene& t, Actor& a, Actor&) {
             // Adding still works after this, since t refers to the engine and the log and not to
             // the destroyed actor.
             t.engine.DestroyImmediate(a);
             t.Add("d");
         },
         {"a:disable", "a:destroyed", "a:update", "b:update", "c:update", "b:late", "c:late"},
         {"d:start", "b:update", "c:update", "d:update", "b:late", "c:late", "d:late"}},
        {"adds an object and destroys it at once",
         [](const Scene& t, Actor&, Actor&) { t.engine.DestroyImmediate(t.Add("d").GetGameObject()); },
         {"d:disable", "d:destroyed", "a:update", "b:update", "c:update", "a:late", "b:late", "c:late"},
         steady},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so objects left by one do not show in the next.
        RestartEngine();
        Actor& a = Add("a");
        Actor& b = Add("b");
        Add("c");
        // Uses up the start notifications, which would otherwise appear in the first list
        // compared.
        Frame();
        // Set after that first frame and run only once, so the second frame compared shows just
        // the lasting effect.
        a.onUpdate = [&] { c.action(Current(), a, b); };
        EXPECT_EQ(Frame(), c.thisFrame) << c.what;
        EXPECT_EQ(Frame(), c.nextFrame) << c.what;
    }
}

TEST_F(ComponentPassTest, ANestedPassMayDestroyTheComponentTheOuterPassIsNotifying) {
    Actor& a = Add("a");
    Actor& b = Add("b");
    Actor& c = Add("c");
    Frame();
    // The update pass stands at a when this starts a pause pass inside it. That pass notes a, then
    // reaches b, whose hook destroys c and a. Back in the update pass, a still writes its note, b
    // is updated and c is skipped. So a has to stay in memory until the outer pass is done with
    // it, not just the nested one.
    a.onUpdate = [&] { Engine().SendPause(true); };
    b.onPause = [&] {
        Engine().DestroyImmediate(c.GetGameObject());
        Engine().DestroyImmediate(a.GetGameObject());
    };
    EXPECT_EQ(Frame(), (Log{"a:pause", "c:disable", "c:destroyed", "a:disable", "a:destroyed", "b:pause",
                            "a:update", "b:update", "b:late"}));
    // The pause sent above only notifies; updates go on as before.
    EXPECT_EQ(Frame(), (Log{"b:update", "b:late"}));
}

TEST_F(ComponentPassTest, AComponentAddedDuringAPassWaitsForTheNextPassOfItsKind) {
    Actor& a = Add("a");
    // b is added during the start pass and misses it. Not having started, it gets no update or
    // late call in this frame either.
    a.onStart = [&] { Add("b"); };
    EXPECT_EQ(Frame(), (Log{"a:start", "a:update", "a:late"}));
    EXPECT_EQ(Frame(), (Log{"b:start", "a:update", "b:update", "a:late", "b:late"}));

    a.onPause = [&] { Add("c"); };
    log.clear();
    Engine().SendPause(true);
    EXPECT_EQ(log, (Log{"a:pause", "b:pause"}));
    log.clear();
    Engine().SendPause(false);
    // c has had no frame and so no start, yet it hears this pause: that notification does not wait
    // for a start.
    EXPECT_EQ(log, (Log{"a:pause", "b:pause", "c:pause"}));
}

TEST_F(ComponentPassTest, WhatComesBackDuringAPassIsNotifiedWhenThePassReachesIt) {
    Actor& a = Add("a");
    Actor& b = Add("b");
    Actor& c = Add("c");
    Frame();
    // Both leave between frames, and their disable notes are cleared by the next Frame.
    b.SetEnabled(false);
    c.GetGameObject().SetActive(false);
    // Unlike a new component, b and c already have their places in the list, ahead of where the
    // pass stands, so it still reaches them. They have started before and do not start again.
    a.onUpdate = [&] {
        b.SetEnabled(true);
        c.GetGameObject().SetActive(true);
    };
    EXPECT_EQ(Frame(), (Log{"a:update", "b:update", "c:update", "a:late", "b:late", "c:late"}));
}

TEST_F(ComponentPassTest, APassStartedWhileATreeGoesInactiveSkipsAllOfIt) {
    auto& parent = Engine().CreateObject("parent");
    Actor& first = Engine().CreateObject("first", &parent).AddComponent<Actor>(log, "first");
    Engine().CreateObject("second", &parent).AddComponent<Actor>(log, "second");
    Add("other");
    Frame();
    // The first child's disable notification runs before the second child's.
    first.onDisable = [&] { Engine().SendPause(true); };
    log.clear();
    // The whole tree counts as inactive before the first disable notification goes out. The pause
    // sent from it therefore reaches only "other", and skips "second" although that one has not
    // been told yet. The pause is logged before first:disable because the hook runs ahead of the
    // note.
    parent.SetActive(false);
    EXPECT_EQ(log, (Log{"other:pause", "first:disable", "second:disable"}));
}

TEST_F(ComponentPassTest, ManyObjectsAddedDuringAPassStartInTheNextFrameInOrder) {
    Actor& first = Add("first");
    Frame();
    constexpr int kAdded = 300;  // enough to move the list under the pass more than once
    first.onUpdate = [&] {
        for (int i = 0; i < kAdded; ++i) Add(std::to_string(i));
        // Leaves a gap at the front of the list as well, which must not disturb the order of the
        // new ones.
        Engine().DestroyImmediate(first);
    };
    // The hook runs in this frame, whose log is not needed; the added actors start in the one
    // after.
    Frame();
    const Log next = Frame();
    Log updates;
    for (const std::string& line : next) {
        // Starts and late calls are left out, so the comparison is about the update order alone.
        if (line.ends_with(":update")) updates.push_back(line);
    }
    Log expected;
    for (int i = 0; i < kAdded; ++i) expected.push_back(std::to_string(i) + ":update");
    EXPECT_EQ(updates, expected);
}

TEST_F(ComponentPassTest, ComponentsDestroyedBetweenFramesLeaveTheOthersInOrder) {
    // Each round destroys one component after the list has been closed up by the frame before.
    Add("a");
    Actor& b = Add("b");
    Add("c");
    Actor& d = Add("d");
    Frame();
    // Takes only the component; its object stays. Further down, the whole object of d goes.
    Engine().DestroyImmediate(b);
    Add("e");
    // e goes to the end of the list and does not take the place b left, so order of creation
    // remains the order of notification.
    EXPECT_EQ(Frame(), (Log{"e:start", "a:update", "c:update", "d:update", "e:update", "a:late", "c:late",
                            "d:late", "e:late"}));
    Engine().DestroyImmediate(d.GetGameObject());
    EXPECT_EQ(Frame(), (Log{"a:update", "c:update", "e:update", "a:late", "c:late", "e:late"}));
}

}  // namespace
