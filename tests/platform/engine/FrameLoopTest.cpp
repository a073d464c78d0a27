/*
 * Drives whole engine frames on a manual clock and compares what components receive with the
 * expected order and counts. Recorder appends each notification to a log that the test owns, and
 * Step advances the clock and runs one frame. The cases cover the order inside a frame, fixed
 * steps, scaled and real time, errors thrown by a component, components created in mid-frame, and
 * quitting.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

using bingo::testing::EngineFixture;

// Records every notification it receives, by name.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>& log, std::string name = "r")
        : log_(log), name_(std::move(name)) {}

    // Runs after "update" has been noted, so a callback that throws or starts another frame still
    // leaves its entry in the log.
    std::function<void()> onUpdate;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        Note("update");
        if (onUpdate) onUpdate();
    }
    void OnLateUpdate() override { Note("late"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnQuit() override { Note("quit"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    // Entries read like "b:update", which lets several recorders share one log and still be told
    // apart.
    void Note(const std::string& what) { log_.push_back(name_ + ":" + what); }
    std::vector<std::string>& log_;
    std::string name_;
};

class FrameLoopTest : public EngineFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(FrameLoopTest, OneFrameRunsItsStepsInOrder) {
    auto& recorder = Engine().CreateObject("a").AddComponent<Recorder>(log);
    // The log is passed as a parameter because a coroutine keeps its parameters but not the
    // captures of its lambda, and this lambda is gone once the statement ends.
    recorder.StartRoutine([](std::vector<std::string>& out) -> engine::Routine {
        for (;;) {
            co_await engine::NextFrame();
            out.push_back("routine");
        }
    }(log));
    // Creation and enabling happen inside AddComponent; "start" is missing here because it waits
    // for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable"}));

    log.clear();
    Step(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"r:start", "r:fixed", "r:update", "routine", "r:late"}));

    log.clear();
    Engine().Destroy(recorder.GetGameObject());
    // A frame of zero length runs no fixed step. The object destroyed before it still gets its
    // update, routine and late update, and only then is disabled and destroyed.
    Step(0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"r:update", "routine", "r:late", "r:disable", "r:destroyed"}));
}

TEST_F(FrameLoopTest, FixedStepsAccumulate) {
    struct Case {
        std::vector<double> frames;
        int fixedSteps;
    };
    // A fixed step is due for each 0.02 s, and the remainder carries over: 0.05 gives two steps
    // and leaves 0.01, so a further 0.01 gives the third. Two frames of 0.125 make 0.25, which
    // holds twelve steps. Ten seconds would hold 500, but one frame runs at most 16.
    const std::vector<Case> cases = {
        {{0.0}, 0},        {{0.02}, 1},          {{0.01, 0.01}, 1}, {{0.05}, 2},
        {{0.05, 0.01}, 3}, {{0.125, 0.125}, 12}, {{10.0}, 16},  // a long stall is capped, not replayed
    };
    for (const Case& c : cases) {
        // A new engine for each case, so that no remainder is carried over from the case before.
        RestartEngine();
        log.clear();
        Engine().CreateObject("a").AddComponent<Recorder>(log);
        for (double dt : c.frames) Step(dt);
        EXPECT_EQ(std::count(log.begin(), log.end(), "r:fixed"), c.fixedSteps) << c.frames.size();
    }
}

TEST_F(FrameLoopTest, TimeAdvancesByExactAmountsAndScales) {
    // 0.125 and 0.5 are exact in binary, so the sums can be compared with plain equality.
    Step(0.125);
    EXPECT_EQ(Engine().Time().deltaTime, 0.125);
    EXPECT_EQ(Engine().Time().frameCount, 1);
    Engine().SetTimeScale(0.0);
    Step(0.5);
    EXPECT_EQ(Engine().Time().deltaTime, 0.0);
    EXPECT_EQ(Engine().Time().unscaledDeltaTime, 0.5);
    EXPECT_EQ(Engine().Time().time, 0.125);
    EXPECT_EQ(Engine().Time().unscaledTime, 0.625);
}

TEST_F(FrameLoopTest, RealtimeSinceStartupReadsTheClockAtTheCall) {
    Step(0.25);
    Engine().GetManualClock().Advance(5.0);  // a call that held up the main thread
    EXPECT_EQ(Engine().RealtimeSinceStartup(), 5.25);
    EXPECT_EQ(Engine().Time().unscaledTime, 0.25) << "the frame's time stays that of its start";
}

TEST_F(FrameLoopTest, AThrowingNotificationEndsOnlyThatStep) {
    auto& failing = Engine().CreateObject("a").AddComponent<Recorder>(log, "a");
    Engine().CreateObject("b").AddComponent<Recorder>(log, "b");
    failing.onUpdate = [] { throw std::runtime_error("boom"); };
    std::vector<std::string> notified;
    Engine().GetConsole().AddListener(
        [&](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Exception) notified.push_back(message);
        });

    Step();
    EXPECT_NE(std::find(log.begin(), log.end(), "b:update"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "a:late"), log.end());
    ASSERT_EQ(notified.size(), 1U);
    EXPECT_NE(notified[0].find("std::runtime_error: boom"), std::string::npos);

    // With the callback gone the second frame adds no error, so the count stays at the one from
    // the first.
    failing.onUpdate = nullptr;
    Step();
    EXPECT_EQ(CountConsole(engine::LogType::Exception, "boom"), 1);
}

TEST_F(FrameLoopTest, StartRunsOnceBeforeTheFirstUpdateOfEachComponent) {
    auto& first = Engine().CreateObject("a").AddComponent<Recorder>(log, "a");
    first.onUpdate = [&] {
        // Creates the second object in the middle of the first frame's updates. It is created and
        // enabled at once, but gets no update or late update in that frame; its start opens the
        // second one.
        if (Engine().Time().frameCount == 1) Engine().CreateObject("b").AddComponent<Recorder>(log, "b");
    };
    Step();
    Step();
    const std::vector<std::string> expected = {"a:create", "a:enable", "a:start",  "a:fixed", "a:update",
                                               "b:create", "b:enable", "a:late",   "b:start", "a:fixed",
                                               "b:fixed",  "a:update", "b:update", "a:late",  "b:late"};
    EXPECT_EQ(log, expected);
}

TEST_F(FrameLoopTest, PauseFocusAndQuitReachEveryLiveComponentOnce) {
    Engine().CreateObject("a").AddComponent<Recorder>(log);
    log.clear();
    Engine().SendPause(true);
    Engine().SendFocus(false);
    // This only asks for the quit: HasQuit stays false until a frame has run. The direct Quit
    // further down then finds the engine already quit and must not notify again.
    Engine().GetApplication().Quit();
    EXPECT_FALSE(Engine().HasQuit());
    Step();
    EXPECT_TRUE(Engine().HasQuit());
    Engine().Quit();
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:quit"), 1);
    EXPECT_EQ(log.front(), "r:pause");
    EXPECT_EQ(log[1], "r:blur");
}

TEST_F(FrameLoopTest, AFrameCannotRunInsideAFrame) {
    auto& recorder = Engine().CreateObject("a").AddComponent<Recorder>(log);
    // The inner call throws, and the error is reported like any other from an update, so the outer
    // frame still ends normally.
    recorder.onUpdate = [&] { Engine().RunFrame(); };
    Step();
    EXPECT_EQ(CountConsole(engine::LogType::Exception, "a frame cannot run inside a frame"), 1);
}

}  // namespace
