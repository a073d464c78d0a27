#pragma once

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/ui/TemplateError.h"

namespace engine::ui {

// A copy of a template while it is being made: components find the objects they refer to by their
// path from the copy's root ("root/nodeBtn/btn1"; the empty path is the root itself).
class TemplateInstance {
public:
    explicit TemplateInstance(GameObject& root) : root_(&root) {}

    GameObject& Root() const { return *root_; }
    GameObject& Find(std::string_view path) const;
    // The first component of kind T on the object at `path`.
    template <class T>
    T& FindComponent(std::string_view path, std::string_view role) const {
        T* component = Find(path).GetComponent<T>();
        if (component == nullptr) {
            throw TemplateError("template object '" + std::string(path) + "' lacks the component that " +
                                std::string(role) + " refers to");
        }
        return *component;
    }

private:
    GameObject* root_;
};

}  // namespace engine::ui
