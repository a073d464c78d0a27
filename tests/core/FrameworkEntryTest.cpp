/*
 * Exercises the static module registry behind FrameworkEntry with small modules that write their
 * calls to a journal. GetModule creates and initialises a module on first request, Update and
 * LateUpdate step the modules in order of registration, and ShutDown ends and forgets them. The
 * registry, the journal and the hooks are all static, so the fixture clears them around each test.
 * Most tests clear the journal again after registering, which keeps the Init lines out of what
 * they compare.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/framework/FrameworkEntry.h"

namespace tessaro::framework {
namespace {

std::vector<std::string> journal;

// Writes every call to the journal; a test may give a step something more to do.
template <int N>
class Module : public FrameworkModule {
public:
    // Static, so a test can set a hook before the module exists. Each Module<N> is a type of its
    // own and has its own pair of hooks; an empty one is skipped.
    static inline std::function<void()> onUpdate;
    static inline std::function<void()> onShutdown;
    static std::string Name() { return "m" + std::to_string(N); }

private:
    void Init() override { journal.push_back(Name() + ".Init"); }
    void Update(float elapse, float realElapse) override {
        journal.push_back(Name() + ".Update " + std::to_string(elapse) + " " + std::to_string(realElapse));
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { journal.push_back(Name() + ".LateUpdate"); }
    void Shutdown() override {
        journal.push_back(Name() + ".Shutdown");
        if (onShutdown) onShutdown();
    }
};
using A = Module<1>;
using B = Module<2>;
using C = Module<3>;

// Inherits A's name and hooks, so its journal lines read "m1" too; just the type sets it apart.
class SubA final : public A {};

class FrameworkEntryTest : public ::testing::Test {
protected:
    // Cleaned on both sides because static state outlives the fixture object: a hook left set
    // would run in a later test.
    FrameworkEntryTest() { Clean(); }
    ~FrameworkEntryTest() override { Clean(); }
    static void Clean() {
        FrameworkEntry::ResetForTesting();
        journal.clear();
        A::onUpdate = B::onUpdate = C::onUpdate = nullptr;
        A::onShutdown = B::onShutdown = C::onShutdown = nullptr;
    }
};

TEST_F(FrameworkEntryTest, GetModuleCreatesAndInitialisesOnce) {
    A& first = FrameworkEntry::GetModule<A>();
    A& again = FrameworkEntry::GetModule<A>();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(journal, (std::vector<std::string>{"m1.Init"}));
}

TEST_F(FrameworkEntryTest, ASubclassIsNotTheModuleAskedFor) {
    SubA& sub = FrameworkEntry::GetModule<SubA>();
    A& base = FrameworkEntry::GetModule<A>();
    // The cast makes both pointers A* for the comparison. Lookup goes by the exact type asked for,
    // so the base gets its own object and "m1.Init" appears twice.
    EXPECT_NE(static_cast<A*>(&sub), &base);
    EXPECT_EQ(journal, (std::vector<std::string>{"m1.Init", "m1.Init"}));
}

TEST_F(FrameworkEntryTest, StepsRunInRegistrationOrder) {
    // B comes first although its number is higher, so the expected order can't come from the
    // names.
    FrameworkEntry::GetModule<B>();
    FrameworkEntry::GetModule<A>();
    journal.clear();
    FrameworkEntry::Update(0.5F, 0.25F);
    FrameworkEntry::LateUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"m2.Update 0.500000 0.250000", "m1.Update 0.500000 0.250000",
                                                 "m2.LateUpdate", "m1.LateUpdate"}));
}

TEST_F(FrameworkEntryTest, AModuleRegisteredDuringAPassIsSteppedInIt) {
    // B joins while the registry is being walked, so the walk has to bear growth: B is initialised
    // inside A's Update and then reached in the same pass.
    A::onUpdate = [] { FrameworkEntry::GetModule<B>(); };
    FrameworkEntry::GetModule<A>();
    journal.clear();
    FrameworkEntry::Update(0.0F, 0.0F);
    EXPECT_EQ(journal, (std::vector<std::string>{"m1.Update 0.000000 0.000000", "m2.Init",
                                                 "m2.Update 0.000000 0.000000"}));
}

TEST_F(FrameworkEntryTest, AFailingStepEndsThePass) {
    A::onUpdate = [] { throw std::runtime_error("step failed"); };
    FrameworkEntry::GetModule<A>();
    FrameworkEntry::GetModule<B>();
    journal.clear();
    // The exception leaves Update and reaches the caller; B, registered after A, gets no step in
    // this pass.
    EXPECT_THROW(FrameworkEntry::Update(0.0F, 0.0F), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"m1.Update 0.000000 0.000000"}));
    A::onUpdate = nullptr;
    journal.clear();
    FrameworkEntry::Update(0.0F, 0.0F);
    // One line from each module: the failed pass took neither out of the registry.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(FrameworkEntryTest, ShutDownForgetsTheModulesAndLaterUseStartsAfresh) {
    A& before = FrameworkEntry::GetModule<A>();
    FrameworkEntry::GetModule<B>();
    FrameworkEntry::ShutDown();
    // Shutdown follows registration order, not the reverse.
    EXPECT_EQ(journal, (std::vector<std::string>{"m1.Init", "m2.Init", "m1.Shutdown", "m2.Shutdown"}));

    journal.clear();
    FrameworkEntry::Update(0.0F, 0.0F);
    EXPECT_TRUE(journal.empty());
    A& after = FrameworkEntry::GetModule<A>();
    // The new Init line is what shows a fresh module; comparing addresses would prove little,
    // since a new object can land where an old one was.
    EXPECT_EQ(journal, (std::vector<std::string>{"m1.Init"}));
    (void)before;
    (void)after;
}

TEST_F(FrameworkEntryTest, ShutDownShutsEveryModuleDownAndThrowsTheFirstError) {
    // The two errors have unrelated types below std::exception, so the catch for runtime_error
    // also tells which one came out. C has no hook and shows that the pass goes on to the end
    // after both failures.
    A::onShutdown = [] { throw std::runtime_error("first"); };
    B::onShutdown = [] { throw std::logic_error("second"); };
    FrameworkEntry::GetModule<A>();
    FrameworkEntry::GetModule<B>();
    FrameworkEntry::GetModule<C>();
    journal.clear();
    try {
        FrameworkEntry::ShutDown();
        FAIL() << "the shutdown error was lost";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "first");
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"m1.Shutdown", "m2.Shutdown", "m3.Shutdown"}));
    journal.clear();
    FrameworkEntry::Update(0.0F, 0.0F);
    // The modules are forgotten even though ShutDown threw.
    EXPECT_TRUE(journal.empty());
}

TEST_F(FrameworkEntryTest, AModuleCreatedByAShutdownIsKept) {
    // B registers while ShutDown is under way. The later Update then steps B alone: A has been
    // dropped and the newcomer has not been swept away with it.
    A::onShutdown = [] { FrameworkEntry::GetModule<B>(); };
    FrameworkEntry::GetModule<A>();
    FrameworkEntry::ShutDown();
    journal.clear();
    FrameworkEntry::Update(0.0F, 0.0F);
    EXPECT_EQ(journal, (std::vector<std::string>{"m2.Update 0.000000 0.000000"}));
}

TEST_F(FrameworkEntryTest, ShutDownFromInsideAStepIsSafe) {
    // ShutDown runs underneath the Update that is walking the registry. Both modules are shut
    // down, and B gets no Update because it is gone before the walk would reach it.
    A::onUpdate = [] { FrameworkEntry::ShutDown(); };
    FrameworkEntry::GetModule<A>();
    FrameworkEntry::GetModule<B>();
    journal.clear();
    FrameworkEntry::Update(0.0F, 0.0F);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"m1.Update 0.000000 0.000000", "m1.Shutdown", "m2.Shutdown"}));
}

}  // namespace
}  // namespace tessaro::framework
