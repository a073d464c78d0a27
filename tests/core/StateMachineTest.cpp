/*
 * Exercises a state machine and its state factory through a small door model whose states write
 * their Enter, Execute and Exit calls into the door's log. The factory is reached through static
 * calls and shared by all machines of Door, so the fixture resets it around each test. The tests
 * set or change states, then compare the log, the internal codes and the object identities.
 * Identity matters because the factory hands a left state out again instead of building a new one.
 */
#include <any>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "core/fsm/RoutedEventArgs.h"
#include "core/fsm/StateMachine.h"

namespace bingo {
namespace {

class Door;

// The enumerators are unscoped, so they convert to the integer event ids that the messages carry.
enum DoorEvent : std::int32_t { Knock = 1, Wind = 2, Lock = 3 };

// Logs what happens to it, with a serial number telling objects of one type apart.
template <class Self>
class LoggingState : public State<Door> {
public:
    // Numbering starts at 1, as made is raised before it is copied.
    LoggingState() : serial(++made) {}
    // The bodies of Enter, Execute and Exit stand below Door because they use door.log, and Door
    // is only declared at this point.
    void Enter(Door& door, const std::vector<std::any>& args) override;
    void Execute(Door& door) override;
    void Exit(Door& door) override;
    void Reset() override { ++resets; }

    // Each Self has its own counter, so the first Open is number 1 however many Closed objects
    // exist. Nothing sets it back between tests, so tests must compare against a state's serial or
    // an earlier count, not a fixed number.
    static inline int made = 0;
    int serial;
    int resets = 0;
    // Starts at a value that the exit test does not expect, so a missing Exit call is noticed
    // there.
    StateInternalCode codeDuringExit = StateInternalCode::UN_KNOW;
};

class Closed final : public LoggingState<Closed> {
public:
    static constexpr const char* kName = "Closed";
    bool OnMessage(Door&, const IRoutedEventArgs& msg) override { return msg.EventType() == Knock; }
};
class Open final : public LoggingState<Open> {
public:
    static constexpr const char* kName = "Open";
};
class Watch final : public LoggingState<Watch> {
public:
    static constexpr const char* kName = "Watch";
    // Only a RoutedEventArgs<bool> passes the cast; other messages leave lastLock as it was. The
    // return value depends on the event alone, so a Lock message is noted here yet reported as
    // unhandled.
    bool OnMessage(Door&, const IRoutedEventArgs& msg) override {
        if (const auto* locked = dynamic_cast<const RoutedEventArgs<bool>*>(&msg)) lastLock = locked->arg;
        return msg.EventType() == Wind;
    }
    bool lastLock = false;
};

class Door final : public IFSMOwner<Door> {
public:
    StateMachine<Door>& FSM() override { return fsm; }
    // Tests that need both roles filled call this themselves; the fixture leaves the machine
    // without states.
    void InitializeFSM() override {
        fsm.SetCurrentState<Closed>();
        fsm.SetGlobalState<Watch>();
    }
    void Update() override { fsm.Update(); }
    bool HandleMessage(const IRoutedEventArgs& msg) override { return fsm.HandleMessage(msg); }

    StateMachine<Door> fsm{*this};
    std::vector<std::string> log;
};

template <class Self>
void LoggingState<Self>::Enter(Door& door, const std::vector<std::any>& args) {
    // Without arguments, Closed number 3 logs "Closed3.Enter"; each argument follows after a
    // space, as in "Open1.Enter wide". An argument holding anything but a std::string makes
    // any_cast throw.
    std::string line = std::string(Self::kName) + std::to_string(serial) + ".Enter";
    for (const auto& arg : args) line += " " + std::any_cast<std::string>(arg);
    door.log.push_back(line);
}
template <class Self>
void LoggingState<Self>::Execute(Door& door) {
    door.log.push_back(std::string(Self::kName) + std::to_string(serial) + ".Execute");
}
template <class Self>
void LoggingState<Self>::Exit(Door& door) {
    // Kept at the moment of leaving, because the code may change again before a test looks at it.
    codeDuringExit = internalCode();
    door.log.push_back(std::string(Self::kName) + std::to_string(serial) + ".Exit");
}

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() { FSMStatesFactory<Door>::ResetForTesting(); }
    // This body runs before the member door is destroyed, so the factory is reset while the door
    // still holds its states.
    ~StateMachineTest() override { FSMStatesFactory<Door>::ResetForTesting(); }

    // Gives null both when there is no current state and when it has another type. The returned
    // pointer shares ownership, so a kept state's address cannot be taken by a new object and
    // comparing pointers stays meaningful.
    template <class S>
    std::shared_ptr<S> Current() {
        return std::dynamic_pointer_cast<S>(door.fsm.CurrentState());
    }

    Door door;
};

TEST_F(StateMachineTest, ChangeStateReturnsExitsThenEnters) {
    door.fsm.SetCurrentState<Closed>();
    const auto closed = Current<Closed>();
    // Drops the line of the first Enter, so the log compared below holds the change alone.
    door.log.clear();

    door.fsm.ChangeState<Open>({std::any(std::string("wide"))});
    EXPECT_EQ(door.log,
              (std::vector<std::string>{"Closed" + std::to_string(closed->serial) + ".Exit",
                                        "Open" + std::to_string(Current<Open>()->serial) + ".Enter wide"}));
    // The code had already changed when Exit ran, so the state is returned before it is exited.
    EXPECT_EQ(closed->codeDuringExit, StateInternalCode::NOT_IN_USEING);
    EXPECT_EQ(door.fsm.PreviousState(), closed);
    EXPECT_EQ(Current<Open>()->internalCode(), StateInternalCode::IN_USEING);
    EXPECT_EQ(Current<Open>()->Target(), &door);
}

TEST_F(StateMachineTest, LeftStateIsReusedAfterItsReset) {
    door.fsm.SetCurrentState<Closed>();
    const auto first = Current<Closed>();
    door.fsm.ChangeState<Open>();  // first goes back to the factory
    // Returning does not reset a state. The count goes to 1 only when the factory hands the object
    // out again.
    EXPECT_EQ(first->resets, 0);

    door.fsm.ChangeState<Closed>();
    EXPECT_EQ(Current<Closed>(), first);
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(first->internalCode(), StateInternalCode::IN_USEING);
}

TEST_F(StateMachineTest, IdleStatesComeBackOldestFirst) {
    door.fsm.SetCurrentState<Closed>();
    const auto older = Current<Closed>();
    door.fsm.ChangeState<Closed>();  // a second Closed: the first is returned only after it is made
    const auto newer = Current<Closed>();
    door.fsm.ChangeState<Open>();
    // The change to the second Closed queued older, the change to Open queued newer, and requests
    // take from the front.
    EXPECT_EQ(FSMStatesFactory<Door>::CreateState<Closed>(), older);
    EXPECT_EQ(FSMStatesFactory<Door>::CreateState<Closed>(), newer);
}

TEST_F(StateMachineTest, TransitionsCreateNothingOnceEachTypeWasUsed) {
    door.fsm.SetCurrentState<Closed>();
    door.fsm.ChangeState<Open>();
    door.fsm.ChangeState<Closed>();
    // Counted after a warm-up that has used both types and sent each back once or taken it again.
    // The 20 changes below then swap the same two objects.
    const int closedMade = Closed::made;
    const int openMade = Open::made;
    for (int i = 0; i < 10; ++i) {
        door.fsm.ChangeState<Open>();
        door.fsm.ChangeState<Closed>();
    }
    EXPECT_EQ(Closed::made, closedMade);
    EXPECT_EQ(Open::made, openMade);
}

TEST_F(StateMachineTest, OneTypeInTwoRolesIsTwoObjects) {
    door.fsm.SetCurrentState<Watch>();
    door.fsm.SetGlobalState<Watch>();
    EXPECT_NE(door.fsm.CurrentState(), door.fsm.GlobalState());
}

TEST_F(StateMachineTest, MessagesGoToTheGlobalStateFirst) {
    // Watch takes Wind, Knock passes it and reaches Closed, and Lock is refused by both.
    struct Case {
        std::int32_t event;
        bool handled;
    };
    door.InitializeFSM();
    for (const Case& c : {Case{Wind, true}, Case{Knock, true}, Case{Lock, false}}) {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(door.HandleMessage(RoutedEventArgs<>(c.event)), c.handled);
    }
    // No state handles Lock, but lastLock shows that the global state saw it.
    door.HandleMessage(RoutedEventArgs<bool>(Lock, true));
    EXPECT_TRUE(std::dynamic_pointer_cast<Watch>(door.fsm.GlobalState())->lastLock);

    // A machine with neither state reports the message as unhandled.
    Door empty;
    EXPECT_FALSE(empty.HandleMessage(RoutedEventArgs<>(Knock)));
}

TEST_F(StateMachineTest, UpdateRunsTheGlobalStateThenTheCurrentOne) {
    door.fsm.SetGlobalState<Watch>();
    door.Update();
    ASSERT_EQ(door.log.size(), 2u);  // its Enter, then its Execute
    EXPECT_NE(door.log[1].find("Watch"), std::string::npos);

    door.fsm.SetCurrentState<Open>();
    door.log.clear();
    door.Update();
    ASSERT_EQ(door.log.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the name.
    EXPECT_EQ(door.log[0].rfind("Watch", 0), 0u);
    EXPECT_EQ(door.log[1].rfind("Open", 0), 0u);
}

TEST_F(StateMachineTest, ChangeStateWithoutACurrentStateJustEnters) {
    door.fsm.ChangeState<Open>();
    ASSERT_NE(Current<Open>(), nullptr);
    EXPECT_EQ(door.fsm.PreviousState(), nullptr);
    // A single line means that no Exit was logged, as there was nothing to leave.
    ASSERT_EQ(door.log.size(), 1u);
    EXPECT_NE(door.log[0].find(".Enter"), std::string::npos);
}

TEST_F(StateMachineTest, NullStatesAreRejectedAndChangeNothing) {
    door.fsm.SetCurrentState<Closed>();
    const auto closed = door.fsm.CurrentState();
    // From here the log must stay empty: a refusal has to come before any Exit or Enter.
    door.log.clear();
    EXPECT_THROW(door.fsm.SetCurrentState(nullptr), std::invalid_argument);
    EXPECT_THROW(door.fsm.SetGlobalState(nullptr), std::invalid_argument);
    EXPECT_THROW(door.fsm.ChangeState(nullptr), std::invalid_argument);
    EXPECT_THROW(door.fsm.RevertToPreviousState(), std::invalid_argument);  // no previous state yet
    EXPECT_EQ(door.fsm.CurrentState(), closed);
    EXPECT_EQ(door.fsm.GlobalState(), nullptr);
    EXPECT_TRUE(door.log.empty());
    EXPECT_EQ(closed->internalCode(), StateInternalCode::IN_USEING);
}

class NotAState {};

TEST_F(StateMachineTest, RunTimeTypesMustBeStatesOfThisOwner) {
    // With an unusable type the two setters leave their role empty without throwing, whereas
    // ChangeState below throws and keeps the current state.
    door.fsm.SetCurrentState(std::type_index(typeid(NotAState)));
    door.fsm.SetGlobalState(std::type_index(typeid(NotAState)));
    EXPECT_EQ(door.fsm.CurrentState(), nullptr);
    EXPECT_EQ(door.fsm.GlobalState(), nullptr);

    // Makes Open known by its run-time type, which the type_index calls below rely on.
    FSMStatesFactory<Door>::RegisterStateType<Open>();
    door.fsm.SetCurrentState(std::type_index(typeid(Open)));
    ASSERT_NE(Current<Open>(), nullptr);
    EXPECT_THROW(door.fsm.ChangeState(std::type_index(typeid(NotAState))), std::invalid_argument);
    EXPECT_NE(Current<Open>(), nullptr);
    door.fsm.ChangeState(std::type_index(typeid(Open)));
    EXPECT_NE(Current<Open>(), nullptr);
}

TEST_F(StateMachineTest, RevertReentersThePreviousObjectWhichTheFactoryGivesUp) {
    door.fsm.SetCurrentState<Closed>();
    const auto closed = Current<Closed>();
    door.fsm.ChangeState<Open>();
    door.fsm.RevertToPreviousState();
    EXPECT_EQ(Current<Closed>(), closed);
    EXPECT_EQ(closed->internalCode(), StateInternalCode::IN_USEING);
    // Reverting takes the object back as it was, without the Reset that a factory request brings.
    EXPECT_EQ(closed->resets, 0);

    // The factory no longer holds it: another Closed is a different object.
    const auto other = FSMStatesFactory<Door>::CreateState<Closed>();
    EXPECT_NE(other, closed);

    // Left again, it is queued once: two requests give it and then a new object.
    door.fsm.ChangeState<Open>();
    FSMStatesFactory<Door>::ReturnState(closed);  // already returned: ignored
    EXPECT_EQ(FSMStatesFactory<Door>::CreateState<Closed>(), closed);
    EXPECT_NE(FSMStatesFactory<Door>::CreateState<Closed>(), closed);
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateKeepsItOutOfTheFactory) {
    door.fsm.SetCurrentState<Closed>();
    const auto closed = Current<Closed>();
    // The same object is left and entered, so it ends up as both current and previous. If it
    // stayed queued, the factory could give a state in use to someone else.
    door.fsm.ChangeState(closed);
    EXPECT_EQ(Current<Closed>(), closed);
    EXPECT_EQ(door.fsm.PreviousState(), closed);
    EXPECT_NE(FSMStatesFactory<Door>::CreateState<Closed>(), closed);
}

TEST_F(StateMachineTest, SetCurrentStateDoesNotReturnTheReplacedState) {
    door.fsm.SetCurrentState<Closed>();
    const auto first = Current<Closed>();
    door.fsm.SetCurrentState<Closed>();
    EXPECT_NE(Current<Closed>(), first);
    // The replaced state keeps its code and is not recorded as previous, so only ChangeState
    // returns states and keeps history.
    EXPECT_EQ(first->internalCode(), StateInternalCode::IN_USEING);
    EXPECT_EQ(door.fsm.PreviousState(), nullptr);
}

TEST_F(StateMachineTest, ClearEmptiesThePools) {
    door.fsm.SetCurrentState<Closed>();
    const auto closed = Current<Closed>();
    // Puts closed into the pool, so that Clear has something to drop.
    door.fsm.ChangeState<Open>();
    FSMStatesFactory<Door>::Clear();
    EXPECT_NE(FSMStatesFactory<Door>::CreateState<Closed>(), closed);
}

}  // namespace
}  // namespace bingo
