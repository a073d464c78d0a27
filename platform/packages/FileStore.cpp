/*
 * Reads whole files and replaces them atomically, reporting write failures as one exception type.
 */
#include "platform/packages/FileStore.h"

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/AtomicFileWriter.h"
#include "platform/engine/FileDescriptor.h"
#include "platform/engine/WholeFile.h"
#include "platform/packages/PackageError.h"

namespace pkg {

std::optional<Bytes> FileStore::Read(const std::filesystem::path& file) {
    return engine::WholeFile::ReadBytes(file);
}

void FileStore::WriteAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                unsigned mode) {
    // The error-code overload reports failure without throwing, and a folder that already exists
    // is no error.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        throw PackageError("cannot create folder '" + file.parent_path().string() + "': " + error.message());
    try {
        engine::AtomicFileWriter::WriteFile(file, bytes, mode);
    } catch (const std::system_error& failure) {
        // Converts writer failures, so callers handle `PackageError` alone for them; folders
        // created above stay in place.
        throw PackageError(failure.what());
    }
}

}  // namespace pkg
