/*
 * Wraps a POSIX file descriptor and turns failed calls into exceptions that name the path. The
 * constructor opens the file or throws, so the other methods have an open descriptor to use, and
 * reads continue from its current position.
 */
#include "core/FileReader.h"

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bingo {
namespace {

// Call this right after the failed system call, before another call can change `errno`.
[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " '" + path.string() + "'");
}

}  // namespace

FileReader::FileReader(const std::filesystem::path& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) ThrowErrno("Cannot open", path_);
}

FileReader::~FileReader() { ::close(fd_); }

// One `read` may return less than asked before the end, so the loop continues until the buffer is
// full or `read` gives 0. `CompressStream` relies on this to take a short result as the end.
std::size_t FileReader::Read(std::span<std::uint8_t> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t n = ::read(fd_, buffer.data() + filled, buffer.size() - filled);
        if (n < 0) {
            // A signal interrupted the call before it read anything, so the same range is tried
            // again.
            if (errno == EINTR) continue;
            ThrowErrno("Cannot read", path_);
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    return filled;
}

void FileReader::ReadExactly(std::span<std::uint8_t> buffer) {
    if (Read(buffer) != buffer.size()) {
        throw std::runtime_error("Unexpected end of file '" + path_.string() + "'");
    }
}

std::uint64_t FileReader::Size() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) ThrowErrno("Cannot query", path_);
    return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace bingo
