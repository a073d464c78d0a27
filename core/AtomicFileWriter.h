#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace bingo {

// Writes a file so that it is replaced in one step: the bytes go to a fresh temporary file beside
// the target, and only `Commit` (flush to storage, then rename over the target) makes them visible.
// Until then the target keeps its old content; a writer destroyed without `Commit` removes its
// temporary file, so a failed write leaves neither a broken target nor litter.
class AtomicFileWriter {
  public:
    // Throws std::system_error, naming the path, when the temporary file cannot be created.
    explicit AtomicFileWriter(const std::filesystem::path& target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Throws std::system_error on any failure (full storage, file size limit...).
    void Write(std::span<const std::uint8_t> bytes);
    // Throws std::system_error when the content cannot be flushed or the rename fails; the
    // temporary file is gone then too.
    void Commit();

  private:
    void Discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace bingo
