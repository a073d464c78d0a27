#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {

class Engine;

// A named node of the scene with a parent, children, an active flag and components.
// Created and destroyed through the `Engine`.
class GameObject final : public Object {
public:
    struct Key {  // only the engine creates objects
    private:
        friend class Engine;
        Key() = default;
    };
    GameObject(Key, Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

    Engine& GetEngine() const { return *engine_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    GameObject* Parent() const { return parent_; }
    // Moves the object under `parent` (null: to the top level), at the end of its children.
    void SetParent(GameObject* parent);
    std::span<GameObject* const> Children() const { return children_; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A child by relative path ("root/btnLocal"), active or not; null when a segment is missing.
    GameObject* FindChild(std::string_view path) const;
    // "Parent/Child" from the top level down to this object.
    std::string Path() const;

    // The rendering layer (see `Layers`); new objects are on layer 0.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Kept when a scene is loaded; applies to the object's top-level ancestor, like the engine.
    void KeepAcrossLoads();
    bool IsKeptAcrossLoads() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get());
                typed != nullptr && !component->IsDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get());
                typed != nullptr && !component->IsDestroyed()) {
                found.push_back(typed);
            }
        }
        return found;
    }
    template <class T>
    T& GetOrAddComponent() {
        if (T* existing = GetComponent<T>()) return *existing;
        return AddComponent<T>();
    }
    // Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

private:
    friend class Engine;
    void Attach(std::shared_ptr<Component> component);

    Engine* engine_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool keptAcrossLoads_ = false;
};

}  // namespace engine
