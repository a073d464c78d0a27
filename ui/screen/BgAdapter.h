#pragma once

#include "platform/engine/Component.h"

namespace bingo {

// Scales its object's rectangle, keeping its aspect ratio, so that it covers the whole screen as the
// screen adaptation measured it.
class BgAdapter final : public engine::Component {
protected:
    void OnStart() override;
};

}  // namespace bingo
