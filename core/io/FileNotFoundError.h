#pragma once

#include <filesystem>
#include <stdexcept>

namespace tessaro::core::io {

// No file exists at the path an operation was given.
class FileNotFoundError : public std::runtime_error {
public:
    explicit FileNotFoundError(const std::filesystem::path& path)
        : std::runtime_error("Could not find file '" + path.string() + "'."), path_(path) {}

    const std::filesystem::path& Path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tessaro::core::io
