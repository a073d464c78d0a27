/*
 * Turns JSON values under a key into the UI's value types. A missing key gives the caller's
 * fallback, while a value of the wrong length fails with its full path, built from the reader's
 * position and the key. Vectors go through `ReadFloats`; colours go through `ToColor`, which also
 * serves callers that already hold the value.
 */
#include "platform/ui/UiJsonValues.h"

#include <vector>

namespace engine::ui {

namespace {

std::vector<float> ReadFloats(const JsonReader& reader, std::string_view key, std::size_t low,
                              std::size_t high) {
    const nlohmann::json* value = reader.Find(key);
    // Callers take an empty result to mean a missing key. That holds because they ask for at least
    // two numbers, so a given [] fails the length check below.
    if (value == nullptr) return {};
    const std::string where = reader.Where() + "." + std::string(key);
    auto numbers = JsonReader::Convert<std::vector<float>>(*value, where);
    if (numbers.size() < low || numbers.size() > high) {
        JsonReader::FailAt(where,
                           "expected " + std::to_string(low) + " to " + std::to_string(high) + " numbers");
    }
    return numbers;
}

}  // namespace

Vector2 UiJsonValues::ReadVector2(const JsonReader& reader, std::string_view key, Vector2 fallback) {
    const auto numbers = ReadFloats(reader, key, 2, 2);
    return numbers.empty() ? fallback : Vector2{numbers[0], numbers[1]};
}

Vector3 UiJsonValues::ReadVector3(const JsonReader& reader, std::string_view key, Vector3 fallback) {
    const auto numbers = ReadFloats(reader, key, 3, 3);
    return numbers.empty() ? fallback : Vector3{numbers[0], numbers[1], numbers[2]};
}

Color UiJsonValues::ReadColor(const JsonReader& reader, std::string_view key, Color fallback) {
    const nlohmann::json* value = reader.Find(key);
    return value == nullptr ? fallback : ToColor(*value, reader.Where() + "." + std::string(key));
}

std::string UiJsonValues::ReadObjectPath(const JsonReader& reader, std::string_view key,
                                         std::vector<std::string>& references) {
    std::string path = reader.Get<std::string>(key, {});
    // A missing key records nothing, whereas a given path is recorded even when empty.
    if (reader.Has(key)) references.push_back(path);
    return path;
}

Color UiJsonValues::ToColor(const nlohmann::json& value, const std::string& where) {
    const auto numbers = JsonReader::Convert<std::vector<float>>(value, where);
    if (numbers.size() < 3 || numbers.size() > 4) JsonReader::FailAt(where, "expected 3 or 4 numbers");
    // Three numbers mean opaque: [1, 0.5, 0] gets alpha 1.
    return {numbers[0], numbers[1], numbers[2], numbers.size() > 3 ? numbers[3] : 1.0F};
}

}  // namespace engine::ui
