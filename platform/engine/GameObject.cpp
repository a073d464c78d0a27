/*
 * Keeps the scene tree consistent: an object's parent link and its parent's child list change
 * together, while activity in the hierarchy is worked out by walking up the parents. The engine is
 * told when a move or a flag change alters that activity, and when a component joins an active
 * object.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace engine {

void GameObject::SetParent(GameObject* parent) {
    // The walk starts at the new parent itself, so an object cannot become its own parent either.
    // It runs before anything changes, so a throw leaves the tree as it was.
    for (GameObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == this) throw std::invalid_argument("an object cannot become its own descendant");
    }
    if (parent == parent_) return;
    // Activity is compared before and after the move: going from an active parent to an inactive
    // one sends one notification, going between two active parents sends none.
    const bool wasActive = ActiveInHierarchy();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    const bool isActive = ActiveInHierarchy();
    if (wasActive != isActive) engine_->ActivityChanged(*this, isActive);
}

std::size_t GameObject::SiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The object is already out of the list, so the index counts the remaining siblings and is
    // capped at the end. In {A, B, C}, moving A to 1 gives {B, A, C}, and moving it to 9 gives {B,
    // C, A}.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        // For "a/b" the segments end at 1 and then, with no slash left, at 3; start becomes 4 and
        // the loop stops. An empty path still yields one empty segment, which matches only a child
        // with an empty name.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        const auto& children = node->children_;
        const auto found = std::find_if(children.begin(), children.end(), [segment](const GameObject* child) {
            return child->name_ == segment;
        });
        if (found == children.end()) return nullptr;
        node = *found;
        start = end + 1;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const { return parent_ == nullptr ? name_ : parent_->Path() + "/" + name_; }

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* node = this; node != nullptr; node = node->parent_) {
        if (!node->activeSelf_) return false;
    }
    return !IsDestroyed();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = parent_ == nullptr || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    if (!parentActive) return;  // the hierarchy's activity does not change
    engine_->ActivityChanged(*this, active);
}

void GameObject::KeepAcrossLoads() {
    GameObject* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    // The flag is stored on the root alone, so an object later moved under another root follows
    // that root's flag.
    root->keptAcrossLoads_ = true;
}

bool GameObject::IsKeptAcrossLoads() const {
    const GameObject* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    return root->keptAcrossLoads_;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    if (IsDestroyed()) throw std::logic_error("cannot add a component to a destroyed object '" + name_ + "'");
    // Held here through the notifications below, which may destroy the component at once.
    const std::shared_ptr<Component> held = std::move(component);
    held->object_ = this;
    components_.push_back(held);
    engine_->Register(*held);
    if (ActiveInHierarchy()) engine_->NotifyActivation(*held, true);
}

}  // namespace engine
