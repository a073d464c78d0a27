#include "platform/packages/FileStore.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/engine/AtomicFileWriter.h"
#include "platform/packages/PackageError.h"

namespace pkg {

std::optional<Bytes> FileStore::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

void FileStore::WriteAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                unsigned mode) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        throw PackageError("cannot create folder '" + file.parent_path().string() + "': " + error.message());
    try {
        engine::AtomicFileWriter::WriteFile(file, bytes, mode);
    } catch (const std::system_error& failure) {
        throw PackageError(failure.what());
    }
}

}  // namespace pkg
