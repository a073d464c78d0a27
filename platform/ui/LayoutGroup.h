#pragma once

#include "platform/engine/Component.h"

namespace engine::ui {

// A component that places its object's children; a layout rebuild runs it.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0.0F;
        float right = 0.0F;
        float top = 0.0F;
        float bottom = 0.0F;
    };

    Padding padding;

    virtual void SetLayout() = 0;
};

}  // namespace engine::ui
