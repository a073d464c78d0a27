#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "ui/view/BtnCMDEventAttribute.h"
#include "ui/view/ComponentBinderAttribute.h"

namespace bingo {

class ViewBase;

// Binds a view's declared members to the objects of its hierarchy. A view class declares its
// members as a table (`ViewBase::Bindings`, its bases' entries first); a member of the scene-object
// kind (`engine::Weak<engine::GameObject>`) receives the found object, a member of a component kind
// (`engine::Weak<C>`) the first component of that kind on it.
class ComponentBinder {
public:
    // One declared member.
    struct Binding {
        std::string member;  // its name, for diagnostics
        ComponentBinderAttribute attribute;
        std::optional<BtnCMDEventAttribute> command;
        // The member's kind on an object: the object itself or its first component of the kind, or null.
        std::function<engine::Object*(engine::GameObject&)> match;
        std::function<void(ViewBase&, engine::Object*)> assign;
    };

    using ComponentDict = std::unordered_map<std::string, std::vector<engine::GameObject*>>;
    using ButtonCommands = std::map<const engine::ui::Button*, std::string>;

    // A table entry for `Member`, a pointer to an `engine::Weak<T>` member of a view class.
    template <auto Member>
    static Binding Bind(std::string member, ComponentBinderAttribute attribute,
                        std::optional<BtnCMDEventAttribute> command = std::nullopt) {
        using Traits = MemberTraits<decltype(Member)>;
        using View = typename Traits::View;
        using Target = typename Traits::Target;
        Binding binding;
        binding.member = std::move(member);
        binding.attribute = std::move(attribute);
        binding.command = std::move(command);
        binding.match = [](engine::GameObject& object) -> engine::Object* {
            if constexpr (std::is_same_v<Target, engine::GameObject>) {
                return &object;
            } else {
                return object.GetComponent<Target>();
            }
        };
        binding.assign = [](ViewBase& view, engine::Object* found) {
            static_cast<View&>(view).*Member = static_cast<Target*>(found);
        };
        return binding;
    }

    // Binds every declared member of `binder` against the hierarchy under `transform` (a missing
    // object leaves its member null); returns the number of declared members. With `dicBtnEvent`,
    // each bound button whose member names a command gets an entry.
    static int BindingComponent(ViewBase& binder, engine::GameObject& transform, ButtonCommands* dicBtnEvent);
    // Every object under `transform`, the root and inactive ones included, by name, each list in
    // hierarchy order.
    static void CollectAllComponent(engine::GameObject& transform, ComponentDict& allComponentDict);
    // The match for one declaration: by position for a path of direct children, otherwise by name
    // anywhere below (the root included), disambiguated by the parent's name when one is given.
    static engine::Object* FindMatchComponent(engine::GameObject& transform, std::string_view path,
                                              std::string_view parentName, const Binding& kind,
                                              const ComponentDict& componentDict);
    static engine::Object* GetComponent(engine::GameObject& object, const Binding& kind) {
        return kind.match(object);
    }

private:
    template <class M>
    struct MemberTraits;
    template <class V, class T>
    struct MemberTraits<engine::Weak<T> V::*> {
        using View = V;
        using Target = T;
    };
};

}  // namespace bingo
