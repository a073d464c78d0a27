// One frame of component notifications over 10,000 objects (start check, fixed step, per-frame and
// late-frame passes), beside a plain loop of virtual calls over as many objects, four passes.
#include "platform/engine/Engine.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"

namespace {

constexpr int kObjects = 10000;

class Counting : public engine::Component {
public:
    std::uint64_t calls = 0;

protected:
    void OnFixedUpdate() override { ++calls; }
    void OnUpdate() override { ++calls; }
    void OnLateUpdate() override { ++calls; }
};

void BM_EngineFrame(benchmark::State& state) {
    engine::EngineConfig config;
    config.manualClock = true;
    engine::Engine engine(std::move(config));
    std::vector<Counting*> components;
    components.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        components.push_back(&engine.CreateObject("object").AddComponent<Counting>());
    }
    engine.Step(0.0);                                                      // every component started
    for (auto _ : state) engine.Step(engine::FrameTime::kFixedDeltaTime);  // one fixed step a frame
    benchmark::DoNotOptimize(components.front()->calls);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

}  // namespace

// Outside the anonymous namespace, so that the compiler cannot know every type behind the calls.
namespace bench_engine {

class Plain {
public:
    virtual ~Plain() = default;
    virtual void Start() = 0;
    virtual void FixedStep() = 0;
    virtual void Step() = 0;
    virtual void LateStep() = 0;
};

// Not inlined: the compiler would otherwise guess the type, test for it and add in place, which is
// no longer a loop of calls.
class PlainCounting : public Plain {
public:
    std::uint64_t calls = 0;
    [[gnu::noinline]] void Start() override { ++calls; }
    [[gnu::noinline]] void FixedStep() override { ++calls; }
    [[gnu::noinline]] void Step() override { ++calls; }
    [[gnu::noinline]] void LateStep() override { ++calls; }
};

}  // namespace bench_engine

namespace {

void BM_PlainVirtualLoop(benchmark::State& state) {
    using bench_engine::Plain;
    std::vector<std::unique_ptr<Plain>> objects;
    objects.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<bench_engine::PlainCounting>());
    for (auto _ : state) {
        for (const auto& object : objects) object->Start();
        for (const auto& object : objects) object->FixedStep();
        for (const auto& object : objects) object->Step();
        for (const auto& object : objects) object->LateStep();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_EngineFrame);
BENCHMARK(BM_PlainVirtualLoop);

}  // namespace

int main(int argc, char** argv) {
    return bingo::bench::RunWithRatios(argc, argv, {{"BM_EngineFrame", "BM_PlainVirtualLoop", 0.5}});
}
