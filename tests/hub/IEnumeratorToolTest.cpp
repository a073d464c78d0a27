/*
 * Drives IEnumeratorTool frame by frame and checks when its queued tasks and routines run. Static
 * calls only queue work; the component on the host object carries it out during the engine's step.
 * Tests therefore post work, call Frame() and compare events stamped with the frame number.
 * Immediate tasks run before ordinary ones, and a routine's id is the handle for stopping it. Each
 * test builds a new component, whose ids begin at 0.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "hub/IEnumeratorTool.h"
#include "tests/support/EngineFixture.h"

namespace bingo {
namespace {

class IEnumeratorToolTest : public testing::EngineFixture {
protected:
    IEnumeratorToolTest() {
        // Collects messages of every level, so tests that compare the whole list also prove that
        // nothing else was logged.
        BLog::RegisterCallback([this](ELogLevel, const std::string& text) { logs.push_back(text); });
        host = &Engine().CreateObject("IEnumeratorTool");
        host->KeepAcrossLoads();
        host->AddComponent<IEnumeratorTool>();
    }
    ~IEnumeratorToolTest() override {
        BLog::ResetForTesting();  // the recorder holds this fixture
    }

    void Frame() {
        // Counted before the step, so that work done in the first step is stamped 1.
        ++frame;
        Step(0.125);
    }
    // The label is moved into the callback, but the frame is read when it runs: Record("a") run in
    // frame 2 adds "a@2".
    std::function<void()> Record(std::string what) {
        return [this, what = std::move(what)] { events.push_back(what + "@" + std::to_string(frame)); };
    }

    engine::GameObject* host = nullptr;
    int frame = 0;
    std::vector<std::string> events;
    std::vector<std::string> logs;
};

// The name is taken by value so that it lives in the coroutine's own state; the events and the
// frame counter are references and must outlive the routine.
engine::Routine Ticking(std::vector<std::string>& events, std::string name, const int& frame) {
    for (;;) {
        events.push_back(name + "@" + std::to_string(frame));
        co_await engine::NextFrame();
    }
}

TEST_F(IEnumeratorToolTest, OrdinaryTasksRunOnePerFrameAfterAllImmediateOnes) {
    IEnumeratorTool::ExecAction(Record("a"), Record("a.done"));
    IEnumeratorTool::ExecAction(Record("b"));
    IEnumeratorTool::ExecActionImmediately(Record("x"), Record("x.done"));
    // A task without an action is accepted, and its completion callback still runs.
    IEnumeratorTool::ExecActionImmediately({}, Record("y.done"));
    EXPECT_TRUE(events.empty());  // nothing runs at the call

    Frame();
    Frame();
    Frame();
    // All immediate work and the first ordinary task fit into frame 1; "b" has to wait for frame
    // 2.
    EXPECT_EQ(events, (std::vector<std::string>{"x@1", "x.done@1", "y.done@1", "a@1", "a.done@1", "b@2"}));
}

TEST_F(IEnumeratorToolTest, ImmediateTaskPostedDuringAStepRunsInTheNextFrame) {
    int posted = 0;
    std::function<void()> repost = [&] {
        events.push_back("again@" + std::to_string(frame));
        // Posts itself twice more. Were new tasks run within the same step, all three would be
        // stamped 1; the fourth frame shows that nothing is left.
        if (++posted < 3) IEnumeratorTool::ExecActionImmediately(repost);
    };
    IEnumeratorTool::ExecActionImmediately(repost);
    Frame();
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"again@1", "again@2", "again@3"}));
}

TEST_F(IEnumeratorToolTest, RoutinesStartAtTheNextStepUnderIncreasingIds) {
    EXPECT_EQ(IEnumeratorTool::StartCoroutine(Ticking(events, "r0", frame)), 0);
    EXPECT_EQ(IEnumeratorTool::StartCoroutine(Ticking(events, "r1", frame)), 1);
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r0@1", "r1@1"}));
    EXPECT_EQ(IEnumeratorTool::StartCoroutine(Ticking(events, "r2", frame)), 2);
}

TEST_F(IEnumeratorToolTest, StopCoroutineEndsTheRoutineOfThatIdOnly) {
    const int stopped = IEnumeratorTool::StartCoroutine(Ticking(events, "stopped", frame));
    IEnumeratorTool::StartCoroutine(Ticking(events, "kept", frame));
    Frame();
    IEnumeratorTool::StopCoroutine(stopped);
    events.clear();
    Frame();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"kept@2", "kept@3"}));

    // Stopped ids are forgotten: stopping again reports them as unknown.
    IEnumeratorTool::StopCoroutine(stopped);
    Frame();
    // Exactly one report: the first stop found its routine, the second did not.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "此id协程不存在,无法停止:0"), 1);
}

TEST_F(IEnumeratorToolTest, StopBeforeTheRoutineStartedIsLoggedAndTheRoutineStartsAnyway) {
    const int id = IEnumeratorTool::StartCoroutine(Ticking(events, "r", frame));
    IEnumeratorTool::StopCoroutine(id);
    Frame();
    // In that step the stop is handled before the waiting routine has started, so its id is still
    // unknown.
    EXPECT_EQ(logs, (std::vector<std::string>{"此id协程不存在,无法停止:0"}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r@1", "r@2"}));
}

TEST_F(IEnumeratorToolTest, StopAllEndsEveryRoutineOfTheComponent) {
    IEnumeratorTool::StartCoroutine(Ticking(events, "a", frame));
    IEnumeratorTool::StartCoroutine(Ticking(events, "b", frame));
    Frame();
    IEnumeratorTool::StopAllCroutine();
    events.clear();
    Frame();
    Frame();
    // The step that stops them must not resume them once more.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "停止所有携程"), 1);
}

TEST_F(IEnumeratorToolTest, AnEmptyRoutineIsLoggedAndLeftWaiting) {
    EXPECT_EQ(IEnumeratorTool::StartCoroutine(engine::Routine{}), 0);
    Frame();
    Frame();
    // One message after two frames: the empty routine still uses up an id but is not reported
    // again.
    EXPECT_EQ(
        logs,
        (std::vector<std::string>{"IEnumeratorTool ----------------  IEnumeratorQueue  = null     id:0"}));
}

TEST_F(IEnumeratorToolTest, WaitingForExecWaitsRealTimeWhateverTheTimeScale) {
    // At scale 0 the scaled clock stands still, so a wait measured by it would never end.
    Engine().SetTimeScale(0.0);
    IEnumeratorTool::WaitingForExec(0.5F, Record("late"));
    for (int i = 0; i < 6; ++i) Frame();
    // Started in frame 1; half a real second later is frame 5.
    EXPECT_EQ(events, (std::vector<std::string>{"late@5"}));
}

TEST_F(IEnumeratorToolTest, AFailingTaskEndsTheStepAndTheRestWaits) {
    IEnumeratorTool::ExecActionImmediately([] { throw std::runtime_error("task failed"); });
    IEnumeratorTool::ExecActionImmediately(Record("second"));
    IEnumeratorTool::ExecAction(Record("ordinary"));
    Frame();
    EXPECT_TRUE(events.empty());
    // The exception reaches the console through the engine. The failed task is already off the
    // queue, or it would block "second" again in frame 2.
    EXPECT_EQ(CountConsole(engine::LogType::Exception, "task failed"), 1);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"second@2", "ordinary@2"}));
}

TEST_F(IEnumeratorToolTest, RoutinesEndWithTheComponentsObject) {
    IEnumeratorTool::StartCoroutine(Ticking(events, "r", frame));
    Frame();
    Engine().Destroy(*host);
    // One frame lets the destruction take effect before the events are cleared and watched.
    Frame();
    events.clear();
    Frame();
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace bingo
