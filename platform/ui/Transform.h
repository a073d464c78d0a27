#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Quaternion.h"
#include "platform/ui/Vector3.h"

namespace engine::ui {

// Where an object that is not laid out by the UI stands in the world, and how it is turned.
class Transform final : public Component {
public:
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
};

}  // namespace engine::ui
