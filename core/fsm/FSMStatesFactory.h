#pragma once

#include <algorithm>
#include <concepts>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "core/fsm/State.h"
#include "platform/engine/MainThread.h"

namespace bingo {

// The pool of idle state objects of one owner type T, keyed by each state's exact type, first in
// first out. A state type becomes known to the factory by run-time type once it has been created by
// its static type (or registered). Shared by every machine of owner T. Main thread only.
template <class T>
class FSMStatesFactory final {
public:
    using StatePtr = std::shared_ptr<State<T>>;

    FSMStatesFactory() = delete;

    template <class TState>
    requires std::derived_from<TState, State<T>> && std::default_initializable<TState>
    static void RegisterStateType() {
        Statics().creators.try_emplace(std::type_index(typeid(TState)),
                                       [] { return StatePtr(std::make_shared<TState>()); });
    }

    // The oldest idle TState after its `Reset`, or a new one; marked in use.
    template <class TState>
    requires std::derived_from<TState, State<T>> && std::default_initializable<TState>
    static std::shared_ptr<TState> CreateState() {
        RegisterStateType<TState>();
        return std::static_pointer_cast<TState>(CreateState(std::type_index(typeid(TState))));
    }

    // The same by run-time type; a type that is not a known state type of owner T is an argument error.
    static StatePtr CreateState(std::type_index type) {
        StatePtr state = TakeIdle(type);
        if (state) {
            state->Reset();
        } else {
            const auto creator = Statics().creators.find(type);
            if (creator == Statics().creators.end()) {
                throw std::invalid_argument(
                    std::string("FSMStatesFactory: not a state type of this owner: ") + type.name());
            }
            state = creator->second();
        }
        state->internalCode_ = StateInternalCode::IN_USEING;
        return state;
    }

    static bool IsStateType(std::type_index type) {
        return Statics().creators.contains(type) || Statics().pooled.contains(type);
    }

    // Puts a state back for reuse. None, and a state already returned, are ignored, so that one
    // object never lies in the queue twice.
    static void ReturnState(const StatePtr& state) {
        if (!state || state->internalCode_ == StateInternalCode::NOT_IN_USEING) return;
        Statics().pooled[std::type_index(typeid(*state))].push_back(state);
        state->internalCode_ = StateInternalCode::NOT_IN_USEING;
    }

    // Takes a returned state out of its queue as it is entered again (a machine reverting to it),
    // so that the factory cannot hand it out for a second role.
    static void Withdraw(const StatePtr& state) {
        if (!state || state->internalCode_ != StateInternalCode::NOT_IN_USEING) return;
        const auto queue = Statics().pooled.find(std::type_index(typeid(*state)));
        if (queue != Statics().pooled.end()) std::erase(queue->second, state);
        state->internalCode_ = StateInternalCode::IN_USEING;
    }

    static void Clear() {
        auto& map = Statics().pooled;
        if (map.empty()) return;
        for (auto& [type, queue] : map) queue.clear();
        map.clear();
    }

    // Also forgets the state types learnt so far.
    static void ResetForTesting() {
        Clear();
        Statics().creators.clear();
    }

private:
    struct Pools {
        std::unordered_map<std::type_index, std::deque<StatePtr>> pooled;
        std::unordered_map<std::type_index, std::function<StatePtr()>> creators;
    };
    // Every operation comes through here.
    static Pools& Statics() {
        BINGO_MAIN_THREAD_ONLY("FSMStatesFactory");
        static Pools statics;
        return statics;
    }

    static StatePtr TakeIdle(std::type_index type) {
        const auto queue = Statics().pooled.find(type);
        if (queue == Statics().pooled.end() || queue->second.empty()) return nullptr;
        StatePtr state = std::move(queue->second.front());
        queue->second.pop_front();
        return state;
    }
};

}  // namespace bingo
