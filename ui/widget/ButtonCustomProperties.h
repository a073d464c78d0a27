#pragma once

#include "platform/ui/ComponentTypes.h"

namespace bingo {

// The template kind "ButtonCustom": a button's properties, then the custom button's own, named as its
// fields ("eventOnClick", "useScale", "customColor": [r, g, b, a], ...); "customScaleParent" names an
// object of the template and "followFadeGraphics" a list of objects whose graphics fade with it.
class ButtonCustomProperties {
public:
    static engine::ui::ComponentTypes::Prepare TemplateKind();
};

}  // namespace bingo
