#include "updater/PartialFile.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bingo {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " '" + path.string() + "'");
}

}  // namespace

PartialFile::PartialFile(std::filesystem::path path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) ThrowErrno("Cannot open", path_);
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        const int error = errno;
        ::close(fd_);
        errno = error;
        ThrowErrno("Cannot read the length of", path_);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

PartialFile::~PartialFile() {
    if (fd_ >= 0) ::close(fd_);
}

void PartialFile::Append(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) throw std::system_error(EBADF, std::generic_category(), "Closed '" + path_.string() + "'");
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("Cannot write", path_);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
        size_ += static_cast<std::uint64_t>(written);
    }
}

void PartialFile::Truncate() {
    if (fd_ < 0) throw std::system_error(EBADF, std::generic_category(), "Closed '" + path_.string() + "'");
    if (::ftruncate(fd_, 0) != 0) ThrowErrno("Cannot empty", path_);
    size_ = 0;
}

void PartialFile::Close() {
    if (fd_ < 0) return;
    const int fd = std::exchange(fd_, -1);
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        ThrowErrno("Cannot flush", path_);
    }
    if (::close(fd) != 0) ThrowErrno("Cannot close", path_);
}

}  // namespace bingo
