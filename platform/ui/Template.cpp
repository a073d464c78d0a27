/*
 * Turns a JSON document into a tree of prepared component builders and replays that tree for each
 * copy. `Load` and `FromText` both end in `Parse`, which collects the paths that components refer
 * to and checks them once the tree is whole. `Instantiate` then works in a fixed order: create
 * objects and components while the root is inactive, run the links, and activate last. Failures to
 * read, check or link come out as `TemplateError`.
 */
#include "platform/ui/Template.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonSyntaxError.h"
#include "platform/engine/JsonText.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// Splits at each '/', keeping empty parts: "a/b" gives "a" and "b", while "a/" gives "a" and "".
// The `<=` lets that last empty part through; as object names are non-empty, it matches no object
// and the path is refused.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::shared_ptr<const Template> Template::Parse(const nlohmann::json& document, std::string name,
                                                const ComponentTypes& types) {
    auto parsed = std::make_shared<Template>(Key{});
    // Set before parsing, because `ParseNode` puts `name_` into its messages.
    parsed->name_ = std::move(name);
    std::vector<std::string> references;
    try {
        parsed->root_ = parsed->ParseNode(JsonReader(document, "template '" + parsed->name_ + "'"), types,
                                          references, {}, 1);
    } catch (const JsonReadError& error) {
        throw TemplateError(error.what());
    }
    // Waits for the whole tree, since a component may refer to an object that comes later in the
    // document.
    CheckReferences(parsed->root_, references, parsed->name_);
    return parsed;
}

std::shared_ptr<const Template> Template::FromText(std::string_view text, std::string name,
                                                   const ComponentTypes& types) {
    nlohmann::json document;
    try {
        document = JsonText::Parse(text, "template '" + name + "'");
    } catch (const JsonSyntaxError& error) {
        throw TemplateError(error.what());
    }
    // `name` is moved only here, as the message prefix above still needs it.
    return Parse(document, std::move(name), types);
}

std::shared_ptr<const Template> Template::Load(const Resources& resources, std::string_view name,
                                               const ComponentTypes& types) {
    std::optional<nlohmann::json> document;
    try {
        document = resources.LoadJson(name);
    } catch (const ResourceError& error) {
        throw TemplateError(error.what());
    }
    // An absent resource comes back as an empty optional, not as a `ResourceError`, so it needs
    // its own error.
    if (!document)
        throw TemplateError("template '" + std::string(name) + "' is not among the built-in resources");
    return Parse(*document, std::string(name), types);
}

Template::Node Template::ParseNode(const JsonReader& reader, const ComponentTypes& types,
                                   std::vector<std::string>& references, const std::string& path,
                                   std::size_t depth) const {
    Node node;
    // The root has depth 1, so exactly `kMaxObjectDepth` levels pass. Checking before the children
    // are visited bounds the recursion.
    if (depth > kMaxObjectDepth)
        reader.Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    node.name = reader.Require<std::string>("name");
    // Paths are split at '/', so a name holding one could not be reached by any reference.
    if (node.name.empty() || node.name.find('/') != std::string::npos) {
        reader.Fail("an object's name must be non-empty and hold no '/'");
    }
    const std::string nodePath = path.empty() ? node.name : path + "/" + node.name;
    const std::string where = "template '" + name_ + "' object '" + nodePath + "'";
    node.active = reader.Get<bool>("active", true);

    // The rectangle is prepared first and for every object, with or without a "rect", so that
    // `Build` adds it before the listed components.
    const ComponentTypes::Prepare* rectKind = types.Find("RectTransform");
    if (rectKind == nullptr) reader.Fail("the component types lack RectTransform");
    const nlohmann::json noRect = nlohmann::json::object();
    const nlohmann::json* rect = reader.Find("rect");
    const JsonReader rectReader(rect != nullptr ? *rect : noRect, where + " rect");
    node.components.push_back((*rectKind)(rectReader, references));
    rectReader.RejectUnknownKeys();

    const nlohmann::json* components = reader.Find("components");
    if (components != nullptr && !components->is_array()) reader.Fail("'components' must be a list");
    for (std::size_t i = 0; components != nullptr && i < components->size(); ++i) {
        // Read through a reader of its own, so that the one below can name the type in its
        // messages.
        const auto type = JsonReader((*components)[i], where + " component " + std::to_string(i))
                              .Require<std::string>("type");
        const JsonReader properties((*components)[i], where + " " + type);
        // The result is not needed: the lookup makes "type" a known key, which `RejectUnknownKeys`
        // would otherwise refuse.
        properties.Find("type");
        const ComponentTypes::Prepare* kind = types.Find(type);
        if (kind == nullptr) properties.Fail("unknown component type");
        node.components.push_back((*kind)(properties, references));
        properties.RejectUnknownKeys();
    }
    const nlohmann::json* children = reader.Find("children");
    if (children != nullptr && !children->is_array()) reader.Fail("'children' must be a list");
    for (std::size_t i = 0; children != nullptr && i < children->size(); ++i) {
        node.children.push_back(ParseNode(JsonReader((*children)[i], where + " child " + std::to_string(i)),
                                          types, references, nodePath, depth + 1));
    }
    reader.RejectUnknownKeys();
    return node;
}

void Template::CheckReferences(const Node& root, const std::vector<std::string>& references,
                               const std::string& name) {
    for (const std::string& path : references) {
        // The empty path is the root, which exists in every template.
        if (path.empty()) continue;
        const Node* node = &root;
        // The search starts among the root's children, so a path leaves out the root's own name:
        // "root/nodeBtn" looks for a child "root" and then for "nodeBtn" below it. Among siblings
        // of the same name the first one is taken.
        for (const std::string& part : SplitPath(path)) {
            const auto found = std::find_if(node->children.begin(), node->children.end(),
                                            [&part](const Node& child) { return child.name == part; });
            if (found == node->children.end()) {
                throw TemplateError("template '" + name + "': the path '" + path + "' names no object");
            }
            node = &*found;
        }
    }
}

void Template::Build(GameObject& object, const Node& node, std::vector<ComponentTypes::Link>& links) {
    for (const ComponentTypes::Build& build : node.components) {
        // A builder may return an empty link when it has nothing to resolve. The others are
        // gathered in build order, an object's own components before those of its children.
        if (ComponentTypes::Link link = build(object)) links.push_back(std::move(link));
    }
    for (const Node& childNode : node.children) {
        GameObject& child = object.GetEngine().CreateObject(childNode.name, &object);
        child.SetActive(childNode.active);
        Build(child, childNode, links);
    }
}

GameObject& Template::Instantiate(GameObject* parent) const {
    Engine& engine = parent != nullptr ? parent->GetEngine() : Engine::Current();
    GameObject& root = engine.CreateObject(root_.name + std::string(kCloneSuffix));
    root.SetActive(false);  // no notification until the copy is complete
    try {
        // Done after the root is made inactive, so that joining an active parent does not wake a
        // half-built copy. Inside the `try`, so that a failure here also removes the copy.
        if (parent != nullptr) root.SetParent(parent);
        std::vector<ComponentTypes::Link> links;
        Build(root, root_, links);
        const TemplateInstance instance(root);
        // Runs after the whole tree is built, so a link can reach objects created after its own
        // component.
        for (const ComponentTypes::Link& link : links) link(instance);
    } catch (const std::exception& error) {
        // The partial copy goes before the error leaves, so a failed call adds nothing to the
        // scene.
        engine.DestroyImmediate(root);
        throw TemplateError("template '" + name_ + "' cannot be instantiated: " + error.what());
    }
    // A template whose root is inactive yields a finished copy that stays inactive until someone
    // activates it.
    root.SetActive(root_.active);
    return root;
}

}  // namespace engine::ui
