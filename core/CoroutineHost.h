#pragma once

#include "platform/engine/Component.h"

namespace bingo {

// A routine host that keeps its object across scene loads once it is enabled.
class CoroutineHost final : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace bingo
