#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

namespace bingo {

// Publishes how far a tracked interface element has moved since this component was enabled, as the
// global shader vector "_SF1": (offset x / -screen width, offset y / -screen height, width / height,
// scale).
class WaveOffsetCtrl final : public engine::Component {
public:
    static constexpr const char* kVectorName = "_SF1";

    engine::Weak<engine::ui::RectTransform> offsetPos;
    float scale = 1.0F;

    void SetMat(engine::Vector2 offset, engine::Vector2 screen, float matScale);
    void SetMat(engine::Vector2 offset, float screenRatio, float matScale);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    // The element's position on the screen (its centre, in pixels).
    static engine::Vector2 PositionOf(const engine::ui::RectTransform& element);
    void StartTracking(const engine::ui::RectTransform& element);

    engine::Vector2 startPos_;
    engine::Vector2 screenRect_;
    bool tracking_ = false;
};

}  // namespace bingo
