/*
 * Keeps shader properties in one map per value type, with write counts in a map of their own. The
 * setters go through Store, which updates value and count together; the getters go through Find,
 * which gives an empty optional for a name that was not set. One name can hold a float and a
 * vector side by side, yet they share a count: setting each once gives 2.
 */
#include "platform/engine/ShaderGlobals.h"

namespace engine {

namespace {

template <class Map>
std::optional<typename Map::mapped_type> Find(const Map& map, std::string_view name) {
    const auto found = map.find(name);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

template <class Map, class Value>
void Store(Map& map, std::map<std::string, int, std::less<>>& writes, std::string_view name,
           const Value& value) {
    map.insert_or_assign(std::string(name), value);
    // A new name starts at zero, so its first write makes the count 1.
    ++writes[std::string(name)];
}

}  // namespace

void ShaderGlobals::SetGlobalFloat(std::string_view name, float value) {
    Store(floats_, writes_, name, value);
}
void ShaderGlobals::SetGlobalVector(std::string_view name, Vector4 value) {
    Store(vectors_, writes_, name, value);
}
void ShaderGlobals::SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
    Store(matrices_, writes_, name, value);
}

std::optional<float> ShaderGlobals::GetGlobalFloat(std::string_view name) const {
    return Find(floats_, name);
}
std::optional<Vector4> ShaderGlobals::GetGlobalVector(std::string_view name) const {
    return Find(vectors_, name);
}
std::optional<Matrix4x4> ShaderGlobals::GetGlobalMatrix(std::string_view name) const {
    return Find(matrices_, name);
}

int ShaderGlobals::WriteCount(std::string_view name) const { return Find(writes_, name).value_or(0); }

}  // namespace engine
