#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/JsonParseGuard.h"
#include "platform/engine/Resources.h"
#include "platform/ui/ComponentTypes.h"
#include "platform/ui/TemplateError.h"

namespace engine::ui {

// A tree of UI objects described in JSON, checked once and copied any number of times:
//
//   {"name": "window_quit", "active": true, "rect": {"size": [800, 600]},
//    "components": [{"type": "Canvas", "sortingOrder": 15}, {"type": "GraphicRaycaster"}],
//    "children": [{"name": "root", "children": [...]}]}
//
// Every object has a name (no "/"), an active flag (default true), its rectangle ("rect", the
// RectTransform properties) and components of the kinds the template's `ComponentTypes` know,
// each with its properties. A copy is made inactive, configured and linked, and then takes the
// template's active flag, so that the components' creation notifications see every property.
class Template {
    struct Key {  // only `Parse` makes templates
        explicit Key() = default;
    };

public:
    explicit Template(Key /*key*/) {}

    // An object and its "children" list take two JSON levels each.
    static constexpr std::size_t kMaxObjectDepth = kMaxJsonDepth / 2;

    // Throws `TemplateError` for a malformed document, naming where; objects nest at most
    // `kMaxObjectDepth` deep.
    static std::shared_ptr<const Template> Parse(const nlohmann::json& document, std::string name,
                                                 const ComponentTypes& types = ComponentTypes::Builtin());
    // The same from JSON text, e.g. an asset of a resource package; text that is not JSON is a
    // `TemplateError` too.
    static std::shared_ptr<const Template> FromText(std::string_view text, std::string name,
                                                    const ComponentTypes& types = ComponentTypes::Builtin());
    // A template among the built-in resources (a ".json" file); a missing one is a `TemplateError`.
    static std::shared_ptr<const Template> Load(const Resources& resources, std::string_view name,
                                                const ComponentTypes& types = ComponentTypes::Builtin());

    const std::string& Name() const { return name_; }
    const std::string& RootName() const { return root_.name; }

    // A copy under `parent` (null: at the top of the scene), its root named after the template's
    // root with "(Clone)" appended, as the engine names copies.
    GameObject& Instantiate(GameObject* parent) const;

private:
    struct Node {
        std::string name;
        bool active = true;
        std::vector<ComponentTypes::Build> components;
        std::vector<Node> children;
    };

    Node ParseNode(const JsonReader& reader, const ComponentTypes& types,
                   std::vector<std::string>& references, const std::string& path, std::size_t depth) const;
    static void CheckReferences(const Node& root, const std::vector<std::string>& references,
                                const std::string& name);
    static void Build(GameObject& object, const Node& node, std::vector<ComponentTypes::Link>& links);

    std::string name_;
    Node root_;
};

}  // namespace engine::ui
