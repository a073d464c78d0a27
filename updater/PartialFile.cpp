#include "updater/PartialFile.h"

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileReader.h"

namespace bingo {

namespace {

using tessaro::core::utilities::Digest;
using tessaro::core::utilities::HashType;

constexpr int kOpenFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC;

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " '" + path.string() + "'");
}

// Never through a link: what it points to may lie outside the data folder. A planted link is
// removed (the link, not its target) and a fresh, empty file takes its place.
int OpenRefusingLinks(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), kOpenFlags | O_CREAT, 0666);
    if (fd >= 0 || errno != ELOOP) return fd;
    if (::unlink(path.c_str()) != 0) return -1;
    return ::open(path.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0666);
}

}  // namespace

PartialFile::PartialFile(std::filesystem::path path, bool withDigest)
    : path_(std::move(path)), fd_(OpenRefusingLinks(path_)) {
    if (fd_.Get() < 0) ThrowErrno("Cannot open", path_);
    struct stat status {};
    if (::fstat(fd_.Get(), &status) != 0) ThrowErrno("Cannot read the length of", path_);
    size_ = static_cast<std::uint64_t>(status.st_size);
    if (!withDigest) return;
    digest_.emplace(HashType::MD5);
    FileReader reader(path_);
    std::array<std::uint8_t, 64 * 1024> chunk{};
    std::uint64_t hashed = 0;
    while (const std::size_t n = reader.Read(chunk)) {
        digest_->Update(std::span(chunk).first(n));
        hashed += n;
    }
    if (hashed != size_) throw std::runtime_error("'" + path_.string() + "' changed while it was read");
}

void PartialFile::Append(std::span<const std::uint8_t> bytes) {
    if (fd_.Get() < 0) throw std::logic_error("'" + path_.string() + "' is closed");
    if (!fd_.WriteAll(bytes)) ThrowErrno("Cannot write", path_);
    // Advanced only after the whole write succeeded. After a failed one the file may hold more
    // than `size_` says, so it must be opened again.
    size_ += bytes.size();
    if (digest_) digest_->Update(bytes);
}

void PartialFile::Truncate() {
    if (fd_.Get() < 0) throw std::logic_error("'" + path_.string() + "' is closed");
    // The descriptor appends, so the next write lands at the new end, offset 0, without a seek.
    if (::ftruncate(fd_.Get(), 0) != 0) ThrowErrno("Cannot empty", path_);
    size_ = 0;
    if (digest_) digest_.emplace(HashType::MD5);
}

void PartialFile::Close() {
    if (fd_.Get() >= 0 && !fd_.Close()) ThrowErrno("Cannot close", path_);
}

std::string PartialFile::Md5() {
    if (!digest_) throw std::logic_error("'" + path_.string() + "' keeps no digest");
    return digest_->FinishAsHex();
}

}  // namespace bingo
