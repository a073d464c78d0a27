#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/TypeName.h"
#include "platform/engine/Mutex.h"

namespace bingo {

// Where a Part creates an object from a type named in data (a game-entry type set on a scene
// component, a filter named in a build configuration), the type is looked up here: only types that
// were registered, by their full dotted name, can be created, so the registry is the allow-list.
template <class Base>
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    template <class T>
    requires std::derived_from<T, Base> && FullyNamedType<T> && std::default_initializable<T>
    static void Register() {
        Register(std::string(T::kFullTypeName), [] { return std::unique_ptr<Base>(std::make_unique<T>()); });
    }
    // A name registered again keeps its first factory.
    static void Register(std::string fullTypeName, Factory factory) {
        Registry& state = State();
        engine::MutexLock lock(state.mutex);
        state.factories.try_emplace(std::move(fullTypeName), std::move(factory));
    }

    static bool Contains(std::string_view fullTypeName) {
        Registry& state = State();
        engine::MutexLock lock(state.mutex);
        return state.factories.find(fullTypeName) != state.factories.end();
    }

    // A new object of the named type; null when no such type is registered.
    static std::unique_ptr<Base> Create(std::string_view fullTypeName) {
        Factory factory;
        {
            Registry& state = State();
            engine::MutexLock lock(state.mutex);
            const auto found = state.factories.find(fullTypeName);
            if (found == state.factories.end()) return nullptr;
            factory = found->second;
        }
        return factory();
    }

    static void ResetForTesting() {
        Registry& state = State();
        engine::MutexLock lock(state.mutex);
        state.factories.clear();
    }

private:
    struct Registry {
        engine::Mutex mutex;
        std::map<std::string, Factory, std::less<>> factories BINGO_GUARDED_BY(mutex);
    };
    static Registry& State() {
        static Registry registry;
        return registry;
    }
};

}  // namespace bingo
