#pragma once

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/ui/TemplateError.h"

namespace bingo {

// The children that a screen cannot work without. A missing one is an `engine::ui::TemplateError`
// naming the object and the path, so that a broken template fails where it is opened.
class RequiredChild {
public:
    static engine::GameObject& Find(const engine::GameObject& parent, std::string_view path) {
        engine::GameObject* child = parent.FindChild(path);
        if (child == nullptr) Fail(parent, path, "");
        return *child;
    }
    // The component of kind T on the child at `path`; `kind` names it in the error ("image").
    template <class T>
    static T& Component(const engine::GameObject& parent, std::string_view path, std::string_view kind) {
        T* component = Find(parent, path).GetComponent<T>();
        if (component == nullptr) Fail(parent, path, kind);
        return *component;
    }

    // The component of kind T on `object` itself.
    template <class T>
    static T& Own(const engine::GameObject& object, std::string_view kind) {
        T* component = object.GetComponent<T>();
        if (component == nullptr) {
            throw engine::ui::TemplateError("'" + object.Name() + "' lacks its " + std::string(kind));
        }
        return *component;
    }

private:
    [[noreturn]] static void Fail(const engine::GameObject& parent, std::string_view path,
                                  std::string_view kind) {
        std::string what = "'" + parent.Name() + "' lacks ";
        what += kind.empty() ? "the child '" + std::string(path) + "'"
                             : "the " + std::string(kind) + " of '" + std::string(path) + "'";
        throw engine::ui::TemplateError(what);
    }
};

}  // namespace bingo
