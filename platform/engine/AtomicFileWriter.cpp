/*
 * Replaces a file's content in one step, so that a reader sees either the old file or the complete
 * new one. Bytes go into a randomly named sibling file, which is flushed, closed and then renamed
 * over the target. A writer is constructed, written to one or more times and committed once; if it
 * is destroyed uncommitted, the sibling is deleted and the target stays as it was. Siblings that a
 * killed process left behind are recognised by their name pattern and swept separately.
 */
#include "platform/engine/AtomicFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "platform/engine/FileDescriptor.h"
#include "platform/engine/FolderSync.h"

namespace engine {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " '" + path.string() + "'");
}

constexpr std::size_t kRandomDigits = 12;
constexpr std::string_view kTemporaryExtension = ".tmp";

// "<target>.<random>.tmp" in the target's folder, so the final rename never crosses file systems.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device random;
    std::string suffix(kRandomDigits, '0');
    for (char& digit : suffix) digit = kDigits[random() % 16];
    std::filesystem::path name = target;
    name += "." + suffix + std::string(kTemporaryExtension);
    return name;
}

}  // namespace

// The target ends up with this mode, reduced by the process umask, and not with the permissions of
// the file it replaces, because the rename puts a new file in its place.
AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target, unsigned mode) : target_(target) {
    // O_EXCL: never write into a file someone else created; on a name clash draw another name.
    for (int attempt = 0; !file_; ++attempt) {
        temporary_ = TemporaryNameFor(target_);
        const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              static_cast<mode_t>(mode));
        // Only a name clash is retried, up to attempt 16, so at most 17 names are tried; another
        // error, such as a missing folder, throws at once.
        if (fd >= 0) {
            file_.emplace(fd);
        } else if (errno != EEXIST || attempt == 16) {
            ThrowErrno("Cannot create", temporary_);
        }
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_) Discard();
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (!file_ || !file_->WriteAll(bytes)) ThrowErrno("Cannot write", temporary_);
}

void AtomicFileWriter::Commit() {
    try {
        // The data must reach the disk before the rename; otherwise a crash could leave the
        // target's name on an empty or partial file.
        if (!file_ || ::fsync(file_->Get()) != 0) ThrowErrno("Cannot flush", temporary_);
        const bool closed = file_->Close();
        file_.reset();
        if (!closed) ThrowErrno("Cannot close", temporary_);
        if (std::rename(temporary_.c_str(), target_.c_str()) != 0) ThrowErrno("Cannot replace", target_);
    } catch (...) {
        Discard();
        throw;
    }
    // From here the temporary name is gone, so the destructor has nothing to discard.
    committed_ = true;
    // The new content is in place; flushing the folder makes the rename itself durable.
    FlushFolder(target_.parent_path());
}

void AtomicFileWriter::WriteFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                 unsigned mode) {
    AtomicFileWriter writer(target, mode);
    writer.Write(bytes);
    writer.Commit();
}

bool AtomicFileWriter::IsTemporaryName(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // The tail is 1 + 12 + 4 = 17 characters: "a.0123456789ab.tmp" has 18 and passes, while a bare
    // ".0123456789ab.tmp" has no target name before it and is refused.
    const std::size_t tail = 1 + kRandomDigits + kTemporaryExtension.size();
    if (name.size() <= tail || !name.ends_with(kTemporaryExtension)) return false;
    const std::string_view random =
        std::string_view(name).substr(name.size() - tail, tail - kTemporaryExtension.size());
    return random.front() == '.' &&
           random.substr(1).find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Run this only while no writer is active below the folder, since a file still being written
// matches too and its commit would then fail. A missing folder ends the sweep quietly.
void AtomicFileWriter::RemoveLeftovers(const std::filesystem::path& folder) noexcept {
    std::error_code error;
    auto entry = std::filesystem::recursive_directory_iterator(folder, error);
    for (; !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        // The link itself is examined, not what it points to, so a matching symlink is removed and
        // its destination is kept.
        const auto type = entry->symlink_status(ignored).type();
        const bool file =
            type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink;
        if (file && IsTemporaryName(entry->path())) std::filesystem::remove(entry->path(), ignored);
    }
}

void AtomicFileWriter::Discard() noexcept {
    file_.reset();
    ::unlink(temporary_.c_str());
}

}  // namespace engine
