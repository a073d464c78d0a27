#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/JsonReader.h"
#include "platform/ui/ComponentTypes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SelectableProperties.h"
#include "platform/ui/TemplateInstance.h"
#include "platform/ui/UiJsonValues.h"

namespace engine::ui {

// A template component kind written as its table of property bindings, in the order they are set:
//
//   ComponentKind<Canvas>()
//       .Value("sortingOrder", &Canvas::sortingOrder, 0)
//       .Enum("renderMode", &Canvas::renderMode, Canvas::RenderMode::ScreenSpaceOverlay, {...})
//       .Prepare();
//
// Every binding reads its key once, when the template is parsed (so a bad value fails then), and
// sets what it read on each new component before the component's creation notification. A binding
// that names another object of the template is linked once the whole copy exists. Keys are kept as
// views: pass literals.
template <class T>
class ComponentKind {
public:
    struct Bound {
        std::function<void(T&)> apply;
        std::function<void(T&, const TemplateInstance&)> link;
    };
    using Binding = std::function<Bound(const JsonReader&, std::vector<std::string>& references)>;

    // `getOrAdd` reuses a component the object already has (every object has a RectTransform).
    explicit ComponentKind(bool getOrAdd = false) : getOrAdd_(getOrAdd) {}

    // A member read as a plain JSON value, a vector, a position or a colour.
    template <class Owner, class V>
    ComponentKind& Value(std::string_view key, V Owner::*member, std::type_identity_t<V> fallback) {
        return Add([key, member, fallback](const JsonReader& p, std::vector<std::string>&) -> Bound {
            const V value = Read(p, key, fallback);
            return {[member, value](T& component) { component.*member = value; }, {}};
        });
    }

    // A value handed to a setter.
    template <class Owner, class V>
    ComponentKind& Call(std::string_view key, void (Owner::*set)(V), std::decay_t<V> fallback) {
        return Add([key, set, fallback](const JsonReader& p, std::vector<std::string>&) -> Bound {
            const std::decay_t<V> value = Read(p, key, fallback);
            return {[set, value](T& component) { (component.*set)(value); }, {}};
        });
    }

    // A member holding an enumeration, written as its member's name.
    template <class Owner, class E>
    ComponentKind& Enum(std::string_view key, E Owner::*member, std::type_identity_t<E> fallback,
                        std::vector<std::pair<std::string_view, E>> names) {
        return Add([key, member, fallback, names = std::move(names)](const JsonReader& p,
                                                                     std::vector<std::string>&) -> Bound {
            const E value = UiJsonValues::ReadEnum(p, key, fallback, names);
            return {[member, value](T& component) { component.*member = value; }, {}};
        });
    }

    // The path of another object whose component `C` is handed to `set` once the copy exists;
    // nothing is set when the key is absent.
    template <class C, class Owner>
    ComponentKind& Reference(std::string_view key, void (Owner::*set)(C*)) {
        return Add([key, set](const JsonReader& p, std::vector<std::string>& references) -> Bound {
            if (!p.Has(key)) return {};
            const std::string path = UiJsonValues::ReadObjectPath(p, key, references);
            return {{}, [key, set, path](T& component, const TemplateInstance& instance) {
                        (component.*set)(&instance.FindComponent<C>(path, key));
                    }};
        });
    }

    // A graphic's "color" and "raycastTarget".
    ComponentKind& GraphicValues() {
        return Value("color", &Graphic::color, Color::White())
            .Value("raycastTarget", &Graphic::raycastTarget, true);
    }

    // What every selectable reads (`SelectableProperties`).
    ComponentKind& SelectableValues() {
        return Add([](const JsonReader& p, std::vector<std::string>& references) -> Bound {
            const SelectableProperties selectable = SelectableProperties::Read(p, references);
            return {[selectable](T& component) { selectable.Apply(component); },
                    [selectable](T& component, const TemplateInstance& instance) {
                        selectable.Link(component, instance);
                    }};
        });
    }

    // A binding of the kind's own.
    ComponentKind& Add(Binding binding) {
        bindings_.push_back(std::move(binding));
        return *this;
    }

    ComponentTypes::Prepare Prepare() const {
        return [bindings = bindings_, getOrAdd = getOrAdd_](
                   const JsonReader& p, std::vector<std::string>& references) -> ComponentTypes::Build {
            std::vector<Bound> bound;
            bound.reserve(bindings.size());
            for (const Binding& binding : bindings) bound.push_back(binding(p, references));
            return [bound, getOrAdd](GameObject& object) -> ComponentTypes::Link {
                T& component = getOrAdd ? object.GetOrAddComponent<T>() : object.AddComponent<T>();
                bool links = false;
                for (const Bound& each : bound) {
                    if (each.apply) each.apply(component);
                    links = links || static_cast<bool>(each.link);
                }
                if (!links) return {};
                return [&component, bound](const TemplateInstance& instance) {
                    for (const Bound& each : bound) {
                        if (each.link) each.link(component, instance);
                    }
                };
            };
        };
    }

private:
    template <class V>
    static V Read(const JsonReader& p, std::string_view key, V fallback) {
        if constexpr (std::is_same_v<V, Vector2>) {
            return UiJsonValues::ReadVector2(p, key, fallback);
        } else if constexpr (std::is_same_v<V, Vector3>) {
            return UiJsonValues::ReadVector3(p, key, fallback);
        } else if constexpr (std::is_same_v<V, Color>) {
            return UiJsonValues::ReadColor(p, key, fallback);
        } else {
            return p.Get<V>(key, fallback);
        }
    }

    std::vector<Binding> bindings_;
    bool getOrAdd_;
};

}  // namespace engine::ui
