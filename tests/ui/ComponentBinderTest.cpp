/*
 * Checks how declared bindings find their targets in a tree of game objects. A test parses a JSON
 * tree into live objects, hands a view one or more declarations, and compares where the bound
 * member's object lies with the expected path. Declare builds a declaration and Bound turns the
 * result back into a path, so a failed expectation shows which object was picked. The first two
 * tests let Create do the binding, while the last calls BindingComponent itself to see its count
 * and its map of button commands.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "tests/ui/BoardFixture.h"
#include "ui/view/ComponentBinder.h"
#include "ui/view/ViewBase.h"

namespace {

using bingo::ComponentBinder;
using bingo::testing::BoardFixture;

// A view whose declarations each test writes.
class TestView final : public bingo::ViewBase {
public:
    // The base is built before declared_, so Bindings() has nothing to return until construction
    // is finished; binding has to come after the constructor.
    TestView(engine::GameObject& root, std::vector<ComponentBinder::Binding> declared)
        : ViewBase(root), declared_(std::move(declared)) {}
    std::vector<ComponentBinder::Binding> Bindings() const override { return declared_; }

    // A declaration fills one of these four and leaves the others empty, and Bound reports an
    // empty one as "-".
    engine::Weak<engine::GameObject> object;
    engine::Weak<engine::ui::Button> button;
    engine::Weak<engine::ui::Text> text;
    engine::Weak<engine::ui::Image> image;

private:
    std::vector<ComponentBinder::Binding> declared_;
};

enum class Kind { Object, Button, Text, Image };

// An empty parent sets no condition on the parent's name. The member pointer is a template
// argument, fixed at compile time, which is why the kind is chosen by a switch and not passed
// through.
ComponentBinder::Binding Declare(Kind kind, std::string path, std::string parent = {}) {
    bingo::ComponentBinderAttribute attribute{std::move(path), std::move(parent)};
    switch (kind) {
        case Kind::Object:
            return ComponentBinder::Bind<&TestView::object>("object", attribute);
        case Kind::Button:
            // Only this kind carries a command, so a map of button commands gets entries from
            // Kind::Button declarations alone.
            return ComponentBinder::Bind<&TestView::button>("button", attribute,
                                                            bingo::BtnCMDEventAttribute{"CmdClose"});
        case Kind::Text:
            return ComponentBinder::Bind<&TestView::text>("text", attribute);
        default:
            return ComponentBinder::Bind<&TestView::image>("image", attribute);
    }
}

// Where the bound member's object lies, from the root ("-" for nothing bound).
std::string Bound(const TestView& view, Kind kind, const engine::GameObject& root) {
    // Stays null when the member asked for was not bound. Asking for another kind than the one
    // declared gives the same result.
    const engine::GameObject* object = nullptr;
    switch (kind) {
        case Kind::Object:
            object = view.object.Get();
            break;
        case Kind::Button:
            object = view.button ? &view.button->GetGameObject() : nullptr;
            break;
        case Kind::Text:
            object = view.text ? &view.text->GetGameObject() : nullptr;
            break;
        case Kind::Image:
            object = view.image ? &view.image->GetGameObject() : nullptr;
            break;
    }
    if (object == nullptr) return "-";
    std::string path;
    // Climbs from the object to the root and puts each name in front: for "btn" under "a" the path
    // grows from "btn" to "a/btn". The object must lie under the given root, because the loop ends
    // only there.
    for (const engine::GameObject* node = object; node != &root; node = node->Parent()) {
        path = node->Name() + (path.empty() ? "" : "/" + path);
    }
    // An empty path means the loop never ran, so the root itself was bound; that must not look
    // like the "-" of an unbound member.
    return path.empty() ? "(root)" : path;
}

class ComponentBinderTest : public BoardFixture {
protected:
    // The parsed template is held here by a temporary alone, so the returned tree has to live on
    // without it. Malformed JSON throws in parse and fails the test.
    engine::GameObject& Tree(const std::string& json) {
        return engine::ui::Template::Parse(nlohmann::json::parse(json), "tree")->Instantiate(&UIRoot());
    }
};

TEST_F(ComponentBinderTest, PathsResolveByPositionThenByNameAndParentName) {
    auto& root = Tree(R"({"name": "view_test", "components": [{"type": "Image"}], "children": [
        {"name": "a", "children": [{"name": "btn", "components": [{"type": "Image"}, {"type": "Button"}]}]},
        {"name": "nodeBtn", "children": [{"name": "btn", "components": [{"type": "Image"}, {"type": "Button"}]}]},
        {"name": "hidden", "active": false, "children": [{"name": "deep", "components": [{"type": "Text"}]}]},
        {"name": "title", "children": [{"name": "tmpTitle", "components": [{"type": "Text"}]}]}]})");
    root.SetName("view_test");  // bare names are compared with the root's own name
    struct Case {
        Kind kind;
        const char* path;
        const char* parent;
        const char* bound;
    };
    // Two objects are named "btn", under "a" and under "nodeBtn", so a bare name is ambiguous and
    // the parent name decides. With "elsewhere" neither parent matches, and the result is nothing
    // rather than the first "btn".
    const Case cases[] = {
        {Kind::Button, "btn", "", "a/btn"},               // the first in hierarchy order
        {Kind::Button, "btn", "nodeBtn", "nodeBtn/btn"},  // the one whose parent bears the name
        {Kind::Button, "btn", "elsewhere", "-"},
        {Kind::Text, "deep", "", "hidden/deep"},  // inactive objects count
        {Kind::Text, "title/tmpTitle", "", "title/tmpTitle"},
        {Kind::Text, "title/missing", "", "-"},
        {Kind::Button, "a/btn", "nodeBtn", "-"},  // a path is never looked up by name
        {Kind::Text, "missing", "", "-"},
        {Kind::Text, "btn", "", "-"},              // the first "btn" has no text
        {Kind::Image, "view_test", "", "(root)"},  // the root itself
        {Kind::Object, "a", "", "a"},              // the object, not a component
        {Kind::Object, "tmpTitle", "", "title/tmpTitle"},
    };
    for (const Case& c : cases) {
        // A fresh view for each case keeps a member bound by an earlier case from hiding a failed
        // lookup.
        auto view = bingo::ViewBase::Create<TestView>(root, std::vector{Declare(c.kind, c.path, c.parent)});
        EXPECT_EQ(Bound(*view, c.kind, root), c.bound) << c.path << " / " << c.parent;
    }
}

TEST_F(ComponentBinderTest, ADirectChildIsTakenByPositionUnlessAParentNameIsGiven) {
    // One "btn" is a direct child of the root and the other lies a level deeper, so the same name
    // tests both rules.
    auto& root = Tree(R"({"name": "view", "children": [
        {"name": "btn", "components": [{"type": "Button"}]},
        {"name": "nodeBtn", "children": [{"name": "btn", "components": [{"type": "Button"}]}]}]})");
    auto byPosition = bingo::ViewBase::Create<TestView>(root, std::vector{Declare(Kind::Button, "btn")});
    EXPECT_EQ(Bound(*byPosition, Kind::Button, root), "btn");
    // The direct child's parent is "view", not "nodeBtn", so the position match is passed over for
    // the deeper button.
    auto byParent =
        bingo::ViewBase::Create<TestView>(root, std::vector{Declare(Kind::Button, "btn", "nodeBtn")});
    EXPECT_EQ(Bound(*byParent, Kind::Button, root), "nodeBtn/btn");
}

TEST_F(ComponentBinderTest, BindingCountsTheDeclarationsAndMapsButtonsToTheirCommands) {
    auto& root =
        Tree(R"({"name": "view", "children": [{"name": "btnClose", "components": [{"type": "Button"}]}]})");
    // Built directly and not through Create, so that the test makes the binding call itself and
    // sees what it returns.
    TestView view(root, {Declare(Kind::Button, "btnClose"), Declare(Kind::Text, "nothing"),
                         Declare(Kind::Object, "btnClose")});
    ComponentBinder::ButtonCommands commands;
    // The count is of declarations, not of successes: "nothing" matches no object and still
    // counts, giving 3 where two members were bound.
    EXPECT_EQ(ComponentBinder::BindingComponent(view, root, &commands), 3);
    ASSERT_EQ(commands.size(), 1U);
    // The key is the button component itself, not its object or its name.
    EXPECT_EQ(commands.begin()->first, root.FindChild("btnClose")->GetComponent<engine::ui::Button>());
    EXPECT_EQ(commands.begin()->second, "CmdClose");
    EXPECT_FALSE(view.text);
    // The command map is optional. A null one changes neither the binding nor the count, and
    // binding the same view again is allowed.
    EXPECT_EQ(ComponentBinder::BindingComponent(view, root, nullptr), 3);
}

}  // namespace
