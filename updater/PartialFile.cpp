/*
 * Keeps the length and the optional MD5 of an append-only file in step with its content. Opening
 * takes the length from the file system and hashes what is already there; each append then
 * advances both. Neither needs the descriptor, so they can be read after `Close`.
 */
#include "updater/PartialFile.h"

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#include "core/FileReader.h"

namespace bingo {

namespace {

using tessaro::core::utilities::Digest;
using tessaro::core::utilities::HashType;

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " '" + path.string() + "'");
}

}  // namespace

PartialFile::PartialFile(std::filesystem::path path, bool withDigest)
    : path_(std::move(path)), fd_(::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666)) {
    if (fd_.Get() < 0) ThrowErrno("Cannot open", path_);
    struct stat status {};
    if (::fstat(fd_.Get(), &status) != 0) ThrowErrno("Cannot read the length of", path_);
    size_ = static_cast<std::uint64_t>(status.st_size);
    if (!withDigest) return;
    digest_.emplace(HashType::MD5);
    // A second, reading handle is needed because `fd_` is open for writing only.
    FileReader reader(path_);
    std::array<std::uint8_t, 64 * 1024> chunk{};
    std::uint64_t hashed = 0;
    while (const std::size_t n = reader.Read(chunk)) {
        digest_->Update(std::span(chunk).first(n));
        hashed += n;
    }
    // If 400 bytes were measured but 380 read, digest and length would describe different
    // contents.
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
