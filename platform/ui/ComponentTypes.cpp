/*
 * Builds the table that maps a component name in a template to the function that reads its
 * properties. Each built-in kind is a chain of property entries closed by Prepare(), and
 * MakeBuiltin registers the results under their template names. Animator and VerticalLayoutGroup
 * take nested JSON, so two helpers read that part by hand and leave the plain values to the chain.
 * Builtin() shares one constant table, made on first use; to add kinds, copy it and call Register
 * on the copy.
 */
#include "platform/ui/ComponentTypes.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Collider.h"
#include "platform/ui/ComponentKind.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiJsonValues.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {

using References = std::vector<std::string>;

ComponentTypes::Prepare AnimatorKind() {
    using Kind = ComponentKind<Animator>;
    return Kind()
        .Add([](const JsonReader& p, References&) -> Kind::Bound {
            // Each state becomes one vector element, in the order of the JSON array; a template
            // without usable defaults for a name cannot pass, since only length and loop have
            // fallbacks. For example {"name": "Open", "length": 0.5} gives a state of 0.5 that
            // does not loop.
            std::vector<Animator::State> states;
            for (const JsonReader& state : p.Objects("states")) {
                states.push_back({state.Require<std::string>("name"), state.Get<float>("length", 0.0F),
                                  state.Get<bool>("loop", false)});
                // Comes after the three reads above and checks each state on its own, so a
                // misspelt key such as "lenght" is rejected and does not quietly leave the length
                // at 0.
                state.RejectUnknownKeys();
            }
            // The setter captures the list by value because it runs after this reader has
            // returned, and again for each new copy of the template; every Animator gets its own
            // vector. The second member stays empty because no other object is referred to.
            return {[states](Animator& animator) { animator.states = states; }, {}};
        })
        .Value("defaultState", &Animator::defaultState, {})
        .Value("unscaledTime", &Animator::unscaledTime, false)
        .Prepare();
}

ComponentTypes::Prepare VerticalLayoutGroupKind() {
    using Kind = ComponentKind<VerticalLayoutGroup>;
    return Kind()
        .Add([](const JsonReader& p, References&) -> Kind::Bound {
            LayoutGroup::Padding padding;
            // The whole object is optional: without it the default Padding is what the setter
            // assigns.
            if (p.Has("padding")) {
                const JsonReader pad = p.Object("padding");
                // The four numbers go in by position, so keep them in the order left, right, top,
                // bottom. A side that is left out counts as 0: {"left": 8, "top": 4} becomes 8, 0,
                // 4, 0.
                padding = {pad.Get<float>("left", 0.0F), pad.Get<float>("right", 0.0F),
                           pad.Get<float>("top", 0.0F), pad.Get<float>("bottom", 0.0F)};
                pad.RejectUnknownKeys();
            }
            // Captured by value, as the JSON reader is not needed once the template has been
            // parsed.
            return {[padding](VerticalLayoutGroup& group) { group.padding = padding; }, {}};
        })
        .Value("spacing", &VerticalLayoutGroup::spacing, 0.0F)
        .Value("childControlHeight", &VerticalLayoutGroup::childControlHeight, true)
        .Value("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth, true)
        .Value("controlOwnHeight", &VerticalLayoutGroup::controlOwnHeight, false)
        .Prepare();
}

// The strings here are the template format: renaming a C++ member is harmless to templates, while
// renaming a key or a kind breaks those that use it. The last argument of an entry is the value
// for a property that the template leaves out.
ComponentTypes MakeBuiltin() {
    ComponentTypes types;
    // Some keys differ from the members they set: "position" goes to anchoredPosition, "size" to
    // sizeDelta and "scale" to localScale. An empty rect therefore gives a size of 100 by 100 with
    // anchors and pivot at 0.5.
    types.Register("RectTransform", ComponentKind<RectTransform>(true)
                                        .Value("anchorMin", &RectTransform::anchorMin, {0.5F, 0.5F})
                                        .Value("anchorMax", &RectTransform::anchorMax, {0.5F, 0.5F})
                                        .Value("pivot", &RectTransform::pivot, {0.5F, 0.5F})
                                        .Value("position", &RectTransform::anchoredPosition, {})
                                        .Value("size", &RectTransform::sizeDelta, {100.0F, 100.0F})
                                        .Value("scale", &RectTransform::localScale, Vector3::One())
                                        .Prepare());
    // An Enum entry pairs each accepted name with its value, so a new render mode needs a line in
    // this list before templates can name it.
    types.Register("Canvas",
                   ComponentKind<Canvas>()
                       .Value("sortingOrder", &Canvas::sortingOrder, 0)
                       .Value("overrideSorting", &Canvas::overrideSorting, false)
                       .Enum("renderMode", &Canvas::renderMode, Canvas::RenderMode::ScreenSpaceOverlay,
                             {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                              {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera}})
                       .Prepare());
    // The fallback mode is ScaleWithScreenSize with a reference of 800 by 600, so a template that
    // wants fixed pixel sizes has to say ConstantPixelSize.
    types.Register(
        "CanvasScaler",
        ComponentKind<CanvasScaler>()
            .Enum("scaleMode", &CanvasScaler::uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize,
                  {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                   {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}})
            .Value("scaleFactor", &CanvasScaler::scaleFactor, 1.0F)
            .Value("referenceResolution", &CanvasScaler::referenceResolution, {800.0F, 600.0F})
            .Value("match", &CanvasScaler::matchWidthOrHeight, 0.0F)
            .Prepare());
    // Plain kinds only add the component: nothing is read from the properties and the link step is
    // empty.
    types.Register("GraphicRaycaster", ComponentTypes::Plain<GraphicRaycaster>());
    // "main" falls back to false, so a template's camera becomes the main one only by asking for
    // it.
    types.Register("Camera", ComponentKind<Camera>()
                                 .Value("orthographic", &Camera::orthographic, true)
                                 .Value("orthographicSize", &Camera::orthographicSize, 5.0F)
                                 .Value("fieldOfView", &Camera::fieldOfView, 60.0F)
                                 .Value("nearClipPlane", &Camera::nearClipPlane, 0.3F)
                                 .Value("farClipPlane", &Camera::farClipPlane, 1000.0F)
                                 .Value("position", &Camera::position, {})
                                 .Value("main", &Camera::isMainCamera, false)
                                 .Prepare());
    // The fill amount goes through SetFillAmount, not straight into a member, so templates get the
    // same treatment of the value as callers in code. It comes last, once the image type and fill
    // method are set.
    types.Register("Image", ComponentKind<Image>()
                                .GraphicValues()
                                .Value("sprite", &Image::spriteName, {})
                                .Enum("imageType", &Image::type, Image::Type::Simple,
                                      {{"Simple", Image::Type::Simple},
                                       {"Sliced", Image::Type::Sliced},
                                       {"Filled", Image::Type::Filled}})
                                .Enum("fillMethod", &Image::fillMethod, Image::FillMethod::Horizontal,
                                      {{"Horizontal", Image::FillMethod::Horizontal},
                                       {"Vertical", Image::FillMethod::Vertical},
                                       {"Radial360", Image::FillMethod::Radial360}})
                                .Call("fillAmount", &Image::SetFillAmount, 1.0F)
                                .Prepare());
    // GraphicValues() adds the entries that Text shares with Image; the text itself goes through
    // its setter.
    types.Register("Text", ComponentKind<Text>()
                               .GraphicValues()
                               .Call("text", &Text::SetText, {})
                               .Value("fontSize", &Text::fontSize, 36.0F)
                               .Enum("alignment", &Text::alignment, TextAnchor::UpperLeft,
                                     {{"UpperLeft", TextAnchor::UpperLeft},
                                      {"UpperCenter", TextAnchor::UpperCenter},
                                      {"UpperRight", TextAnchor::UpperRight},
                                      {"MiddleLeft", TextAnchor::MiddleLeft},
                                      {"MiddleCenter", TextAnchor::MiddleCenter},
                                      {"MiddleRight", TextAnchor::MiddleRight},
                                      {"LowerLeft", TextAnchor::LowerLeft},
                                      {"LowerCenter", TextAnchor::LowerCenter},
                                      {"LowerRight", TextAnchor::LowerRight}})
                               .Value("richText", &Text::richText, true)
                               .Value("wordWrap", &Text::wordWrap, true)
                               .Prepare());
    // No reader for extra properties is passed, so this kind has just the shared button
    // properties. A subclass can be registered the same way with ButtonKind<T> and its own reader.
    types.Register("Button", ComponentTypes::ButtonKind());
    // Uses the setter without notification, so building a copy does not announce a change of
    // state. The group is a reference to another object and is linked only when all of the copy's
    // objects exist, which is after isOn has been set.
    types.Register("Toggle", ComponentKind<Toggle>()
                                 .SelectableValues()
                                 .Call("isOn", &Toggle::SetIsOnWithoutNotify, false)
                                 .Reference<ToggleGroup>("group", &Toggle::SetGroup)
                                 .Prepare());
    types.Register(
        "ToggleGroup",
        ComponentKind<ToggleGroup>().Value("allowSwitchOff", &ToggleGroup::allowSwitchOff, false).Prepare());
    // The limit goes first: it cuts the text that follows.
    types.Register("InputField", ComponentKind<InputField>()
                                     .SelectableValues()
                                     .Value("characterLimit", &InputField::characterLimit, 0)
                                     .Call("text", &InputField::SetTextWithoutNotify, {})
                                     .Reference<Text>("textComponent", &InputField::SetTextComponent)
                                     .Reference<Text>("placeholder", &InputField::SetPlaceholder)
                                     .Prepare());
    // These two helpers return a finished Prepare, so they register just like the chains above.
    types.Register("Animator", AnimatorKind());
    types.Register("EventTrigger", ComponentTypes::Plain<EventTrigger>());
    types.Register("EventSystem", ComponentTypes::Plain<EventSystem>());
    types.Register("VerticalLayoutGroup", VerticalLayoutGroupKind());
    types.Register("Collider", ComponentTypes::Plain<Collider>());
    return types;
}

}  // namespace

const ComponentTypes& ComponentTypes::Builtin() {
    // A local static is initialised once, on the first call, even when several threads arrive
    // together. Being const, it rules out Register on the shared table.
    static const ComponentTypes builtin = MakeBuiltin();
    return builtin;
}

// Assigning through operator[] covers both cases: a new name gets an entry, a known one has its
// function replaced.
void ComponentTypes::Register(std::string name, Prepare prepare) {
    kinds_[std::move(name)] = std::move(prepare);
}

// The map compares with std::less<>, so a string_view is looked up without building a string. The
// pointer stays valid as long as the table keeps the entry, since map nodes do not move, but
// registering the name again changes the function it points to.
const ComponentTypes::Prepare* ComponentTypes::Find(std::string_view name) const {
    const auto found = kinds_.find(name);
    return found == kinds_.end() ? nullptr : &found->second;
}

}  // namespace engine::ui
