#pragma once

#include <any>
#include <vector>

#include "core/fsm/IRoutedEventArgs.h"
#include "core/fsm/StateInternalCode.h"

namespace bingo {

template <class T>
class StateMachine;
template <class T>
class FSMStatesFactory;

// One state of a machine whose owner is T. State objects are pooled by `FSMStatesFactory<T>`: a state
// that is left goes back to the factory, and the next request for its type reuses it after `Reset`,
// where a state clears its own fields.
template <class T>
class State {
public:
    virtual ~State() = default;

    StateInternalCode internalCode() const { return internalCode_; }
    // The owner of the machine the state was last put into; null before that.
    T* Target() const { return target_; }

    virtual void Enter(T& /*entity*/, const std::vector<std::any>& /*args*/) {}
    virtual void Execute(T& /*entity*/) {}
    virtual void Exit(T& /*entity*/) {}
    // True when the message was handled.
    virtual bool OnMessage(T& /*entity*/, const IRoutedEventArgs& /*eventArgs*/) { return false; }
    virtual void Reset() {}

private:
    friend class StateMachine<T>;
    friend class FSMStatesFactory<T>;
    StateInternalCode internalCode_ = StateInternalCode::UN_KNOW;
    T* target_ = nullptr;
};

}  // namespace bingo
