/*
 * Checks how long engine-bound singletons and coroutine hosts live: across scene loads, after
 * their object is destroyed and after the engine quits. Two policies stand side by side. A
 * MonoSingleton keeps only an object it created itself and answers null once that object is gone,
 * while CoroutineMgr also keeps one it finds in the scene and builds a new one when needed. The
 * engine fixture supplies the scene and advances its frames.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "core/CoroutineEngine.h"
#include "core/CoroutineHost.h"
#include "core/CoroutineMgr.h"
#include "core/MonoSingleton.h"
#include "tests/support/EngineFixture.h"

namespace bingo {
namespace {

class Radio final : public MonoSingleton<Radio> {
public:
    static constexpr std::string_view kTypeName = "Radio";
    static constexpr std::string_view kFullTypeName = "Tessaro.Tests.Radio";
    int created = 0;

protected:
    void OnCreate() override {
        ++created;
        // Asking for the instance while it is being created must not deadlock or build a second one.
        EXPECT_EQ(Instance(), this);
    }
};

class RoutineHostTest : public testing::EngineFixture {
protected:
    // The instance is static state, so it is reset around each test to keep one test's Radio from
    // reaching the next.
    RoutineHostTest() { Radio::ResetForTesting(); }
    ~RoutineHostTest() override { Radio::ResetForTesting(); }
};

TEST_F(RoutineHostTest, MonoSingletonPlacedInSceneIsFoundAndNotKept) {
    engine::GameObject& placed = Engine().CreateObject("Studio");
    Radio& radio = placed.AddComponent<Radio>();

    EXPECT_EQ(Radio::Instance(), &radio);
    EXPECT_EQ(Radio::Instance(), &radio);
    // A single root object shows that the lookup used the placed component and did not create a
    // second object for it.
    EXPECT_EQ(Engine().RootObjects().size(), 1u);
    EXPECT_FALSE(placed.IsKeptAcrossLoads());
}

TEST_F(RoutineHostTest, MonoSingletonCreatedOnAKeptObjectNamedAfterItsFullType) {
    Radio* radio = Radio::Instance();
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->created, 1);
    EXPECT_EQ(radio->GetGameObject().Name(), "Tessaro.Tests.Radio (Singleton)");
    EXPECT_TRUE(radio->GetGameObject().IsKeptAcrossLoads());
    EXPECT_EQ(Radio::Instance(), radio);

    Engine().LoadScene("Next");
    Step();
    EXPECT_EQ(Radio::Instance(), radio);
}

TEST_F(RoutineHostTest, MonoSingletonAnswersNullOnceItsObjectIsDestroyed) {
    Radio* radio = Radio::Instance();
    ASSERT_NE(radio, nullptr);
    Engine().Destroy(radio->GetGameObject());
    Step();

    // A destroyed singleton is not rebuilt on the next request, so callers have to expect null
    // from then on.
    EXPECT_EQ(Radio::Instance(), nullptr);
    EXPECT_EQ(Engine().FindObject("Tessaro.Tests.Radio (Singleton)"), nullptr);
}

TEST_F(RoutineHostTest, MonoSingletonFoundInSceneEndsWithItsScene) {
    Engine().CreateObject("Studio").AddComponent<Radio>();
    ASSERT_NE(Radio::Instance(), nullptr);
    // The found object was never marked as kept, so it goes away with the old scene and takes the
    // instance with it.
    Engine().LoadScene("Next");
    Step();
    EXPECT_EQ(Radio::Instance(), nullptr);
}

TEST_F(RoutineHostTest, MonoSingletonAnswersNullAfterQuit) {
    ASSERT_NE(CoroutineEngine::Instance(), nullptr);
    EXPECT_EQ(CoroutineEngine::Instance()->GetGameObject().Name(),
              "Tessaro.Core.CoroutineEngine (Singleton)");
    Engine().Quit();
    EXPECT_EQ(CoroutineEngine::Instance(), nullptr);
}

TEST_F(RoutineHostTest, CoroutineMgrIsCreatedOnceAndKept) {
    CoroutineMgr& manager = CoroutineMgr::Instance();
    EXPECT_EQ(&CoroutineMgr::Instance(), &manager);
    EXPECT_EQ(manager.GetGameObject().Name(), "CoroutineMgr");
    EXPECT_TRUE(manager.GetGameObject().IsKeptAcrossLoads());
}

TEST_F(RoutineHostTest, CoroutineMgrPlacedInSceneBecomesTheInstance) {
    CoroutineMgr& placed = Engine().CreateObject("Hosts").AddComponent<CoroutineMgr>();
    EXPECT_EQ(&CoroutineMgr::Instance(), &placed);
    EXPECT_TRUE(placed.GetGameObject().IsKeptAcrossLoads());
}

TEST_F(RoutineHostTest, CoroutineMgrIsRecreatedAfterItsObjectIsDestroyed) {
    CoroutineMgr& first = CoroutineMgr::Instance();
    // The weak handle tells whether the first manager is gone. Comparing addresses would not do,
    // since the second could be placed in the same memory.
    engine::Weak<CoroutineMgr> firstHandle(first);
    Engine().Destroy(first.GetGameObject());
    Step();
    ASSERT_FALSE(firstHandle.IsAlive());

    CoroutineMgr& second = CoroutineMgr::Instance();
    EXPECT_FALSE(second.IsDestroyed());
    EXPECT_EQ(second.GetGameObject().Name(), "CoroutineMgr");
    EXPECT_EQ(Engine().RootObjects().size(), 1u);
}

// The routine holds a reference and never ends by itself, so the counter must outlive it or the
// routine must be stopped first.
engine::Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await engine::NextFrame();
    }
}

TEST_F(RoutineHostTest, CoroutineMgrRoutinesSurviveASceneLoad) {
    int frames = 0;
    CoroutineMgr::Instance().StartRoutine(CountFrames(frames));
    Engine().LoadScene("Next");
    StepFrames(3);
    // One count comes from starting the routine, which runs up to its first wait, and three from
    // the frames stepped after the load: 1 + 3 = 4.
    EXPECT_EQ(frames, 4);
}

TEST_F(RoutineHostTest, CoroutineHostKeepsItsObjectOnceEnabled) {
    engine::GameObject& object = Engine().CreateObject("Host");
    CoroutineHost& host = object.AddComponent<CoroutineHost>();
    EXPECT_TRUE(object.IsKeptAcrossLoads());

    engine::GameObject& inactive = Engine().CreateObject("Later");
    inactive.SetActive(false);
    // Adding the host to an inactive object does not enable it, so the object is not kept yet.
    // Activating the object is what triggers it.
    inactive.AddComponent<CoroutineHost>();
    EXPECT_FALSE(inactive.IsKeptAcrossLoads());
    inactive.SetActive(true);
    EXPECT_TRUE(inactive.IsKeptAcrossLoads());
    (void)host;
}

}  // namespace
}  // namespace bingo
