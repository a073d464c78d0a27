/*
 * Registers callbacks that the engine runs at the start of each frame, and checks their order,
 * their removal and addition during a frame, and what happens when one throws. The later cases use
 * a service that registers such a callback for itself, and check that the engine makes it once, on
 * first request, and destroys it with itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

namespace {

using bingo::testing::EngineFixture;

// Records the order in which a frame reaches it.
class OrderProbe final : public engine::Component {
public:
    explicit OrderProbe(std::vector<std::string>& order) : order_(order) {}

protected:
    void OnStart() override { order_.push_back("start"); }
    void OnUpdate() override { order_.push_back("update"); }

private:
    std::vector<std::string>& order_;
};

class CountingService final : public engine::EngineService {
public:
    explicit CountingService(engine::Engine& engine) : engine_(engine) {
        // The callback holds this, so the id is kept for the destructor to take it out again
        // before the service is gone.
        pump_ = engine_.AddFramePump([this] { ++pumped; });
    }
    // Runs while the engine is being destroyed, so the engine must still be able to remove pumps
    // at that point.
    ~CountingService() override {
        engine_.RemoveFramePump(pump_);
        if (destroyedFlag != nullptr) *destroyedFlag = true;
    }
    int pumped = 0;
    // Optional; when set, it must point to a bool that outlives the service, since the destructor
    // writes to it.
    bool* destroyedFlag = nullptr;

private:
    engine::Engine& engine_;
    engine::Engine::FramePumpId pump_ = 0;
};

using FramePumpTest = EngineFixture;

TEST_F(FramePumpTest, PumpsRunBeforeStartsAndUpdatesInOrderAdded) {
    std::vector<std::string> order;
    Engine().AddFramePump([&] { order.push_back("pump 1"); });
    Engine().AddFramePump([&] { order.push_back("pump 2"); });
    Engine().CreateObject("probe").AddComponent<OrderProbe>(order);
    Step();
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"pump 1", "pump 2", "start", "update", "pump 1", "pump 2",
                                               "update"}));
}

TEST_F(FramePumpTest, RemovedPumpStopsAtOnceEvenWhenRemovedByAnotherPump) {
    int first = 0;
    int second = 0;
    // Captured by reference because the second pump's id is not known until after the first is
    // added; by the first frame it is set. Frames two and three remove the same id again, which
    // must do no harm.
    engine::Engine::FramePumpId secondId = 0;
    Engine().AddFramePump([&] {
        ++first;
        Engine().RemoveFramePump(secondId);
    });
    secondId = Engine().AddFramePump([&] { ++second; });
    StepFrames(3);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 0);
}

TEST_F(FramePumpTest, PumpAddedByPumpRunsFromNextFrame) {
    int added = 0;
    bool once = false;
    Engine().AddFramePump([&] {
        if (once) return;
        once = true;
        Engine().AddFramePump([&] { ++added; });
    });
    Step();
    EXPECT_EQ(added, 0);
    Step();
    EXPECT_EQ(added, 1);
}

TEST_F(FramePumpTest, ErrorInPumpIsReportedAndFrameGoesOn) {
    int later = 0;
    Engine().AddFramePump([] { throw std::runtime_error("pump broke"); });
    Engine().AddFramePump([&] { ++later; });
    Step();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(CountConsole(engine::LogType::Exception, "pump broke"), 1);
}

TEST_F(FramePumpTest, ServiceIsMadeOnceAndPumpedEveryFrame) {
    auto& service = Engine().Service<CountingService>();
    EXPECT_EQ(&Engine().Service<CountingService>(), &service);
    EXPECT_EQ(Engine().FindService<CountingService>(), &service);
    StepFrames(4);
    EXPECT_EQ(service.pumped, 4);
}

TEST(EngineServiceTest, ServiceIsDestroyedWithEngine) {
    bool destroyed = false;
    {
        // The inner scope destroys the engine before the flag is read.
        engine::EngineConfig config;
        config.manualClock = true;
        engine::Engine engine(std::move(config));
        // FindService only looks: it answers null here and does not make the service, as the next
        // line does.
        EXPECT_EQ(engine.FindService<CountingService>(), nullptr);
        engine.Service<CountingService>().destroyedFlag = &destroyed;
    }
    EXPECT_TRUE(destroyed);
}

}  // namespace
