#include "platform/packages/FileStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/FolderSync.h"
#include "platform/engine/FileDescriptor.h"
#include "platform/packages/PackageError.h"

namespace pkg {

namespace {

using engine::FileDescriptor;

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file) {
    throw PackageError(what + " '" + file.string() + "': " + std::strerror(errno));
}

}  // namespace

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

    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        FileDescriptor fd(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode)));
        // A stale temporary file keeps its old permissions unless they are set again.
        if (fd.Get() < 0 || ::fchmod(fd.Get(), static_cast<mode_t>(mode)) != 0)
            Fail("cannot create", temporary);
        if (!fd.WriteAll(bytes)) Fail("cannot write", temporary);
        if (::fsync(fd.Get()) != 0 || !fd.Close()) {
            std::filesystem::remove(temporary, error);
            Fail("cannot flush", temporary);
        }
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int renameError = errno;
        std::filesystem::remove(temporary, error);
        errno = renameError;
        Fail("cannot rename into", file);
    }
    engine::FlushFolder(file.parent_path());
}

}  // namespace pkg
