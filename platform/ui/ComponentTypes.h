#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/JsonReader.h"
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

  private:
    std::map<std::string, Prepare, std::less<>> kinds_;
};

}  // namespace engine::ui
