/*
 * Checks the order, removal and failure rules of IntEventSystem's dispatch. Two Receivers write to
 * one shared log, so its contents show who ran and in what order, while logged errors are
 * collected separately. A Receiver can run a hook from inside its handler, which lets tests change
 * registrations, destroy an owner or throw in the middle of a Send. The event system and its
 * neighbours hold static state, so the fixture resets them before and after each test.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "tests/support/GameEntityTestAccess.h"

namespace bingo {
namespace {

// The same event as a plain integer, since registering and sending accept either form.
constexpr std::int32_t kKey = static_cast<std::int32_t>(Event::VantorMatched);

// Being Tracked is what lets a dispatch notice that a handler's owner is gone.
class Receiver : public Tracked {
public:
    Receiver(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnEvent(const std::any& payload) {
        // Null when the payload is absent or not a string; then only the name is logged.
        const auto* text = EventPayloadAs<std::string>(payload);
        log_.push_back(name_ + (text != nullptr ? ":" + *text : ""));
        // Runs after the entry is written, so a hook that throws still leaves its receiver in the
        // log.
        if (whenCalled) whenCalled();
    }
    // Builds a new handler on each call; removal works because handlers with the same owner and
    // method compare equal.
    EventHandler Handler() { return EventHandler::Bind<&Receiver::OnEvent>(this); }
    std::function<void()> whenCalled;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class IntEventSystemTest : public ::testing::Test {
protected:
    IntEventSystemTest() {
        IntEventSystem::ResetForTesting();
        GameEntity::ResetForTesting();
        BLog::ResetForTesting();
        BLog::RegisterCallback([this](ELogLevel level, const std::string& text) {
            if (level == ELogLevel::Error) errors_.push_back(text);
        });
    }
    ~IntEventSystemTest() override {
        IntEventSystem::ResetForTesting();
        GameEntity::ResetForTesting();
        BLog::ResetForTesting();
    }
    // Declared before the receivers, which keep a reference to it and are destroyed first.
    std::vector<std::string> log_;
    std::vector<std::string> errors_;
    Receiver a_{log_, "a"};
    Receiver b_{log_, "b"};
};

TEST_F(IntEventSystemTest, HandlersRunInRegistrationOrderWithThePayload) {
    IntEventSystem::Register(kKey, a_.Handler());
    IntEventSystem::Register(Event::VantorMatched, b_.Handler());
    IntEventSystem::Register(kKey, a_.Handler());  // twice: runs twice
    IntEventSystem::Send(Event::VantorMatched, std::string("p"));
    EXPECT_EQ(log_, (std::vector<std::string>{"a:p", "b:p", "a:p"}));
    log_.clear();
    IntEventSystem::Send(3);  // a small game key with no handler
    EXPECT_TRUE(log_.empty());
}

TEST_F(IntEventSystemTest, UnRegisterRemovesTheLastEqualRegistrationAndTheEmptyKey) {
    IntEventSystem::Register(kKey, a_.Handler());
    IntEventSystem::Register(kKey, b_.Handler());
    IntEventSystem::Register(kKey, a_.Handler());
    IntEventSystem::UnRegister(kKey, a_.Handler());
    IntEventSystem::Send(kKey);
    // Of a, b, a the last one went. Removing the first instead would have left b, a.
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "b"}));

    IntEventSystem::UnRegister(kKey, a_.Handler());
    IntEventSystem::UnRegister(kKey, b_.Handler());
    EXPECT_FALSE(IntEventSystem::HasHandlers(kKey));
    IntEventSystem::UnRegister(kKey, b_.Handler());  // nothing left: ignored
    IntEventSystem::UnRegister(12345, b_.Handler());
}

TEST_F(IntEventSystemTest, ChangesDuringADispatchTakeEffectFromTheNextSend) {
    Receiver late(log_, "late");
    a_.whenCalled = [&] {
        IntEventSystem::UnRegister(kKey, a_.Handler());
        IntEventSystem::UnRegister(kKey, b_.Handler());
        IntEventSystem::Register(kKey, late.Handler());
    };
    IntEventSystem::Register(kKey, a_.Handler());
    IntEventSystem::Register(kKey, b_.Handler());
    IntEventSystem::Send(kKey);
    // b still runs although a has just removed it, and "late" does not run yet: the dispatch keeps
    // to the handlers registered when Send began.
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "b"}));
    log_.clear();
    IntEventSystem::Send(kKey);
    EXPECT_EQ(log_, (std::vector<std::string>{"late"}));
}

TEST_F(IntEventSystemTest, AHandlerWhoseOwnerWasDestroyedDuringTheDispatchIsSkipped) {
    auto doomed = std::make_unique<Receiver>(log_, "doomed");
    // Destroys the next handler's owner while the dispatch is under way; calling that handler
    // would touch freed memory.
    a_.whenCalled = [&] { doomed.reset(); };
    IntEventSystem::Register(kKey, a_.Handler());
    IntEventSystem::Register(kKey, doomed->Handler());
    IntEventSystem::Register(kKey, b_.Handler());
    IntEventSystem::Send(kKey);
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "b"}));
}

TEST_F(IntEventSystemTest, AThrowingHandlerStopsTheRestAndIsLogged) {
    // Both modes log the error and stop at the throwing handler; only dev mode passes the
    // exception on to the sender.
    for (const bool dev : {false, true}) {
        // Both rounds share one fixture, so registrations and logs of the first must not leak into
        // the second.
        IntEventSystem::ResetForTesting();
        log_.clear();
        errors_.clear();
        GameEntityTestAccess::SetDev(dev);
        a_.whenCalled = [] { throw std::runtime_error("handler broke"); };
        IntEventSystem::Register(kKey, a_.Handler());
        IntEventSystem::Register(kKey, b_.Handler());
        if (dev) {
            EXPECT_THROW(IntEventSystem::Send(kKey), std::runtime_error);
        } else {
            EXPECT_NO_THROW(IntEventSystem::Send(kKey));
        }
        EXPECT_EQ(log_, (std::vector<std::string>{"a"})) << "dev=" << dev;
        EXPECT_EQ(errors_, (std::vector<std::string>{"handler broke"})) << "dev=" << dev;

        a_.whenCalled = nullptr;  // the map is unchanged: the next send runs everyone
        log_.clear();
        IntEventSystem::Send(kKey);
        EXPECT_EQ(log_, (std::vector<std::string>{"a", "b"}));
    }
}

TEST_F(IntEventSystemTest, ALambdaHandlerIsRemovedByTheHandlerItWasRegisteredAs) {
    // The any_cast demands exactly a float, which is why the sends use 0.5F; a double payload
    // would throw.
    const EventHandler handler = EventHandler::From(
        [&](const std::any& payload) { log_.push_back(std::to_string(std::any_cast<float>(payload))); });
    IntEventSystem::Register(Event::DownloadProgress, handler);
    IntEventSystem::Send(Event::DownloadProgress, 0.5F);
    IntEventSystem::UnRegister(Event::DownloadProgress, handler);
    IntEventSystem::Send(Event::DownloadProgress, 1.0F);
    // std::to_string writes six decimals. The second send, 1.0F, leaves nothing because the
    // handler is gone by then.
    EXPECT_EQ(log_, (std::vector<std::string>{"0.500000"}));
}

TEST(EventIds, ShellKeysHaveTheTopBitSet) {
    // As signed 32-bit keys these are negative, so they cannot meet the game's own ids, which
    // count up from 0.
    EXPECT_EQ(static_cast<std::uint32_t>(Event::PackagesInited), 0x80000000U);
    EXPECT_EQ(static_cast<std::uint32_t>(Event::VantorParsed), 0x8000000AU);
    EXPECT_EQ(static_cast<std::uint32_t>(Event::ConfPackageUpdated), 0x80000014U);
}

}  // namespace
}  // namespace bingo
