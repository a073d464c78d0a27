#include "platform/ui/ComponentTypes.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SelectableProperties.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiJsonValues.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {

using Build = ComponentTypes::Build;
using Link = ComponentTypes::Link;
using References = std::vector<std::string>;

ComponentTypes::Prepare RectTransformKind() {
    return [](const JsonReader& p, References&) -> Build {
        const Vector2 anchorMin = UiJsonValues::ReadVector2(p, "anchorMin", {0.5F, 0.5F});
        const Vector2 anchorMax = UiJsonValues::ReadVector2(p, "anchorMax", {0.5F, 0.5F});
        const Vector2 pivot = UiJsonValues::ReadVector2(p, "pivot", {0.5F, 0.5F});
        const Vector2 position = UiJsonValues::ReadVector2(p, "position", {});
        const Vector2 size = UiJsonValues::ReadVector2(p, "size", {100.0F, 100.0F});
        const Vector3 scale = UiJsonValues::ReadVector3(p, "scale", Vector3::One());
        return [=](GameObject& object) -> Link {
            auto& rect = object.GetOrAddComponent<RectTransform>();
            rect.anchorMin = anchorMin;
            rect.anchorMax = anchorMax;
            rect.pivot = pivot;
            rect.anchoredPosition = position;
            rect.sizeDelta = size;
            rect.localScale = scale;
            return {};
        };
    };
}

ComponentTypes::Prepare CanvasKind() {
    return [](const JsonReader& p, References&) -> Build {
        const int sortingOrder = p.Get<int>("sortingOrder", 0);
        const bool overrideSorting = p.Get<bool>("overrideSorting", false);
        const auto renderMode =
            UiJsonValues::ReadEnum(p, "renderMode", Canvas::RenderMode::ScreenSpaceOverlay,
                                   {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                                    {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera}});
        return [=](GameObject& object) -> Link {
            auto& canvas = object.AddComponent<Canvas>();
            canvas.sortingOrder = sortingOrder;
            canvas.overrideSorting = overrideSorting;
            canvas.renderMode = renderMode;
            return {};
        };
    };
}

ComponentTypes::Prepare CanvasScalerKind() {
    return [](const JsonReader& p, References&) -> Build {
        const auto mode =
            UiJsonValues::ReadEnum(p, "scaleMode", CanvasScaler::ScaleMode::ScaleWithScreenSize,
                                   {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                    {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
        const float scaleFactor = p.Get<float>("scaleFactor", 1.0F);
        const Vector2 reference = UiJsonValues::ReadVector2(p, "referenceResolution", {800.0F, 600.0F});
        const float match = p.Get<float>("match", 0.0F);
        return [=](GameObject& object) -> Link {
            auto& scaler = object.AddComponent<CanvasScaler>();
            scaler.uiScaleMode = mode;
            scaler.scaleFactor = scaleFactor;
            scaler.referenceResolution = reference;
            scaler.matchWidthOrHeight = match;
            return {};
        };
    };
}

ComponentTypes::Prepare CameraKind() {
    return [](const JsonReader& p, References&) -> Build {
        const bool orthographic = p.Get<bool>("orthographic", true);
        const float orthographicSize = p.Get<float>("orthographicSize", 5.0F);
        const float fieldOfView = p.Get<float>("fieldOfView", 60.0F);
        const float nearClip = p.Get<float>("nearClipPlane", 0.3F);
        const float farClip = p.Get<float>("farClipPlane", 1000.0F);
        const Vector3 position = UiJsonValues::ReadVector3(p, "position", {});
        const bool main = p.Get<bool>("main", false);
        return [=](GameObject& object) -> Link {
            auto& camera = object.AddComponent<Camera>();
            camera.orthographic = orthographic;
            camera.orthographicSize = orthographicSize;
            camera.fieldOfView = fieldOfView;
            camera.nearClipPlane = nearClip;
            camera.farClipPlane = farClip;
            camera.position = position;
            camera.isMainCamera = main;
            return {};
        };
    };
}

struct GraphicValues {
    Color color;
    bool raycastTarget = true;
};

GraphicValues ReadGraphic(const JsonReader& p) {
    return {UiJsonValues::ReadColor(p, "color", Color::White()), p.Get<bool>("raycastTarget", true)};
}

void ApplyGraphic(Graphic& graphic, const GraphicValues& values) {
    graphic.color = values.color;
    graphic.raycastTarget = values.raycastTarget;
}

ComponentTypes::Prepare ImageKind() {
    return [](const JsonReader& p, References&) -> Build {
        const GraphicValues graphic = ReadGraphic(p);
        const auto sprite = p.Get<std::string>("sprite", {});
        const auto type = UiJsonValues::ReadEnum(p, "imageType", Image::Type::Simple,
                                                 {{"Simple", Image::Type::Simple},
                                                  {"Sliced", Image::Type::Sliced},
                                                  {"Filled", Image::Type::Filled}});
        const auto method = UiJsonValues::ReadEnum(p, "fillMethod", Image::FillMethod::Horizontal,
                                                   {{"Horizontal", Image::FillMethod::Horizontal},
                                                    {"Vertical", Image::FillMethod::Vertical},
                                                    {"Radial360", Image::FillMethod::Radial360}});
        const float fill = p.Get<float>("fillAmount", 1.0F);
        return [=](GameObject& object) -> Link {
            auto& image = object.AddComponent<Image>();
            ApplyGraphic(image, graphic);
            image.spriteName = sprite;
            image.type = type;
            image.fillMethod = method;
            image.SetFillAmount(fill);
            return {};
        };
    };
}

TextAnchor ReadAlignment(const JsonReader& p, std::string_view key, TextAnchor fallback) {
    return UiJsonValues::ReadEnum(p, key, fallback,
                                  {{"UpperLeft", TextAnchor::UpperLeft},
                                   {"UpperCenter", TextAnchor::UpperCenter},
                                   {"UpperRight", TextAnchor::UpperRight},
                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                   {"MiddleRight", TextAnchor::MiddleRight},
                                   {"LowerLeft", TextAnchor::LowerLeft},
                                   {"LowerCenter", TextAnchor::LowerCenter},
                                   {"LowerRight", TextAnchor::LowerRight}});
}

ComponentTypes::Prepare TextKind() {
    return [](const JsonReader& p, References&) -> Build {
        const GraphicValues graphic = ReadGraphic(p);
        const auto text = p.Get<std::string>("text", {});
        const float fontSize = p.Get<float>("fontSize", 36.0F);
        const TextAnchor alignment = ReadAlignment(p, "alignment", TextAnchor::UpperLeft);
        const bool richText = p.Get<bool>("richText", true);
        const bool wordWrap = p.Get<bool>("wordWrap", true);
        return [=](GameObject& object) -> Link {
            auto& label = object.AddComponent<Text>();
            ApplyGraphic(label, graphic);
            label.SetText(text);
            label.fontSize = fontSize;
            label.alignment = alignment;
            label.richText = richText;
            label.wordWrap = wordWrap;
            return {};
        };
    };
}

ComponentTypes::Prepare ToggleKind() {
    return [](const JsonReader& p, References& references) -> Build {
        const SelectableProperties selectable = SelectableProperties::Read(p, references);
        const bool isOn = p.Get<bool>("isOn", false);
        const bool hasGroup = p.Has("group");
        const std::string group = UiJsonValues::ReadObjectPath(p, "group", references);
        return [=](GameObject& object) -> Link {
            auto& toggle = object.AddComponent<Toggle>();
            selectable.Apply(toggle);
            toggle.SetIsOnWithoutNotify(isOn);
            return [&toggle, selectable, hasGroup, group](const TemplateInstance& instance) {
                selectable.Link(toggle, instance);
                if (hasGroup) toggle.SetGroup(&instance.FindComponent<ToggleGroup>(group, "group"));
            };
        };
    };
}

ComponentTypes::Prepare ToggleGroupKind() {
    return [](const JsonReader& p, References&) -> Build {
        const bool allowSwitchOff = p.Get<bool>("allowSwitchOff", false);
        return [=](GameObject& object) -> Link {
            object.AddComponent<ToggleGroup>().allowSwitchOff = allowSwitchOff;
            return {};
        };
    };
}

ComponentTypes::Prepare InputFieldKind() {
    return [](const JsonReader& p, References& references) -> Build {
        const SelectableProperties selectable = SelectableProperties::Read(p, references);
        const auto text = p.Get<std::string>("text", {});
        const int limit = p.Get<int>("characterLimit", 0);
        const bool hasLabel = p.Has("textComponent");
        const std::string label = UiJsonValues::ReadObjectPath(p, "textComponent", references);
        const bool hasPlaceholder = p.Has("placeholder");
        const std::string placeholder = UiJsonValues::ReadObjectPath(p, "placeholder", references);
        return [=](GameObject& object) -> Link {
            auto& field = object.AddComponent<InputField>();
            selectable.Apply(field);
            field.characterLimit = limit;
            field.SetTextWithoutNotify(text);
            return [&field, selectable, hasLabel, label, hasPlaceholder,
                    placeholder](const TemplateInstance& instance) {
                selectable.Link(field, instance);
                if (hasLabel) field.SetTextComponent(&instance.FindComponent<Text>(label, "textComponent"));
                if (hasPlaceholder)
                    field.SetPlaceholder(&instance.FindComponent<Text>(placeholder, "placeholder"));
            };
        };
    };
}

ComponentTypes::Prepare AnimatorKind() {
    return [](const JsonReader& p, References&) -> Build {
        std::vector<Animator::State> states;
        for (const JsonReader& state : p.Objects("states")) {
            states.push_back({state.Require<std::string>("name"), state.Get<float>("length", 0.0F),
                              state.Get<bool>("loop", false)});
            state.RejectUnknownKeys();
        }
        const auto defaultState = p.Get<std::string>("defaultState", {});
        const bool unscaled = p.Get<bool>("unscaledTime", false);
        return [=](GameObject& object) -> Link {
            auto& animator = object.AddComponent<Animator>();
            animator.states = states;
            animator.defaultState = defaultState;
            animator.unscaledTime = unscaled;
            return {};
        };
    };
}

ComponentTypes::Prepare VerticalLayoutGroupKind() {
    return [](const JsonReader& p, References&) -> Build {
        LayoutGroup::Padding padding;
        if (p.Has("padding")) {
            const JsonReader pad = p.Object("padding");
            padding = {pad.Get<float>("left", 0.0F), pad.Get<float>("right", 0.0F),
                       pad.Get<float>("top", 0.0F), pad.Get<float>("bottom", 0.0F)};
            pad.RejectUnknownKeys();
        }
        const float spacing = p.Get<float>("spacing", 0.0F);
        const bool controlHeight = p.Get<bool>("childControlHeight", true);
        const bool expandWidth = p.Get<bool>("childForceExpandWidth", true);
        const bool ownHeight = p.Get<bool>("controlOwnHeight", false);
        return [=](GameObject& object) -> Link {
            auto& group = object.AddComponent<VerticalLayoutGroup>();
            group.padding = padding;
            group.spacing = spacing;
            group.childControlHeight = controlHeight;
            group.childForceExpandWidth = expandWidth;
            group.controlOwnHeight = ownHeight;
            return {};
        };
    };
}

ComponentTypes MakeBuiltin() {
    ComponentTypes types;
    types.Register("RectTransform", RectTransformKind());
    types.Register("Canvas", CanvasKind());
    types.Register("CanvasScaler", CanvasScalerKind());
    types.Register("GraphicRaycaster", ComponentTypes::Plain<GraphicRaycaster>());
    types.Register("Camera", CameraKind());
    types.Register("Image", ImageKind());
    types.Register("Text", TextKind());
    types.Register("Button", ComponentTypes::ButtonKind());
    types.Register("Toggle", ToggleKind());
    types.Register("ToggleGroup", ToggleGroupKind());
    types.Register("InputField", InputFieldKind());
    types.Register("Animator", AnimatorKind());
    types.Register("EventTrigger", ComponentTypes::Plain<EventTrigger>());
    types.Register("EventSystem", ComponentTypes::Plain<EventSystem>());
    types.Register("VerticalLayoutGroup", VerticalLayoutGroupKind());
    types.Register("Collider", ComponentTypes::Plain<Collider>());
    return types;
}

}  // namespace

const ComponentTypes& ComponentTypes::Builtin() {
    static const ComponentTypes builtin = MakeBuiltin();
    return builtin;
}

void ComponentTypes::Register(std::string name, Prepare prepare) {
    kinds_[std::move(name)] = std::move(prepare);
}

const ComponentTypes::Prepare* ComponentTypes::Find(std::string_view name) const {
    const auto found = kinds_.find(name);
    return found == kinds_.end() ? nullptr : &found->second;
}

}  // namespace engine::ui
