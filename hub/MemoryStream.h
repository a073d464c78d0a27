#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace bingo {

// A growable byte stream over memory borrowed from a pool: writes append at the position (growing the
// stream), reads move the position on. Destroying it gives the memory back. Not shared across threads.
class MemoryStream {
public:
    using Buffer = std::shared_ptr<std::vector<std::uint8_t>>;
    using Giver = void (*)(Buffer);

    MemoryStream(Buffer buffer, Giver giveBack);
    ~MemoryStream();
    MemoryStream(MemoryStream&& other) noexcept;
    MemoryStream& operator=(MemoryStream&&) = delete;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    void Write(std::span<const std::uint8_t> bytes);
    // Copies up to `into.size()` bytes from the position; 0 at the end.
    std::size_t Read(std::span<std::uint8_t> into);
    std::size_t Length() const { return buffer_->size(); }
    std::size_t Capacity() const { return buffer_->capacity(); }
    std::size_t Position() const { return position_; }
    // Moves the position, at most to the end.
    void Seek(std::size_t position);
    // A copy of the whole content.
    std::vector<std::uint8_t> ToArray() const { return *buffer_; }
    std::span<const std::uint8_t> View() const { return *buffer_; }

private:
    Buffer buffer_;
    Giver giveBack_;
    std::size_t position_ = 0;
};

}  // namespace bingo
