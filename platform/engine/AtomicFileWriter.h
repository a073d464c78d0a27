#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/engine/FileDescriptor.h"

namespace engine {

// Writes a file so that it is replaced in one step: the bytes go to a fresh temporary file beside
// the target ("<target>.<12 hex digits>.tmp", created with O_EXCL|O_NOFOLLOW, so a planted link is
// never followed and two writers never share one), and only `Commit` (flush to storage, rename over
// the target, flush the folder) makes them visible. Until then the target keeps its old content; a
// writer destroyed without `Commit` removes its temporary file, so a failed write leaves neither a
// broken target nor litter. What a crash leaves behind, `RemoveLeftovers` clears at the next start.
// This is the only one-step writer of the project: every file that must survive a crash uses it.
class AtomicFileWriter {
public:
    // Throws std::system_error, naming the path, when the temporary file cannot be created.
    // `mode` is the new file's permission bits (before the process's umask).
    explicit AtomicFileWriter(const std::filesystem::path& target, unsigned mode = 0666);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Throws std::system_error on any failure (full storage, file size limit...).
    void Write(std::span<const std::uint8_t> bytes);
    // Throws std::system_error when the content cannot be flushed or the rename fails; the
    // temporary file is gone then too.
    void Commit();

    // The whole of a file in one step: create, write, commit.
    static void WriteFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                          unsigned mode = 0666);
    // Removes the temporary files of writers that never finished, anywhere below `folder` (a crash
    // between create and rename). Only the engine's start calls it, when no writer is running.
    // Best effort: what cannot be listed or removed stays.
    static void RemoveLeftovers(const std::filesystem::path& folder) noexcept;
    // Whether `file` is named like one of the temporary files above.
    static bool IsTemporaryName(const std::filesystem::path& file);

private:
    void Discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::optional<FileDescriptor> file_;
    bool committed_ = false;
};

}  // namespace engine
