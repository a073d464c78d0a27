/*
 * Turns a resource name into a file on disk and loads that file as text, bytes or JSON. The byte
 * and JSON loaders build on LoadText, which resolves the name with Find and then reads the whole
 * file. A name that resolves to no file gives an empty optional, while a file that was found but
 * cannot be read or parsed throws ResourceError.
 */
#include "platform/engine/Resources.h"

#include <array>

#include "platform/engine/JsonSyntaxError.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/SafeName.h"
#include "platform/engine/WholeFile.h"

namespace engine {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::optional<std::string> text = WholeFile::ReadText(file);
    if (!text) throw ResourceError("built-in resource '" + file.string() + "' cannot be read");
    return std::move(*text);
}

}  // namespace

std::optional<std::filesystem::path> Resources::Find(std::string_view name) const {
    if (!IsSafeRelativeName(name)) return std::nullopt;
    // An empty overlay path means there is none; searching it anyway would look the name up
    // relative to the working directory.
    if (!overlay_.empty()) {
        if (auto found = FindIn(overlay_, name)) return found;
    }
    return FindIn(root_, name);
}

std::optional<std::filesystem::path> Resources::FindIn(const std::filesystem::path& folder,
                                                       std::string_view name) {
    // The order decides which file wins: "a/b" tries "a/b" itself, then "a/b.json", then
    // "a/b.txt".
    static constexpr std::array<std::string_view, 5> kExtensions{"", ".json", ".txt", ".bytes", ".prefab"};
    for (const std::string_view extension : kExtensions) {
        std::filesystem::path candidate = folder / (std::string(name) + std::string(extension));
        std::error_code error;
        // With an error code, a path that cannot be examined counts as no match instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    const auto file = Find(name);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name) const {
    const auto text = LoadText(name);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) const {
    const auto text = LoadText(name);
    if (!text) return std::nullopt;
    try {
        return JsonText::Parse(*text, "built-in resource '" + std::string(name) + "'");
    } catch (const JsonSyntaxError& error) {
        throw ResourceError(error.what());
    }
}

}  // namespace engine
