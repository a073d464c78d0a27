#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/JsonReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonProperties.h"
#include "platform/ui/TemplateInstance.h"

namespace engine::ui {

// The component kinds that templates may name, each with the reader of its properties. Reading a
// component's properties happens once, when the template is parsed (so a bad template fails then);
// the result adds the configured component to each copy and, once all of the copy's objects exist,
// links it to the objects it refers to.
class ComponentTypes {
public:
    using Link = std::function<void(const TemplateInstance&)>;
    // Adds the component to an object; returns its link step (empty when it refers to nothing).
    using Build = std::function<Link(GameObject&)>;
    // Reads the properties; records in `references` every object path the component refers to.
    using Prepare = std::function<Build(const JsonReader& properties, std::vector<std::string>& references)>;

    // The toolkit's own kinds: RectTransform (every template object has one, from its "rect"),
    // Canvas, CanvasScaler, GraphicRaycaster, Camera, Image, Text, Button, Toggle, ToggleGroup,
    // InputField, Animator, EventTrigger, EventSystem, VerticalLayoutGroup, Collider.
    static const ComponentTypes& Builtin();

    // Adds a kind, or replaces the one of that name.
    void Register(std::string name, Prepare prepare);
    const Prepare* Find(std::string_view name) const;

    // A kind without properties.
    template <class T>
    static Prepare Plain() {
        return [](const JsonReader&, std::vector<std::string>&) -> Build {
            return [](GameObject& object) -> Link {
                object.AddComponent<T>();
                return {};
            };
        };
    }

    // A kind for `Button` or a subclass of it: the button's properties (`ButtonProperties`), then
    // the subclass's own, which `readOwn` reads and returns as the step that sets them on each new
    // component (before its creation notification, after the button's properties).
    template <class T = Button>
    static Prepare ButtonKind(std::function<std::function<void(T&)>(const JsonReader&)> readOwn = {}) {
        return [readOwn](const JsonReader& properties, std::vector<std::string>& references) -> Build {
            const ButtonProperties button = ButtonProperties::Read(properties, references);
            const std::function<void(T&)> own = readOwn ? readOwn(properties) : std::function<void(T&)>();
            return [button, own](GameObject& object) -> Link {
                T& added = object.AddComponent<T>();
                button.Apply(added);
                if (own) own(added);
                return [&added, button](const TemplateInstance& instance) { button.Link(added, instance); };
            };
        };
    }

private:
    std::map<std::string, Prepare, std::less<>> kinds_;
};

}  // namespace engine::ui
