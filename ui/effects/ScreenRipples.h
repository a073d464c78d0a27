#pragma once

#include <array>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Vector4.h"

namespace bingo {

class ScreenRippleHelper;

// The post-effect on the main camera that draws up to four water ripples over the finished frame,
// one per slot (slot 0 in the vectors' x, 1 in y, 2 in z, 3 in w). Helpers on scene objects take the
// slots while they are enabled. The effect is on while at least one slot holds accepted values.
// Main thread only.
class ScreenRipples final : public engine::Component {
public:
    static constexpr int SupportRippleNums = 4;

    std::shared_ptr<const engine::Shader> Shader;
    engine::Vector4 Distance;
    engine::Vector4 Offset;
    engine::Vector4 Intensity;
    engine::Vector4 Width{0.3F, 0.3F, 0.3F, 0.3F};
    engine::Vector4 StartX;
    engine::Vector4 StartY;
    engine::Vector4 RippleNum{1.0F, 1.0F, 1.0F, 1.0F};
    float Scale = 1.0F;

    // The helper's slot: the first free one, else the one whose helper has run longest (which stops
    // driving it); -1 for no helper.
    int RigistHelper(ScreenRippleHelper* helper);
    // Resets the helper's slots and frees them; the effect goes off when no slot holds accepted values.
    void UnregistHelper(ScreenRippleHelper* helper);
    // The slot's values, accepted when 0 < distance < 10, width > 0, ripple number > 0 and
    // intensity > 0. Refused values switch off only that slot. False without device support.
    bool SetParam(int index, float x, float y, float rippleNum, float width, float intensity, float distance,
                  float offset);

    // The material made from `Shader`, once, when the shader exists and the device supports it.
    engine::Material* _Material();
    std::unique_ptr<engine::Material> GenerateMaterial(
        const std::shared_ptr<const engine::Shader>& shader) const;

    // The frame drawn through the material, or copied unchanged without one.
    void OnRenderImage(const engine::RenderTexture& source, engine::RenderTexture& destination);

    bool IsSupported() const { return isSupport_; }
    const ScreenRippleHelper* SlotHelper(int index) const;

protected:
    void OnStart() override;

private:
    void WriteSlot(int index, float x, float y, float rippleNum, float width, float intensity, float distance,
                   float offset);
    void RefreshEnabled();

    std::unique_ptr<engine::Material> _material;
    std::array<engine::Weak<ScreenRippleHelper>, SupportRippleNums> _rippleHelpers;
    std::array<bool, SupportRippleNums> accepted_{};
    bool isSupport_ = true;
};

}  // namespace bingo
