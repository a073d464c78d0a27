#pragma once

#include "core/fsm/IRoutedEventArgs.h"

namespace bingo {

template <class T>
class StateMachine;

// `IFSMOwner<>` marks a type that may own a state machine; `IFSMOwner<T>` is the full contract of
// an owner T.
template <class T = void>
class IFSMOwner;

template <>
class IFSMOwner<void> {
public:
    virtual ~IFSMOwner() = default;
};

template <class T>
class IFSMOwner : public IFSMOwner<void> {
public:
    virtual StateMachine<T>& FSM() = 0;
    virtual void InitializeFSM() = 0;
    virtual void Update() = 0;
    virtual bool HandleMessage(const IRoutedEventArgs& msg) = 0;
};

}  // namespace bingo
