/*
 * Runs coroutines on a component and checks when each one resumes, ends or is stopped.
 * StartRoutine runs the body up to its first wait, and later frames, driven by Step, resume it
 * once the wait is over. Routines can await a child, whose error then reaches them, or the handle
 * of another running routine. They end by returning, by an error, by their handle, or with their
 * component or its object.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

using bingo::testing::EngineFixture;

class Host : public engine::Component {};

// Shares no base class with the engine: WaitFor takes it for its IsDone method.
struct Operation {
    bool done = false;
    bool IsDone() const { return done; }
};

class RoutineTest : public EngineFixture {
protected:
    Host& host_ = Engine().CreateObject("host").AddComponent<Host>();
    std::vector<std::string> log_;
};

TEST_F(RoutineTest, StartingRunsTheBodyAtOnceUpToItsFirstWait) {
    // The lambdas here capture nothing and take what they need as parameters, because the closure
    // is gone after this statement while the coroutine keeps its parameters until it ends.
    host_.StartRoutine([](std::vector<std::string>& log) -> engine::Routine {
        log.push_back("before");
        co_await engine::NextFrame();
        log.push_back("after");
    }(log_));
    EXPECT_EQ(log_, (std::vector<std::string>{"before"}));
    Step();
    EXPECT_EQ(log_, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RoutineTest, WaitsEndWhenTheirConditionHolds) {
    // Each routine notes the frame in which its wait ended.
    std::map<std::string, std::int64_t> endedIn;
    // The routines hold references to these locals, which is sound because each of the waits ends
    // within the eight frames below.
    Operation operation;
    bool flag = false;
    const auto note = [&](const std::string& name) { endedIn[name] = Engine().Time().frameCount; };
    host_.StartRoutine([](auto note) -> engine::Routine {
        co_await engine::WaitSeconds(0.5);
        note("scaled 0.5");
    }(note));
    host_.StartRoutine([](auto note) -> engine::Routine {
        co_await engine::WaitSeconds(0.0);
        note("scaled 0");
    }(note));
    host_.StartRoutine([](auto note) -> engine::Routine {
        co_await engine::WaitRealSeconds(0.25);
        note("real 0.25");
    }(note));
    host_.StartRoutine([](auto note, bool& flag) -> engine::Routine {
        co_await engine::WaitUntil([&flag] { return flag; });
        note("until");
    }(note, flag));
    host_.StartRoutine([](auto note, const Operation& op) -> engine::Routine {
        co_await engine::WaitFor(op);
        note("operation");
    }(note, operation));

    // Each frame of 0.125 s then adds 0.0625 s of scaled time, so the scaled wait of 0.5 s takes
    // eight frames, while the real wait of 0.25 s takes two.
    Engine().SetTimeScale(0.5);  // scaled time runs at half speed
    for (int frame = 1; frame <= 8; ++frame) {
        // Set before the frame runs, so the wait ends in frame 3 itself.
        if (frame == 3) flag = true;
        if (frame == 5) operation.done = true;
        Step(0.125);
    }
    // Even a wait of no length gives up control once and ends with the next frame, not at the
    // start.
    EXPECT_EQ(endedIn["scaled 0"], 1);
    EXPECT_EQ(endedIn["real 0.25"], 2);
    EXPECT_EQ(endedIn["until"], 3);
    EXPECT_EQ(endedIn["operation"], 5);
    EXPECT_EQ(endedIn["scaled 0.5"], 8);
}

TEST_F(RoutineTest, AChildRoutineIsAwaitedAndItsErrorReachesTheParent) {
    auto child = [](std::vector<std::string>& log, bool fail) -> engine::Routine {
        log.push_back("child start");
        co_await engine::NextFrame();
        if (fail) throw std::runtime_error("child failed");
        log.push_back("child end");
    };
    host_.StartRoutine([](std::vector<std::string>& log, auto child) -> engine::Routine {
        co_await child(log, false);
        log.push_back("parent after ok child");
        try {
            co_await child(log, true);
        } catch (const std::runtime_error& error) {
            log.push_back(std::string("parent caught ") + error.what());
        }
    }(log_, child));
    // The first child's opening lines run as part of starting the parent, with no frame in
    // between.
    EXPECT_EQ(log_, (std::vector<std::string>{"child start"}));
    // One frame finishes the first child, resumes the parent and starts the second child up to its
    // wait; nothing in that chain costs a further frame.
    Step();
    EXPECT_EQ(log_,
              (std::vector<std::string>{"child start", "child end", "parent after ok child", "child start"}));
    Step();
    EXPECT_EQ(log_.back(), "parent caught child failed");
    // The parent caught the error, so it must not be reported to the console as well.
    EXPECT_EQ(CountConsole(engine::LogType::Exception, "child failed"), 0);
}

TEST_F(RoutineTest, AChildThatEndsAtOnceDoesNotSuspendItsParent) {
    host_.StartRoutine([](std::vector<std::string>& log) -> engine::Routine {
        co_await [](std::vector<std::string>& out) -> engine::Routine {
            out.push_back("child");
            co_return;
        }(log);
        log.push_back("parent");
    }(log_));
    // No frame has run at this point: the child returned without waiting, so the parent went
    // straight on.
    EXPECT_EQ(log_, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, AnErrorEndsOnlyItsRoutineAndIsReported) {
    host_.StartRoutine([]() -> engine::Routine {
        co_await engine::NextFrame();
        throw std::logic_error("broken step");
    }());
    host_.StartRoutine([](std::vector<std::string>& log) -> engine::Routine {
        for (int i = 0; i < 3; ++i) {
            co_await engine::NextFrame();
            log.push_back("tick");
        }
    }(log_));
    StepFrames(3);
    EXPECT_EQ(log_.size(), 3U);
    EXPECT_EQ(CountConsole(engine::LogType::Exception, "std::logic_error: broken step"), 1);
    // Neither is left running, the first ended by its error and the second by reaching its end.
    EXPECT_EQ(Engine().Routines().RunningCount(), 0U);
}

TEST_F(RoutineTest, RoutinesStopByHandleAndWithTheirComponent) {
    auto ticker = [](std::vector<std::string>& log, std::string name) -> engine::Routine {
        for (;;) {
            co_await engine::NextFrame();
            log.push_back(name);
        }
    };
    // All three routines tick in the first frame. This one is stopped before the second and ends
    // with 1 tick, the one on the destroyed object still gets the second and ends with 2, and the
    // last runs through all 3 frames.
    const engine::RoutineHandle stopped = host_.StartRoutine(ticker(log_, "stopped"));
    auto& other = Engine().CreateObject("other").AddComponent<Host>();
    other.StartRoutine(ticker(log_, "destroyed"));
    host_.StartRoutine(ticker(log_, "kept"));
    Step();
    host_.StopRoutine(stopped);
    EXPECT_FALSE(stopped.IsRunning());
    Engine().Destroy(other.GetGameObject());
    Step();
    Step();
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "stopped"), 1);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "destroyed"), 2);  // ends with the frame that destroyed it
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "kept"), 3);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines) {
    const auto handle = host_.StartRoutine([]() -> engine::Routine {
        for (;;) co_await engine::NextFrame();
    }());
    host_.GetGameObject().SetActive(false);
    // No frame is needed: the routine is over as soon as the object is inactive.
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnersRoutinesEndsAtItsNextWait) {
    host_.StartRoutine([](std::vector<std::string>& log) -> engine::Routine {
        for (;;) {
            co_await engine::NextFrame();
            log.push_back("other");
        }
    }(log_));
    // Started second, so it resumes after the other routine has logged its one "other". It then
    // stops both, itself included, but a running body cannot be cut off in the middle and goes on
    // to its next co_await.
    host_.StartRoutine([](Host& self, std::vector<std::string>& log) -> engine::Routine {
        co_await engine::NextFrame();
        self.StopAllRoutines();
        log.push_back("runs on to its next wait");
        co_await engine::NextFrame();
        log.push_back("never");
    }(host_, log_));
    Step();
    // This frame must add nothing, which shows that neither routine resumes.
    Step();
    EXPECT_EQ(log_, (std::vector<std::string>{"other", "runs on to its next wait"}));
    EXPECT_EQ(Engine().Routines().RunningCount(), 0U);
}

TEST_F(RoutineTest, OneRoutineAwaitsAnotherUntilItEnds) {
    const auto waited = host_.StartRoutine([](std::vector<std::string>& log) -> engine::Routine {
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        log.push_back("waited");
    }(log_));
    host_.StartRoutine([](std::vector<std::string>& log, engine::RoutineHandle other) -> engine::Routine {
        // The awaited routine needs two frames; the third leaves room for this one to resume, as
        // the test fixes only the order.
        co_await other;
        log.push_back("after other");
    }(log_, waited));
    StepFrames(3);
    EXPECT_EQ(log_, (std::vector<std::string>{"waited", "after other"}));
}

}  // namespace
