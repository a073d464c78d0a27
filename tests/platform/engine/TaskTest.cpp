/*
 * Tests tasks that routines await, from the immediate result to errors and early ends. A Host
 * component runs each routine, Echo is the task most of them wait for, and stepping frames resumes
 * them. The coroutine lambdas take their data as parameters instead of captures: a coroutine keeps
 * its parameters, but captures live in the lambda object, which is gone after the StartRoutine
 * statement.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Task.h"
#include "tests/support/EngineFixture.h"

namespace {

using bingo::testing::EngineFixture;

class Host : public engine::Component {};

class TaskTest : public EngineFixture {
protected:
    // This initializer already needs a running engine, so the base fixture must have built it
    // during its own construction.
    Host& host_ = Engine().CreateObject("host").AddComponent<Host>();
    std::vector<std::string> log_;
};

engine::Task<std::string> Echo(std::string text, int frames) {
    // With zero frames the loop never suspends, and the task ends in its first run.
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    co_return text;
}

TEST_F(TaskTest, TheAwaitGivesTheResultOnceTheTaskEnds) {
    struct Case {
        int frames;
        std::size_t loggedAtStart;  // a task that never waits does not suspend its caller
    };
    // With 0 frames the answer is logged inside StartRoutine, so one line is there before any
    // step; with 3 it takes three steps.
    for (const Case& c : {Case{0, 1U}, Case{1, 0U}, Case{3, 0U}}) {
        log_.clear();
        host_.StartRoutine([](std::vector<std::string>& log, int frames) -> engine::Routine {
            log.push_back(co_await Echo("answer", frames));
        }(log_, c.frames));
        EXPECT_EQ(log_.size(), c.loggedAtStart) << c.frames;
        StepFrames(c.frames);
        EXPECT_EQ(log_, (std::vector<std::string>{"answer"})) << c.frames;
    }
}

TEST_F(TaskTest, TasksNestAndAMoveOnlyResultIsHandedOver) {
    auto inner = []() -> engine::Task<std::unique_ptr<int>> {
        co_await engine::NextFrame();
        co_return std::make_unique<int>(20);
    };
    auto outer = [](auto inner) -> engine::Task<int> {
        const std::unique_ptr<int> value = co_await inner();
        const std::string more = co_await Echo("+2", 1);
        // std::stoi accepts the leading sign, so "+2" gives 2 and the sum is 20 + 2 = 22.
        co_return *value + std::stoi(more);
    };
    int result = 0;
    host_.StartRoutine([](int& out, auto outer, auto inner) -> engine::Routine {
        out = co_await outer(inner);
    }(result, outer, inner));
    // Inner and Echo wait one frame each. Two steps suffice only if handing over a result costs no
    // frame of its own.
    StepFrames(2);
    EXPECT_EQ(result, 22);
    EXPECT_EQ(Engine().Routines().RunningCount(), 0U);
}

TEST_F(TaskTest, ATasksErrorIsRethrownInTheAwaitingRoutineNotReported) {
    auto failing = []() -> engine::Task<int> {
        co_await engine::NextFrame();
        throw std::runtime_error("task failed");
    };
    host_.StartRoutine([](std::vector<std::string>& log, auto failing) -> engine::Routine {
        try {
            log.push_back(std::to_string(co_await failing()));
        } catch (const std::runtime_error& error) {
            log.push_back(std::string("caught ") + error.what());
        }
    }(log_, failing));
    Step();
    EXPECT_EQ(log_, (std::vector<std::string>{"caught task failed"}));
    // The routine caught the error itself, so nothing may reach the console.
    EXPECT_EQ(CountConsole(engine::LogType::Exception, "task failed"), 0);
}

TEST_F(TaskTest, ATaskEndsWithTheComponentAndItsCallerNeverResumes) {
    host_.StartRoutine([](std::vector<std::string>& log) -> engine::Routine {
        log.push_back(co_await Echo("never", 5));
    }(log_));
    Step();
    // Echo has waited one of its five frames. The six steps that follow would be enough to finish
    // it, so an empty log proves it was ended.
    Engine().Destroy(host_.GetGameObject());
    StepFrames(6);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(Engine().Routines().RunningCount(), 0U);
}

}  // namespace
