#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "core/TypeName.h"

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
        std::lock_guard lock(State().mutex);
        State().factories.try_emplace(std::move(fullTypeName), std::move(factory));
    }

    static bool Contains(std::string_view fullTypeName) {
        std::lock_guard lock(State().mutex);
        return State().factories.find(fullTypeName) != State().factories.end();
    }

    // A new object of the named type; null when no such type is registered.
    static std::unique_ptr<Base> Create(std::string_view fullTypeName) {
        Factory factory;
        {
            std::lock_guard lock(State().mutex);
            const auto found = State().factories.find(fullTypeName);
            if (found == State().factories.end()) return nullptr;
            factory = found->second;
        }
        return factory();
    }

    static void ResetForTesting() {
        std::lock_guard lock(State().mutex);
        State().factories.clear();
    }

private:
    struct Registry {
        std::mutex mutex;
        std::map<std::string, Factory, std::less<>> factories;
    };
    static Registry& State() {
        static Registry registry;
        return registry;
    }
};

}  // namespace bingo
