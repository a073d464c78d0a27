#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/JsonReader.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vector3.h"

namespace engine::ui {

// The UI's value types as JSON writes them: a vector as [x, y] or [x, y, z] (as many numbers as it has), a
// colour as [r, g, b] or [r, g, b, a] with channels 0 to 1, an enumeration as its member's name.
class UiJsonValues {
public:
    static Vector2 ReadVector2(const JsonReader& reader, std::string_view key, Vector2 fallback);
    static Vector3 ReadVector3(const JsonReader& reader, std::string_view key, Vector3 fallback);
    static Color ReadColor(const JsonReader& reader, std::string_view key, Color fallback);
    static Color ToColor(const nlohmann::json& value, const std::string& where);
    // The path of an object of the same template ("" is its root); a given path is recorded in
    // `references`, so that the template can check it names an object.
    static std::string ReadObjectPath(const JsonReader& reader, std::string_view key,
                                      std::vector<std::string>& references);

    template <class E>
    static E ReadEnum(const JsonReader& reader, std::string_view key, E fallback,
                      const std::vector<std::pair<std::string_view, E>>& names) {
        const nlohmann::json* value = reader.Find(key);
        if (value == nullptr) return fallback;
        const std::string where = reader.Where() + "." + std::string(key);
        const auto name = JsonReader::Convert<std::string>(*value, where);
        for (const auto& [candidate, member] : names) {
            if (candidate == name) return member;
        }
        JsonReader::FailAt(where, "unknown value '" + name + "'");
    }
};

}  // namespace engine::ui
