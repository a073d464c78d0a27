#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Built-in resources: files under the data folder, found by name with or without their extension
// ("data/gamedata_board" finds "data/gamedata_board.json"). A file of the same name in the overlay
// folder, when there is one, is found first (a program points built-in settings elsewhere this way).
class Resources {
public:
    explicit Resources(std::filesystem::path root, std::filesystem::path overlay = {})
        : root_(std::move(root)), overlay_(std::move(overlay)) {}

    const std::filesystem::path& Root() const { return root_; }
    // The file a name resolves to, or none. Names are relative and may not leave the root.
    std::optional<std::filesystem::path> Find(std::string_view name) const;

    std::optional<std::string> LoadText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const;
    // A data asset described as a record; a file that is not valid JSON is a `ResourceError`.
    std::optional<nlohmann::json> LoadJson(std::string_view name) const;

private:
    static std::optional<std::filesystem::path> FindIn(const std::filesystem::path& folder,
                                                       std::string_view name);

    std::filesystem::path root_;
    std::filesystem::path overlay_;
};

}  // namespace engine
