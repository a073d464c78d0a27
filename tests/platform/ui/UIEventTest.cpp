/*
 * Checks the order in which an event calls its listeners and what happens when they change the
 * list during a call. Persistent listeners come from templates and run before those added at run
 * time, and they survive RemoveAllListeners.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/UIEvent.h"

namespace {

using engine::ui::UIEvent;

TEST(UIEvent, TemplateListenersRunFirstThenRuntimeOnesInOrder) {
    UIEvent<int> event;
    std::vector<std::string> calls;
    event.AddListener([&](int v) { calls.push_back("runtime1:" + std::to_string(v)); });
    event.AddPersistentListener([&](int v) { calls.push_back("template:" + std::to_string(v)); });
    event.AddListener([&](int v) { calls.push_back("runtime2:" + std::to_string(v)); });
    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"template:7", "runtime1:7", "runtime2:7"}));

    calls.clear();
    event.RemoveAllListeners();  // the template's listener stays
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"template:1"}));
    EXPECT_EQ(event.PersistentCount(), 1U);
    EXPECT_EQ(event.RuntimeCount(), 0U);
}

TEST(UIEvent, ListenersChangedDuringACallTakeEffectNextCall) {
    UIEvent<> event;
    int second = 0;
    UIEvent<>::ListenerId self = 0;
    self = event.AddListener([&] {
        // `self` is captured by reference because AddListener returns the id only after this
        // function has been built.
        event.RemoveListener(self);
        event.AddListener([&] { ++second; });
    });
    event.Invoke();
    EXPECT_EQ(second, 0);
    event.Invoke();
    // The first listener has removed itself, so the second call runs just its replacement, once.
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(event.RemoveListener(self));
}

}  // namespace
