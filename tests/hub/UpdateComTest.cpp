/*
 * Drives the UpdateCom scheduler frame by frame and checks in which frames its callbacks run. A
 * HubDriver component updates GameEntity in each engine step, GameEntity::OnUpdate() reaches the
 * scheduler, and the scheduler runs the entries that are due. An entry is first pending, becomes
 * active at the end of a step, and counts from the step after it. The tests rely on that split to
 * cover stopping, pausing, failing, and destroying a scheduler in the middle of a step.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "hub/GameEntity.h"
#include "hub/UpdateCom.h"
#include "tests/support/EngineFixture.h"

namespace bingo {
namespace {

// 0.125 s is exact in binary, so timed countdowns land on exact frames.
constexpr double kFrame = 0.125;

// Exposes the subclass-only one-shot delay.
class DelayingCom : public UpdateCom {
public:
    using UpdateCom::Delay;
};

// Steps the hub every frame as the shell root does, without the start-up that the root runs.
class HubDriver final : public engine::Component {
protected:
    // The GameEntity is created and dropped with the component's own life cycle, so it does not
    // outlast the component it refers to.
    void OnCreate() override { entity_ = std::make_unique<GameEntity>(*this); }
    void OnUpdate() override { entity_->Update(); }
    void OnDestroyed() override { entity_.reset(); }

private:
    std::unique_ptr<GameEntity> entity_;
};

class UpdateComTest : public testing::EngineFixture {
protected:
    UpdateComTest() {
        BLog::RegisterCallback([this](ELogLevel level, const std::string& text) {
            if (level == ELogLevel::Error) errors.push_back(text);
        });
        Engine().CreateObject("Launcher").AddComponent<HubDriver>();
        scheduler = std::make_unique<DelayingCom>();
    }
    ~UpdateComTest() override {
        // The scheduler goes first because destroying it removes its handler from
        // GameEntity::OnUpdate(), which is reset next.
        scheduler.reset();
        // The hub's frame delegates and the log recorder hold this fixture.
        GameEntity::ResetForTesting();
        BLog::ResetForTesting();
    }

    // Runs `frames` frames and records, for each callback made by `Counter`, the frames it ran in.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counting up before the step makes frame 1 the first one, and callbacks that run
            // inside Step see the number of the frame they belong to.
            ++frame;
            Step(kFrame);
        }
    }
    // The callback keeps a reference to `runs`, so the vector must outlive every later step in
    // which the entry can still run. Tests that stop an entry keep the returned callback and pass
    // the same one to StopSchedule.
    UpdateCom::Callback Counter(std::vector<int>& runs) {
        return UpdateCom::Callback::From([this, &runs] { runs.push_back(frame); });
    }

    std::unique_ptr<DelayingCom> scheduler;
    int frame = 0;
    std::vector<std::string> errors;
};

struct ScheduleCase {
    std::string name;
    std::function<void(DelayingCom&, UpdateCom::Callback)> schedule;
    std::vector<int> expectedRuns;  // over 12 frames of 0.125 s
};

TEST_F(UpdateComTest, SchedulesRunOnTheirFrames) {
    // A new entry becomes active at the end of frame 1 and first counts down in frame 2.
    const std::vector<ScheduleCase> cases = {
        {"every frame", [](auto& s, auto f) { s.ScheduleUpdate(f); }, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"timed, three times", [](auto& s, auto f) { s.ScheduleInterval(0.25F, f, 3); }, {4, 7, 10}},
        {"timed, times 0 is endless", [](auto& s, auto f) { s.ScheduleInterval(0.25F, f, 0); }, {4, 7, 10}},
        {"timed, times -1 is endless", [](auto& s, auto f) { s.ScheduleInterval(0.5F, f, -1); }, {6, 11}},
        {"delay runs once", [](auto& s, auto f) { s.Delay(0.25F, f); }, {4}},
        {"every frame by count 1",
         [](auto& s, auto f) { s.ScheduleIntervalFrame(1, f, -1); },
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"every frame by count 0",
         [](auto& s, auto f) { s.ScheduleIntervalFrame(0, f, -1); },
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"every frame by the most negative count",
         [](auto& s, auto f) { s.ScheduleIntervalFrame(INT32_MIN, f, -1); },
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"third frame, once", [](auto& s, auto f) { s.ScheduleIntervalFrame(3, f, 1); }, {4}},
        {"every fourth frame, twice", [](auto& s, auto f) { s.ScheduleIntervalFrame(4, f, 2); }, {5, 9}},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scheduler drops the endless entries of the previous case, and resetting the frame
        // number keeps the expected frames comparable.
        scheduler = std::make_unique<DelayingCom>();
        frame = 0;
        std::vector<int> runs;
        c.schedule(*scheduler, Counter(runs));
        Run(12);
        EXPECT_EQ(runs, c.expectedRuns);
    }
}

TEST_F(UpdateComTest, TimedEntryRunsOnceMoreThanItsIntervalHasPassedThenEnds) {
    std::vector<int> runs;
    const auto f = Counter(runs);
    scheduler->ScheduleInterval(1.0F, f, 3);
    // The countdown from 1.0 s uses up frames 2 to 9 and runs in frame 10, then every ninth frame.
    // A fourth run would fall in frame 37, so 40 frames are enough to show that the entry ended
    // after three.
    Run(40);
    // Eight frames bring it to exactly zero, which is not yet due; the ninth passes it.
    EXPECT_EQ(runs, (std::vector<int>{10, 19, 28}));

    // The callback's entry is gone: scheduling it again starts afresh.
    runs.clear();
    scheduler->ScheduleIntervalFrame(1, f, 1);
    Run(3);
    // Scheduled after frame 40, the entry becomes active at the end of frame 41 and runs in 42.
    EXPECT_EQ(runs, (std::vector<int>{42}));
}

TEST_F(UpdateComTest, TimedEntriesStopWithTimeButFrameCountedOnesGoOn) {
    std::vector<int> timed;
    std::vector<int> counted;
    // ScheduleUpdate is a timed entry as well: at time scale 0 no time passes, its countdown never
    // falls below zero and it does not run.
    scheduler->ScheduleUpdate(Counter(timed));
    scheduler->ScheduleIntervalFrame(1, Counter(counted), -1);
    Engine().SetTimeScale(0.0);
    Run(4);
    EXPECT_TRUE(timed.empty());
    EXPECT_EQ(counted, (std::vector<int>{2, 3, 4}));
}

TEST_F(UpdateComTest, SchedulingOneCallbackTwiceGivesTwoEntries) {
    std::vector<int> runs;
    const auto f = Counter(runs);
    scheduler->ScheduleIntervalFrame(1, f, 1);
    scheduler->ScheduleIntervalFrame(1, f, 2);
    Run(4);
    // Both entries run in frame 2; the first is then used up and the second runs again in frame 3.
    EXPECT_EQ(runs, (std::vector<int>{2, 2, 3}));
}

TEST_F(UpdateComTest, CallbacksRunInTheOrderTheyWereScheduled) {
    std::vector<std::string> order;
    scheduler->ScheduleIntervalFrame(1, UpdateCom::Callback::From([&] { order.push_back("a"); }), 1);
    scheduler->ScheduleIntervalFrame(1, UpdateCom::Callback::From([&] { order.push_back("b"); }), 1);
    scheduler->ScheduleIntervalFrame(1, UpdateCom::Callback::From([&] { order.push_back("c"); }), 1);
    Run(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(UpdateComTest, StopScheduleLetsAnActiveCallbackRunOnceMore) {
    std::vector<int> runs;
    const auto f = Counter(runs);
    scheduler->ScheduleUpdate(f);
    // One frame makes the entry active. StopSchedule then just marks it, and it is removed after
    // its run in frame 2.
    Run(1);
    scheduler->StopSchedule(f);
    Run(4);
    EXPECT_EQ(runs, (std::vector<int>{2}));
}

TEST_F(UpdateComTest, StopScheduleOfAnActiveAndPendingCallbackKeepsThePendingEntries) {
    std::vector<int> runs;
    const auto f = Counter(runs);
    scheduler->ScheduleIntervalFrame(1, f, -1);
    Run(1);
    // This entry is still pending when StopSchedule is called with the same callback. Since an
    // active entry exists, the stop applies to that one, and the pending entry becomes active at
    // the end of frame 2 and runs in frames 4 and 6.
    scheduler->ScheduleIntervalFrame(2, f, -1);
    scheduler->StopSchedule(f);
    Run(6);
    // The every-frame entry runs once more in frame 2; the every-second-frame one is active from then.
    EXPECT_EQ(runs, (std::vector<int>{2, 4, 6}));
}

TEST_F(UpdateComTest, StopScheduleOfAPendingCallbackDropsItAtOnce) {
    std::vector<int> runs;
    const auto f = Counter(runs);
    scheduler->ScheduleUpdate(f);
    // No step has run yet, so the entry is still pending and is removed without the final run that
    // an active one gets.
    scheduler->StopSchedule(f);
    Run(4);
    EXPECT_TRUE(runs.empty());
}

TEST_F(UpdateComTest, CallbackMayStopItselfDuringAStep) {
    std::vector<int> runs;
    // Declared ahead of its assignment because the lambda refers to the callback that it is stored
    // in.
    UpdateCom::Callback self;
    self = UpdateCom::Callback::From([&] {
        runs.push_back(frame);
        scheduler->StopSchedule(self);
    });
    scheduler->ScheduleIntervalFrame(1, self, -1);
    Run(5);
    // The stop comes from inside the run in frame 2, so that run is already the last one.
    EXPECT_EQ(runs, (std::vector<int>{2}));
}

TEST_F(UpdateComTest, EntryScheduledDuringAStepIsActiveFromTheNextStep) {
    std::vector<int> runs;
    const auto later = Counter(runs);
    scheduler->ScheduleIntervalFrame(
        1, UpdateCom::Callback::From([&] { scheduler->ScheduleIntervalFrame(1, later, 1); }), 1);
    Run(4);
    // The outer callback runs in frame 2 and adds the entry, which is merged at the end of that
    // same step and so runs in frame 3.
    EXPECT_EQ(runs, (std::vector<int>{3}));
}

TEST_F(UpdateComTest, PauseStopsCountingButStillMergesAndStops) {
    std::vector<int> kept;
    std::vector<int> added;
    std::vector<int> stopped;
    const auto stoppedCallback = Counter(stopped);
    scheduler->ScheduleIntervalFrame(1, Counter(kept), -1);
    scheduler->ScheduleIntervalFrame(1, stoppedCallback, -1);
    Run(1);
    // Frames 2 to 4 pass while paused. The new entry is merged and the stopped one removed all the
    // same, so after the pause `kept` and `added` both run from frame 5, and the stopped callback
    // does not even get its final run.
    scheduler->SetIsPause(true);
    scheduler->ScheduleIntervalFrame(1, Counter(added), -1);
    scheduler->StopSchedule(stoppedCallback);
    Run(3);
    EXPECT_TRUE(kept.empty() && added.empty() && stopped.empty());

    scheduler->SetIsPause(false);
    Run(2);
    EXPECT_EQ(kept, (std::vector<int>{5, 6}));
    EXPECT_EQ(added, (std::vector<int>{5, 6}));
    EXPECT_TRUE(stopped.empty());
}

TEST_F(UpdateComTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    std::vector<int> runs;
    scheduler->ScheduleIntervalFrame(
        1, UpdateCom::Callback::From([] { throw std::runtime_error("tick failed"); }), 1);
    scheduler->ScheduleIntervalFrame(1, Counter(runs), 1);
    Run(3);
    EXPECT_EQ(runs, (std::vector<int>{2}));
    // The exception is caught around the single callback and its text goes to BLog as an error.
    // The engine's console count of 0 shows that it did not travel on into the engine's own
    // handling.
    EXPECT_EQ(errors, (std::vector<std::string>{"tick failed"}));
    EXPECT_EQ(CountConsole(engine::LogType::Exception, "tick failed"), 0);
}

TEST_F(UpdateComTest, DisposeFromACallbackSkipsTheRestOfTheStep) {
    std::vector<int> after;
    std::vector<int> pending;
    scheduler->ScheduleIntervalFrame(1, UpdateCom::Callback::From([&] { scheduler->Dispose(); }), -1);
    scheduler->ScheduleIntervalFrame(1, Counter(after), -1);
    Run(1);
    // Added after frame 1, this entry is still pending when frame 2 disposes the scheduler, so the
    // test covers active and pending entries alike. The empty delegate at the end shows that the
    // scheduler has also left the frame loop.
    scheduler->ScheduleIntervalFrame(1, Counter(pending), -1);
    Run(4);
    EXPECT_TRUE(after.empty());
    EXPECT_TRUE(pending.empty());
    EXPECT_TRUE(GameEntity::OnUpdate().Empty());
}

TEST_F(UpdateComTest, OwnerMayDestroyTheSchedulerFromItsCallback) {
    std::vector<int> after;
    // The scheduler is destroyed while its own step is on the stack. After this callback returns,
    // the step must not touch the scheduler's members or its remaining entries.
    scheduler->ScheduleIntervalFrame(1, UpdateCom::Callback::From([&] { scheduler.reset(); }), -1);
    scheduler->ScheduleIntervalFrame(1, Counter(after), -1);
    Run(3);
    EXPECT_EQ(scheduler, nullptr);
    EXPECT_TRUE(after.empty());
    EXPECT_TRUE(GameEntity::OnUpdate().Empty());
}

TEST_F(UpdateComTest, AnotherSchedulerDestroyedDuringTheFrameIsNotStepped) {
    // Created after the fixture's scheduler and stepped after it. In frame 2 both have an entry
    // due, and the first one's callback destroys `second` before its turn comes.
    auto second = std::make_unique<UpdateCom>();
    std::vector<int> runs;
    second->ScheduleIntervalFrame(1, Counter(runs), -1);
    scheduler->ScheduleIntervalFrame(1, UpdateCom::Callback::From([&] { second.reset(); }), 1);
    Run(4);
    EXPECT_TRUE(runs.empty());
}

class Ticker : public Tracked {
public:
    void Tick() { ++ticks; }
    int ticks = 0;
};

TEST_F(UpdateComTest, HandlersOfOneMethodOfOneObjectNameOneCallback) {
    Ticker ticker;
    scheduler->ScheduleIntervalFrame(1, UpdateCom::Callback::Bind<&Ticker::Tick>(&ticker), -1);
    Run(3);
    // A separately built handler for the same object and method compares equal to the scheduled
    // one, so it can stop it. The ticks fall in frames 2 and 3, plus the final run in frame 4.
    scheduler->StopSchedule(UpdateCom::Callback::Bind<&Ticker::Tick>(&ticker));
    Run(3);
    EXPECT_EQ(ticker.ticks, 3);
}

TEST_F(UpdateComTest, CallbackOfAnObjectThatIsGoneIsSkipped) {
    auto ticker = std::make_unique<Ticker>();
    scheduler->ScheduleIntervalFrame(1, UpdateCom::Callback::Bind<&Ticker::Tick>(ticker.get()), -1);
    Run(2);
    // The entry has ticked once, in frame 2, and is due again in frames 3 and 4, when its object
    // no longer exists.
    ticker.reset();
    Run(2);  // nothing to assert beyond a clean run under the sanitizers
}

}  // namespace
}  // namespace bingo
