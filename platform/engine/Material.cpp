/*
 * Looks up shader properties by name, without adding missing ones; vectors and floats have
 * separate maps, so one name can hold both.
 */
#include "platform/engine/Material.h"

namespace engine {

std::optional<Vector4> Material::GetVector(std::string_view name) const {
    const auto found = vectors_.find(name);
    return found == vectors_.end() ? std::nullopt : std::optional<Vector4>(found->second);
}

std::optional<float> Material::GetFloat(std::string_view name) const {
    const auto found = floats_.find(name);
    return found == floats_.end() ? std::nullopt : std::optional<float>(found->second);
}

}  // namespace engine
