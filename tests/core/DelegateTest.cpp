/*
 * Exercises an event that calls its registered handlers in order. Handlers can be bound to an
 * object's method, a free function or a lambda, and Remove finds one by equality. Each handler
 * appends to a log, so comparing the log shows who ran and in which order, also when handlers
 * change the list, destroy another handler's owner or throw during a call.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Delegate.h"

namespace bingo {
namespace {

class Listener : public Tracked {
public:
    explicit Listener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnEvent(int value) { log_.push_back(name_ + std::to_string(value)); }
    void OnOther(int value) { log_.push_back(name_ + "other" + std::to_string(value)); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// A plain function cannot capture the test's log, so it goes through this pointer, which must be
// set before FreeFunction runs.
std::vector<std::string>* freeLog = nullptr;
void FreeFunction(int value) { freeLog->push_back("free" + std::to_string(value)); }

TEST(DelegateTest, HandlersRunInOrderAndAreEqualByObjectAndMethod) {
    std::vector<std::string> log;
    freeLog = &log;
    Listener a(log, "a");
    Listener b(log, "b");
    Delegate<int> event;
    event.Add(Handler<int>::Bind<&Listener::OnEvent>(&a));
    event.Add(Handler<int>::Bind<&Listener::OnEvent>(&b));
    event.Add(Handler<int>::Bind<&Listener::OnEvent>(&a));
    event.Add(Handler<int>::Static<&FreeFunction>());
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1", "free1"}));

    EXPECT_FALSE(event.Remove(Handler<int>::Bind<&Listener::OnOther>(&a)));  // another method of a
    // Listener a is registered first and third. Removing the later entry leaves a before b, so the
    // next call logs a2, b2; removing the earlier one would give b2, a2.
    EXPECT_TRUE(event.Remove(Handler<int>::Bind<&Listener::OnEvent>(&a)));   // the last registration
    EXPECT_TRUE(event.Remove(Handler<int>::Static<&FreeFunction>()));
    log.clear();
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
}

TEST(DelegateTest, ChangesDuringACallTakeEffectFromTheNextCall) {
    std::vector<std::string> log;
    Delegate<> event;
    // Declared ahead of the first lambda, which captures it by reference; it receives its value
    // before the event is invoked.
    Handler<> second;
    Handler<> first = event.AddFunction([&] {
        log.push_back("first");
        event.Remove(second);
        event.AddFunction([&] { log.push_back("added"); });
    });
    second = event.AddFunction([&] { log.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    event.Invoke();
    // The first handler adds another function in this call too, but that one has to wait for the
    // third call, so "added" appears once.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(DelegateTest, AHandlerWhoseOwnerIsGoneIsSkipped) {
    std::vector<std::string> log;
    Delegate<int> event;
    auto doomed = std::make_unique<Listener>(log, "doomed");
    Listener survivor(log, "survivor");
    // Destroys the next handler's owner in the middle of the call. Listener derives from Tracked,
    // which lets the event notice this and skip the handler.
    event.AddFunction([&](int) { doomed.reset(); });
    event.Add(Handler<int>::Bind<&Listener::OnEvent>(doomed.get()));
    event.Add(Handler<int>::Bind<&Listener::OnEvent>(&survivor));
    event.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"survivor3"}));
}

TEST(DelegateTest, AnErrorStopsTheCallAndReachesTheCaller) {
    std::vector<std::string> log;
    Delegate<> event;
    event.AddFunction([] { throw std::runtime_error("stop"); });
    event.AddFunction([&] { log.push_back("after"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace bingo
