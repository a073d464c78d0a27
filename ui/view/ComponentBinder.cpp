/*
 * Resolves a view's binding table against its object hierarchy. The objects are first indexed by
 * name, so each declaration can be matched by path or by name without walking the tree again. Each
 * result is then stored through the binding's own setter, and button commands are collected on the
 * way.
 */
#include "ui/view/ComponentBinder.h"

#include "platform/ui/Hierarchy.h"
#include "ui/view/ViewBase.h"

namespace bingo {

int ComponentBinder::BindingComponent(ViewBase& binder, engine::GameObject& transform,
                                      ButtonCommands* dicBtnEvent) {
    ComponentDict all;
    CollectAllComponent(transform, all);
    const std::vector<Binding> bindings = binder.Bindings();
    for (const Binding& binding : bindings) {
        engine::Object* found =
            FindMatchComponent(transform, binding.attribute.mPath, binding.attribute.mParent, binding, all);
        // Null is assigned too, so binding again clears a member whose object is gone.
        binding.assign(binder, found);
        if (dicBtnEvent == nullptr || !binding.command) continue;
        // A missing object or another kind of component casts to null and records no command.
        if (const auto* button = dynamic_cast<const engine::ui::Button*>(found)) {
            (*dicBtnEvent)[button] = binding.command->CMDType;
        }
    }
    return static_cast<int>(bindings.size());
}

void ComponentBinder::CollectAllComponent(engine::GameObject& transform, ComponentDict& allComponentDict) {
    for (engine::GameObject* object : engine::ui::Hierarchy::DepthFirst(transform, true)) {
        allComponentDict[object->Name()].push_back(object);
    }
}

engine::Object* ComponentBinder::FindMatchComponent(engine::GameObject& transform, std::string_view path,
                                                    std::string_view parentName, const Binding& kind,
                                                    const ComponentDict& componentDict) {
    // A child found by path settles the match even if it lacks the component; no search by name
    // follows.
    if (engine::GameObject* byPosition = transform.FindChild(path);
        byPosition != nullptr && parentName.empty()) {
        return GetComponent(*byPosition, kind);
    }
    // The index holds plain object names, so a path with a slash is not looked up there.
    if (path.find('/') != std::string_view::npos) return nullptr;
    const auto named = componentDict.find(std::string(path));
    if (named == componentDict.end() || named->second.empty()) return nullptr;
    if (parentName.empty()) {
        engine::Object* found = GetComponent(*named->second.front(), kind);
        if (found == nullptr && path == transform.Name()) found = GetComponent(transform, kind);
        return found;
    }
    // The first object under a parent of that name decides, even when it lacks the component.
    for (engine::GameObject* object : named->second) {
        if (object->Parent() != nullptr && object->Parent()->Name() == parentName)
            return GetComponent(*object, kind);
    }
    return nullptr;
}

}  // namespace bingo
