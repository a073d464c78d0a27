#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bingo::devserver {

// The folder whose files the development server publishes: "/a/b.json" is the file a/b.json under
// it. Paths that would leave it ("..", links pointing out) find nothing.
class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }
    // The file for a decoded URL path; none when it is missing, a folder, or outside the root.
    std::optional<std::filesystem::path> Resolve(const std::string& urlPath) const;
    static std::string ContentTypeOf(const std::filesystem::path& file);

private:
    std::filesystem::path root_;
};

}  // namespace bingo::devserver
