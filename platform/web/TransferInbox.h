#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Mutex.h"
#include "platform/web/Headers.h"

namespace web {

// The hand-over of one transfer's answer from the I/O thread to the main thread: the head of the
// latest answer and the body bytes, published to the main thread under a lock. A body of announced
// length is received straight into room made once for it (bounded by the cap), and the main thread
// sees its prefix; any other body comes in batches that the main thread appends.
class TransferInbox {
public:
    struct Head {
        int status = 0;
        std::string message;
        Headers headers;
    };

    // `buffer`: room given back by an earlier transfer, used for a body of announced length.
    TransferInbox(std::size_t maxBodySize, std::vector<std::uint8_t> buffer);

    // --- I/O thread ---------------------------------------------------------------------------------
    // False, keeping nothing, when the bytes would take the body past the cap or past its announced
    // length.
    bool AddBody(const char* data, std::size_t size);
    // A new answer (after a redirect or an interim 1xx): its fields replace the last ones.
    void BeginHead(int status, std::string message);
    void AddHeader(std::string name, std::string value);

    // --- Main thread --------------------------------------------------------------------------------
    // The head when it changed since the last call.
    std::optional<Head> TakeHead();
    // Makes the bytes that arrived so far readable through `Body`.
    void Publish();
    std::span<const std::uint8_t> Body() const { return visible_; }
    // The whole body, once the I/O thread is done with the transfer.
    std::vector<std::uint8_t> TakeBody();
    bool OverCap() const;
    bool OverLength() const;
    std::size_t MaxBodySize() const { return maxBodySize_; }

    // Bytes or a head wait to be published. Any thread.
    bool HasArrivals() const;

private:
    enum class Mode { Undecided, Announced, Batches };

    void ChooseMode() BINGO_REQUIRES(mutex_);

    const std::size_t maxBodySize_;
    mutable engine::Mutex mutex_;
    Mode mode_ BINGO_GUARDED_BY(mutex_) = Mode::Undecided;
    Head head_ BINGO_GUARDED_BY(mutex_);
    bool headChanged_ BINGO_GUARDED_BY(mutex_) = false;
    bool overCap_ BINGO_GUARDED_BY(mutex_) = false;
    bool overLength_ BINGO_GUARDED_BY(mutex_) = false;
    std::size_t received_ BINGO_GUARDED_BY(mutex_) = 0;  // published to the main thread under the lock
    std::size_t taken_ BINGO_GUARDED_BY(mutex_) = 0;     // what the main thread has published

    // I/O thread, for a body of announced length: room reserved once, filled in place; the main thread
    // reads only the prefix it was told of, which is never written again.
    std::vector<std::uint8_t> room_;
    const std::uint8_t* roomData_ BINGO_GUARDED_BY(mutex_) = nullptr;
    std::size_t announced_ BINGO_GUARDED_BY(mutex_) = 0;
    // For other bodies: a batch filled by the I/O thread, swapped with the main thread's empty one.
    std::vector<std::uint8_t> incoming_ BINGO_GUARDED_BY(mutex_);
    std::vector<std::uint8_t> spare_;
    std::vector<std::uint8_t> batched_;  // main thread: the body so far

    std::span<const std::uint8_t> visible_;
};

}  // namespace web
