/*
 * Checks how JSON templates become live objects: parsing validates the text and yields a reusable
 * template, and instantiating it builds a copy, links its components to each other and then sends
 * creation notifications. Two component kinds defined here record what they see in OnCreate, which
 * makes that order observable. Further tests cover error messages, depth limits, loading by
 * resource name and the process-wide set of kinds used for packaged templates.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PackageTemplateKinds.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateAsset.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using bingo::testing::UiFixture;
using engine::JsonReader;
using engine::ui::ComponentTypes;
using engine::ui::Template;
using engine::ui::TemplateError;

// A component of the program's own that reads a property when it is created.
class Greeter final : public engine::Component {
public:
    std::string greeting;
    // Borrowed from the fixture and never owned. It must be set before OnCreate runs, because
    // OnCreate dereferences it without a check.
    std::vector<std::string>* log = nullptr;

protected:
    void OnCreate() override { log->push_back(GetGameObject().Name() + ":" + greeting); }
};

// A button of the program's own with a property of its own, read when it is created.
class SoundButton final : public engine::ui::Button {
public:
    std::string sound;
    std::string soundAtCreation;

protected:
    void OnCreate() override {
        Button::OnCreate();
        // Keeps the value as it was at this moment, so a property assigned too late would show up
        // as an empty string here even though `sound` itself ends up right.
        soundAtCreation = sound;
    }
};

class TemplateTest : public UiFixture {
protected:
    // Adds Greeter to a local set of kinds, so it is known just to the templates that are parsed
    // with the returned set.
    ComponentTypes TypesWithGreeter() {
        ComponentTypes types = ComponentTypes::Builtin();
        // Works in stages: the outer function reads the properties at parse time, and the function
        // it returns adds the component to a copy each time the template is instantiated. The
        // greeting is captured by value because the reader belongs to the parse. Capturing `this`
        // means that such a template must not be instantiated after the fixture is gone.
        types.Register("Greeter",
                       [this](const JsonReader& p, std::vector<std::string>&) -> ComponentTypes::Build {
                           const auto greeting = p.Require<std::string>("greeting");
                           return [this, greeting](engine::GameObject& object) -> ComponentTypes::Link {
                               auto& greeter = object.AddComponent<Greeter>();
                               // These assignments follow AddComponent, so they depend on OnCreate
                               // being held back until the copy is built; otherwise the log
                               // pointer would still be null when it is used.
                               greeter.greeting = greeting;
                               greeter.log = &log;
                               // An empty link step: Greeter refers to no other object in the
                               // copy.
                               return {};
                           };
                       });
        return types;
    }
    std::vector<std::string> log;
};

TEST_F(TemplateTest, ACopyIsNamedAsTheEngineNamesCopiesAndKeepsActiveFlags) {
    auto& copy = Make(R"({"name": "window_quit", "children": [
        {"name": "root", "children": [{"name": "btnClose", "active": false}]}]})");
    EXPECT_EQ(copy.Name(), "window_quit(Clone)");
    EXPECT_EQ(copy.Parent(), &Canvas());
    // The path is relative to the copy and leaves out its own name. Inactive children are found
    // too.
    ASSERT_NE(copy.FindChild("root/btnClose"), nullptr);
    EXPECT_FALSE(copy.FindChild("root/btnClose")->ActiveSelf());
    EXPECT_TRUE(copy.FindChild("root")->ActiveInHierarchy());
    EXPECT_NE(copy.FindChild("root")->GetComponent<engine::ui::RectTransform>(),
              nullptr);  // every object has one

    // With a null parent the copy becomes a root object of the scene.
    auto& top = Parse(R"({"name": "loose"})")->Instantiate(nullptr);
    EXPECT_EQ(top.Parent(), nullptr);
    EXPECT_EQ(top.Name(), "loose(Clone)");
}

TEST_F(TemplateTest, CreationNotificationsSeeEveryPropertyAndComeOncePerActiveObject) {
    const auto parsed = Template::Parse(nlohmann::json::parse(R"({"name": "view", "children": [
        {"name": "a", "components": [{"type": "Greeter", "greeting": "hello"}]},
        {"name": "b", "active": false, "components": [{"type": "Greeter", "greeting": "later"}]}]})"),
                                        "view", TypesWithGreeter());
    auto& copy = parsed->Instantiate(&Canvas());
    // "b" starts inactive, so its OnCreate waits for the first activation.
    EXPECT_EQ(log, (std::vector<std::string>{"a:hello"}));
    copy.FindChild("b")->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:hello", "b:later"}));
    parsed->Instantiate(&Canvas());
    // The second copy has its own inactive "b", so it adds just "a:hello": 2 + 1 = 3 entries.
    EXPECT_EQ(log.size(), 3U);
}

TEST_F(TemplateTest, ComponentsTakeTheirPropertiesAndLinksWithinTheCopy) {
    // Links are paths from the copy's root, such as "input/label", and an empty target means the
    // root itself. "close" names "bg", which comes later in the JSON, so links can be resolved
    // only after the objects they name have been built.
    auto& copy = Make(R"({"name": "panel", "children": [
        {"name": "group", "components": [{"type": "ToggleGroup"}]},
        {"name": "t1", "components": [{"type": "Image", "sprite": "tick"}, {"type": "Toggle", "group": "group", "isOn": true}]},
        {"name": "t2", "components": [{"type": "Toggle", "group": "group"}]},
        {"name": "input", "components": [{"type": "InputField", "text": "42", "textComponent": "input/label"}],
         "children": [{"name": "label", "components": [{"type": "Text", "fontSize": 20, "alignment": "MiddleRight"}]}]},
        {"name": "close", "components": [{"type": "Image"},
          {"type": "Button", "targetGraphic": "bg", "onClick": [{"action": "SetActive", "target": "", "value": false}]}]},
        {"name": "bg", "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 2}]}]})");
    auto* t1 = copy.FindChild("t1")->GetComponent<engine::ui::Toggle>();
    auto* t2 = copy.FindChild("t2")->GetComponent<engine::ui::Toggle>();
    ASSERT_NE(t1->Group(), nullptr);
    EXPECT_EQ(t1->Group(), t2->Group());
    EXPECT_TRUE(t1->IsOn());
    // No target graphic was given, so the toggle falls back to the Image on its own object.
    EXPECT_EQ(t1->TargetGraphic(), copy.FindChild("t1")->GetComponent<engine::ui::Image>());

    auto* label = copy.FindChild("input/label")->GetComponent<engine::ui::Text>();
    // The input field writes its "42" into the label that it is linked to.
    EXPECT_EQ(label->GetText(), "42");
    EXPECT_EQ(label->fontSize, 20.0F);
    EXPECT_EQ(label->alignment, engine::ui::TextAnchor::MiddleRight);

    auto* close = copy.FindChild("close")->GetComponent<engine::ui::Button>();
    // "close" has an Image of its own, but the graphic named in the template wins.
    EXPECT_EQ(close->TargetGraphic(), copy.FindChild("bg")->GetComponent<engine::ui::Image>());
    // The template asks for 2, which is clamped to the full amount of 1.
    EXPECT_EQ(copy.FindChild("bg")->GetComponent<engine::ui::Image>()->FillAmount(), 1.0F);
    // Listeners that come from the template count as persistent, apart from those added at run
    // time.
    EXPECT_EQ(close->onClick.PersistentCount(), 1U);
    close->Click();
    EXPECT_FALSE(copy.ActiveSelf());  // the template's own listener hid the panel
}

TEST_F(TemplateTest, SubclassesOfButtonKeepTheButtonsPropertiesAndAddTheirOwn) {
    ComponentTypes types = ComponentTypes::Builtin();
    // ButtonKind deals with the properties that any button has. The callback reads just the extra
    // ones at parse time and returns a setter, which is applied to the button of each copy.
    types.Register(
        "SoundButton", ComponentTypes::ButtonKind<SoundButton>([](const JsonReader& p) {
            const auto sound = p.Get<std::string>("sound", {});
            return std::function<void(SoundButton&)>([sound](SoundButton& button) { button.sound = sound; });
        }));
    auto& copy =
        Template::Parse(nlohmann::json::parse(R"({"name": "view", "children": [{"name": "btn", "components": [
        {"type": "SoundButton", "sound": "click", "interactable": false,
         "onClick": [{"action": "SetActive", "target": "btn", "value": false}]}]}]})"),
                        "view", types)
            ->Instantiate(&Canvas());
    auto* button = copy.FindChild("btn")->GetComponent<SoundButton>();
    ASSERT_NE(button, nullptr);
    // Compares the value saved in OnCreate, which proves that the setter ran before the creation
    // notification.
    EXPECT_EQ(button->soundAtCreation, "click");
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->onClick.PersistentCount(), 1U);
    // "volume" is read neither by the button part nor by the callback, so it is refused instead of
    // being silently ignored.
    EXPECT_THROW(
        Template::Parse(
            nlohmann::json::parse(R"({"name": "v", "components": [{"type": "SoundButton", "volume": 3}]})"),
            "v", types),
        TemplateError);
}

TEST_F(TemplateTest, BadTemplatesAreClearErrors) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is a fragment that must occur in the error text. The two large numbers fail at
    // different stages: 1e300 is a valid double but too big for a float font size, while 1e999
    // overflows a double, so the JSON parser itself rejects it.
    const Case cases[] = {
        {R"({"children": []})", "'name' is missing"},
        {R"({"name": "a/b"})", "hold no '/'"},
        {R"({"name": "w", "components": [{"type": "Sprite"}]})", "unknown component type"},
        {R"({"name": "w", "components": [{"type": "Text", "fontsize": 3}]})", "unknown key 'fontsize'"},
        {R"({"name": "w", "components": [{"type": "Text", "fontSize": "big"}]})",
         "fontSize: expected a number"},
        {R"({"name": "w", "components": [{"type": "Text", "fontSize": 1e300}]})",
         "fontSize: number out of range"},
        {R"({"name": "w", "components": [{"type": "Text", "alignment": "Middle"}]})",
         "unknown value 'Middle'"},
        {R"({"name": "w", "rect": {"size": [1, 2, 3]}})", "expected 2 to 2 numbers"},
        {R"({"name": "w", "components": [{"type": "Toggle", "group": "nowhere"}]})",
         "'nowhere' names no object"},
        {R"({"name": "w", "components": [{"type": "Button", "onClick": [{"action": "Quit"}]}]})",
         "unknown action"},
        {R"([1, 2])", "expected an object"},
        {R"({"name": )", "is not valid JSON"},
        {R"({"name": "w", "components": [{"type": "Text", "fontSize": 1e999}]})", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            // Starts from raw text, unlike Parse, so malformed JSON has to surface as a
            // TemplateError as well.
            Template::FromText(c.json, "test");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const TemplateError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Wraps one leaf in `depth` objects, which makes depth + 1 levels: a depth of 2 gives "n", "n" and
// "leaf".
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST_F(TemplateTest, NestingIsCappedWithALocatedError) {
    const int limit = static_cast<int>(Template::kMaxObjectDepth);
    // The root and `limit - 1` levels of children below it.
    EXPECT_EQ(Template::FromText(NestedObjects(limit - 1), "deep")->RootName(), "n");
    // One wrapper more than above: `limit` objects plus the leaf make limit + 1 levels, the
    // smallest depth that must fail.
    const std::string tooDeep = NestedObjects(limit);
    // The JSON is parsed beforehand, so the error comes from the template's own cap on objects and
    // not from the cap on JSON nesting.
    EXPECT_THAT([&] { Template::Parse(nlohmann::json::parse(tooDeep), "deep"); },
                testing::ThrowsMessage<TemplateError>(
                    testing::HasSubstr("nest deeper than " + std::to_string(limit) + " levels")));
    // This goes through FromText, where the limit on raw nesting must stop 100000 brackets before
    // anything looks at whether an array can be a template.
    EXPECT_THAT([&] { Template::FromText(std::string(100000, '[') + std::string(100000, ']'), "deep"); },
                testing::ThrowsMessage<TemplateError>(testing::HasSubstr(
                    "nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels")));
}

TEST_F(TemplateTest, ALinkToAnObjectWithoutTheComponentFailsAndLeavesNothingBehind) {
    // Parsing succeeds because an object named "plain" exists. That it has no ToggleGroup comes
    // out only when a copy is linked.
    const auto parsed = Parse(R"({"name": "w", "children": [
        {"name": "t", "components": [{"type": "Toggle", "group": "plain"}]}, {"name": "plain"}]})");
    // A half-built copy with no parent would stay behind as an extra root object, so the number of
    // roots reveals it.
    const std::size_t before = Engine().RootObjects().size();
    EXPECT_THROW(parsed->Instantiate(nullptr), TemplateError);
    EXPECT_EQ(Engine().RootObjects().size(), before);
}

TEST_F(TemplateTest, BuiltInTemplatesLoadByNameAndAMissingOneIsAnError) {
    const std::filesystem::path root = DataDir() / "builtin";
    std::filesystem::create_directories(root / "window_board" / "prefab");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded below. The resource name is the path below the root without
    // ".json".
    std::ofstream(root / "window_board" / "prefab" / "window_test.json") << R"({"name": "window_test"})";
    const engine::Resources resources(root);
    EXPECT_EQ(Template::Load(resources, "window_board/prefab/window_test")->RootName(), "window_test");
    try {
        Template::Load(resources, "window_board/prefab/window_missing");
        ADD_FAILURE();
    } catch (const TemplateError& error) {
        EXPECT_STREQ(error.what(),
                     "template 'window_board/prefab/window_missing' is not among the built-in resources");
    }
}

}  // namespace

TEST_F(TemplateTest, PackageTemplatesNameTheKindsALayerAboveInstalled) {
    const std::string text =
        R"({"name": "window_hello", "components": [{"type": "Greeter", "greeting": "hi"}]})";
    const pkg::Bytes bytes(text.begin(), text.end());
    // FromAssetBytes takes no set of kinds, so it relies on the installed one, and without an
    // installation Greeter is unknown.
    EXPECT_THROW(engine::ui::TemplateAsset::FromAssetBytes(bytes), TemplateError)
        << "the toolkit's own kinds";

    engine::ui::PackageTemplateKinds::Install(TypesWithGreeter());
    const auto asset = engine::ui::TemplateAsset::FromAssetBytes(bytes);
    asset->GetTemplate().Instantiate(&Canvas());
    // The name already carries "(Clone)" when OnCreate runs, so the copy is renamed before its
    // components are notified.
    EXPECT_EQ(log, std::vector<std::string>{"window_hello(Clone):hi"});

    // The installed set is shared by the whole process, and its Greeter entry captures this
    // fixture, so it has to be taken out before the fixture is destroyed.
    engine::ui::PackageTemplateKinds::ResetForTesting();
    EXPECT_THROW(engine::ui::TemplateAsset::FromAssetBytes(bytes), TemplateError);
}
