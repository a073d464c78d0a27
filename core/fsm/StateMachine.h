#pragma once

#include <any>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/fsm/FSMStatesFactory.h"
#include "core/fsm/IFSMOwner.h"
#include "core/fsm/IRoutedEventArgs.h"
#include "core/fsm/State.h"
#include "platform/engine/MainThread.h"

namespace bingo {

// A finite-state machine for one owner: a current, a previous and a global state. The owner steps it
// (`Update`) and sends it messages; the global state sees both first. Main thread only. Errors thrown
// by a state's operations reach the caller of the machine operation.
template <class T>
class StateMachine {
public:
    using StatePtr = std::shared_ptr<State<T>>;
    using Args = std::vector<std::any>;
    using Factory = FSMStatesFactory<T>;

    explicit StateMachine(T& owner) : owner_(&owner) {
        static_assert(std::is_base_of_v<IFSMOwner<>, T>, "the owner of a state machine is an IFSMOwner");
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    const StatePtr& CurrentState() const { return currentState_; }
    const StatePtr& PreviousState() const { return previousState_; }
    const StatePtr& GlobalState() const { return globalState_; }

    // Puts `s` in place and enters it. The state it replaces is neither exited nor returned.
    void SetCurrentState(StatePtr s) { Install(currentState_, std::move(s)); }
    template <class TState>
    void SetCurrentState() {
        SetCurrentState(Factory::template CreateState<TState>());
    }
    // A type that is not a state type of this owner changes nothing.
    void SetCurrentState(std::type_index stateType) {
        if (Factory::IsStateType(stateType)) SetCurrentState(Factory::CreateState(stateType));
    }

    void SetGlobalState(StatePtr s) { Install(globalState_, std::move(s)); }
    template <class TState>
    void SetGlobalState() {
        SetGlobalState(Factory::template CreateState<TState>());
    }
    void SetGlobalState(std::type_index stateType) {
        if (Factory::IsStateType(stateType)) SetGlobalState(Factory::CreateState(stateType));
    }

    void Update() {
        BINGO_MAIN_THREAD_ONLY("StateMachine");
        // Held while they run: a state's step may change the machine's states.
        if (const StatePtr global = globalState_) global->Execute(*owner_);
        if (const StatePtr current = currentState_) current->Execute(*owner_);
    }

    // The global state's answer when it handles the message, else the current state's; false when
    // neither is set.
    bool HandleMessage(const IRoutedEventArgs& msg) {
        BINGO_MAIN_THREAD_ONLY("StateMachine");
        if (const StatePtr global = globalState_; global && global->OnMessage(*owner_, msg)) return true;
        if (const StatePtr current = currentState_) return current->OnMessage(*owner_, msg);
        return false;
    }

    // Hands the current state back to the factory, records it as the previous state, exits it (it
    // already lies in the factory while its `Exit` runs), then makes `pNewState` current and enters
    // it with `args`. With no current state, the new one is entered without an exit.
    void ChangeState(StatePtr pNewState, const Args& args = {}) {
        BINGO_MAIN_THREAD_ONLY("StateMachine");
        RequireState(pNewState);
        const StatePtr leaving = currentState_;
        Factory::ReturnState(leaving);
        previousState_ = leaving;
        if (leaving) leaving->Exit(*owner_);
        Factory::Withdraw(pNewState);
        currentState_ = pNewState;
        pNewState->target_ = owner_;
        pNewState->Enter(*owner_, args);
    }
    template <class TState>
    void ChangeState(const Args& args = {}) {
        ChangeState(Factory::template CreateState<TState>(), args);
    }
    // The type must be a state type of this owner; otherwise an argument error that changes nothing.
    void ChangeState(std::type_index type, const Args& args = {}) {
        ChangeState(Factory::CreateState(type), args);
    }

    // Re-enters the previous state object, which the factory gives up again.
    void RevertToPreviousState() { ChangeState(previousState_, {}); }

private:
    static void RequireState(const StatePtr& s) {
        if (!s) throw std::invalid_argument("StateMachine: a state is required");
    }
    void Install(StatePtr& slot, StatePtr s) {
        BINGO_MAIN_THREAD_ONLY("StateMachine");
        RequireState(s);
        Factory::Withdraw(s);
        slot = s;
        s->target_ = owner_;
        s->Enter(*owner_, {});
    }

    T* owner_;
    StatePtr currentState_;
    StatePtr previousState_;
    StatePtr globalState_;
};

}  // namespace bingo
