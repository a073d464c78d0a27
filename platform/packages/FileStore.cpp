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
#include "platform/packages/PackageError.h"

namespace pkg {

namespace {

// The piece read beyond the size a file reported (it grew, or reports none, as some special files do).
constexpr std::size_t kReadStep = 16 * 1024;

// Bytes read, going on after interruptions; none on a read error.
std::optional<std::size_t> ReadSome(int fd, std::uint8_t* into, std::size_t room) {
    for (;;) {
        const ssize_t step = ::read(fd, into, room);
        if (step >= 0) return static_cast<std::size_t>(step);
        if (errno != EINTR) return std::nullopt;
    }
}

}  // namespace

std::optional<Bytes> FileStore::Read(const std::filesystem::path& file) {
    const engine::FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return std::nullopt;
    // Sized from the file and read in one go.
    Bytes bytes(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    std::size_t have = 0;
    while (have < bytes.size()) {
        const std::optional<std::size_t> step = ReadSome(fd.Get(), bytes.data() + have, bytes.size() - have);
        if (!step) return std::nullopt;
        if (*step == 0) break;  // the file shrank meanwhile
        have += *step;
    }
    bytes.resize(have);
    // A file that grew meanwhile (or reports no size) is read on to its end.
    std::array<std::uint8_t, kReadStep> more;  // filled by each read before it is used
    for (;;) {
        const std::optional<std::size_t> step = ReadSome(fd.Get(), more.data(), more.size());
        if (!step) return std::nullopt;
        if (*step == 0) return bytes;
        bytes.insert(bytes.end(), more.begin(), more.begin() + static_cast<std::ptrdiff_t>(*step));
    }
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
