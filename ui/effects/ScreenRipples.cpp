/*
 * Keeps the values of up to four ripples in the components of a few vectors and redraws the frame
 * through a material that reads them. A helper gets a slot from `RigistHelper`, feeds it through
 * `SetParam` and gives it back through `UnregistHelper`; `OnRenderImage` hands over whatever the
 * vectors then hold. `accepted_` records for each slot whether its last values were valid, and
 * `RefreshEnabled` derives the component's enabled state from it.
 */
#include "ui/effects/ScreenRipples.h"

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "ui/effects/ScreenRippleHelper.h"

namespace bingo {

namespace {

// Index 3 and any number outside the range all land in w, so callers have to bring an index that
// is already known to be a slot.
float& SlotOf(engine::Vector4& vector, int index) {
    switch (index) {
        case 0:
            return vector.x;
        case 1:
            return vector.y;
        case 2:
            return vector.z;
        default:
            return vector.w;
    }
}

bool IsSlot(int index) { return index >= 0 && index < ScreenRipples::SupportRippleNums; }

}  // namespace

void ScreenRipples::OnStart() {
    isSupport_ = GetEngine().GetGraphics().supportsImageEffects;
    // Off until a helper takes a slot; a helper enabled before this start keeps it on.
    bool held = false;
    for (const auto& slot : _rippleHelpers) held = held || slot.IsAlive();
    if (!held) SetEnabled(false);
}

// A helper that registers twice without unregistering takes a second slot; `UnregistHelper` walks
// all the slots and clears both.
int ScreenRipples::RigistHelper(ScreenRippleHelper* helper) {
    BINGO_MAIN_THREAD_ONLY("ScreenRipples");
    if (helper == nullptr) return -1;
    // Switched on before the slot has accepted values; the next `SetParam` or `UnregistHelper`
    // works the state out again from `accepted_`.
    if (!Enabled()) SetEnabled(true);
    for (int index = 0; index < SupportRippleNums; ++index) {
        if (!_rippleHelpers[static_cast<std::size_t>(index)]) {
            _rippleHelpers[static_cast<std::size_t>(index)] = helper;
            return index;
        }
    }
    // Reached only when no slot is free, so the references below can be followed. The strict
    // comparison keeps the lowest index on a tie: timers 2, 5, 5, 1 give slot 1.
    int oldest = 0;
    for (int index = 1; index < SupportRippleNums; ++index) {
        if (_rippleHelpers[static_cast<std::size_t>(index)]->Timer() >
            _rippleHelpers[static_cast<std::size_t>(oldest)]->Timer()) {
            oldest = index;
        }
    }
    // The slot's vectors and its `accepted_` entry are not reset here, so the old ripple stays
    // until the new owner's first `SetParam`. The displaced helper matches no slot when it
    // unregisters later and so can't disturb the new owner.
    _rippleHelpers[static_cast<std::size_t>(oldest)]->SetIsEnable(false);
    _rippleHelpers[static_cast<std::size_t>(oldest)] = helper;
    return oldest;
}

void ScreenRipples::UnregistHelper(ScreenRippleHelper* helper) {
    BINGO_MAIN_THREAD_ONLY("ScreenRipples");
    for (int index = 0; index < SupportRippleNums; ++index) {
        auto& slot = _rippleHelpers[static_cast<std::size_t>(index)];
        // Without the null test, a null helper would match the empty slots.
        if (slot.Get() != helper || helper == nullptr) continue;
        // The reset goes in directly: the check of SetParam would refuse it and leave the old ripple.
        WriteSlot(index, 0.0F, 0.0F, 0.0F, 0.1F, 0.0F, 0.0F, 0.0F);
        accepted_[static_cast<std::size_t>(index)] = false;
        slot.Reset();
    }
    RefreshEnabled();
}

bool ScreenRipples::SetParam(int index, float x, float y, float rippleNum, float width, float intensity,
                             float distance, float offset) {
    BINGO_MAIN_THREAD_ONLY("ScreenRipples");
    if (!isSupport_) return false;
    // The bounds are strict: a distance of 9.9 passes and 10 does not. NaN fails its comparison
    // and is refused too.
    const bool valid =
        distance > 0.0F && distance < 10.0F && width > 0.0F && rippleNum > 0.0F && intensity > 0.0F;
    // An index such as the -1 given for a null helper only learns whether the values would pass.
    if (!IsSlot(index)) return valid;  // nothing to write
    if (!valid) {
        // Only this slot goes dark; the other ripples keep showing.
        SlotOf(Intensity, index) = 0.0F;
        accepted_[static_cast<std::size_t>(index)] = false;
        RefreshEnabled();
        return false;
    }
    WriteSlot(index, x, y, rippleNum, width, intensity, distance, offset);
    accepted_[static_cast<std::size_t>(index)] = true;
    RefreshEnabled();
    return true;
}

// Checks neither index nor values, which lets `UnregistHelper` store zeros that `SetParam` would
// refuse.
void ScreenRipples::WriteSlot(int index, float x, float y, float rippleNum, float width, float intensity,
                              float distance, float offset) {
    SlotOf(StartX, index) = x;
    SlotOf(StartY, index) = y;
    SlotOf(RippleNum, index) = rippleNum;
    SlotOf(Width, index) = width;
    SlotOf(Intensity, index) = intensity;
    SlotOf(Distance, index) = distance;
    SlotOf(Offset, index) = offset;
}

void ScreenRipples::RefreshEnabled() {
    bool any = false;
    for (bool slot : accepted_) any = any || slot;
    SetEnabled(any);
}

const ScreenRippleHelper* ScreenRipples::SlotHelper(int index) const {
    return IsSlot(index) ? _rippleHelpers[static_cast<std::size_t>(index)].Get() : nullptr;
}

// A failed attempt leaves the cache null, so the next call tries again. Once made, the material is
// kept even if `Shader` is later replaced by another one.
engine::Material* ScreenRipples::_Material() {
    if (!_material) _material = GenerateMaterial(Shader);
    return _material.get();
}

std::unique_ptr<engine::Material> ScreenRipples::GenerateMaterial(
    const std::shared_ptr<const engine::Shader>& shader) const {
    if (!shader || !shader->isSupported || !isSupport_) return nullptr;
    auto material = std::make_unique<engine::Material>(shader);
    material->hideAndDontSave = true;
    return material;
}

void ScreenRipples::OnRenderImage(const engine::RenderTexture& source, engine::RenderTexture& destination) {
    BINGO_MAIN_THREAD_ONLY("ScreenRipples");
    // `Shader` is tested first, so clearing it brings back the plain copy even while a material is
    // cached.
    engine::Material* material = Shader ? _Material() : nullptr;
    if (material == nullptr) {
        engine::RenderTexture::Blit(source, destination);
        return;
    }
    // Sent on every draw, because `SetParam` changes only the members and never touches the
    // material.
    material->SetVector("_Distance", Distance);
    material->SetVector("_Offset", Offset);
    material->SetVector("_Intensity", Intensity);
    material->SetVector("_Width", Width);
    material->SetVector("_RippleNum", RippleNum);
    material->SetVector("_StartX", StartX);
    material->SetVector("_StartY", StartY);
    material->SetFloat("_Scale", Scale);
    engine::RenderTexture::Blit(source, destination, *material);
}

}  // namespace bingo
