#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "platform/packages/Bytes.h"

namespace pkg {

// File access of the cache: whole-file reads, and writes that a crash can never leave half done.
class FileStore {
public:
    // None when the file does not exist or cannot be read.
    static std::optional<Bytes> Read(const std::filesystem::path& file);
    // Writes the file in one step with `engine::AtomicFileWriter`; creates the folder. Throws `PackageError`
    // when any step fails (the target is then unchanged). `mode` is the new file's permission bits (before
    // the process's umask).
    static void WriteAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                unsigned mode = 0644);
};

}  // namespace pkg
