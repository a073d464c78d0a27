/*
 * Carries one answer from the I/O thread to the main thread under a single mutex. The I/O side
 * calls BeginHead, AddHeader and AddBody, while the main side polls TakeHead and Publish and
 * finishes with TakeBody. The first body bytes fix the mode: a usable Content-Length within the
 * cap means filling one reserved buffer in place, and anything else means swapping batches.
 */
#include "platform/web/TransferInbox.h"

#include <charconv>

#include "platform/web/HugePages.h"

namespace web {

namespace {

// The whole value must be one number that fits: "12, 12" stops at the comma and counts as no
// length, which leads to batches.
std::optional<std::size_t> AnnouncedLength(const Headers& headers) {
    const auto text = headers.Get("Content-Length");
    if (!text) return std::nullopt;
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), length);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return length;
}

}  // namespace

TransferInbox::TransferInbox(std::size_t maxBodySize, std::vector<std::uint8_t> buffer)
    : maxBodySize_(maxBodySize), room_(std::move(buffer)) {
    // Clearing drops the old bytes but keeps the capacity, so a later reserve may need no new
    // allocation.
    room_.clear();
}

// The first body bytes belong to the final answer: libcurl passes on no body of a redirect it follows.
void TransferInbox::ChooseMode() {
    const auto length = AnnouncedLength(head_.headers);
    // An announced length over the cap does not fail here; AddBody refuses once the bytes really
    // pass the cap.
    if (!length || *length > maxBodySize_) {
        mode_ = Mode::Batches;
        return;
    }
    room_.reserve(*length);  // made once: what the main thread reads never moves
    if (room_.capacity() >= kHugePageRoom) AdviseHugePages(room_.data(), room_.capacity());
    roomData_ = room_.data();
    announced_ = *length;
    mode_ = Mode::Announced;
}

bool TransferInbox::AddBody(const char* text, std::size_t size) {
    // As bytes of the body's own type, so that the copy is one memmove rather than a loop of
    // conversions.
    const auto* data = reinterpret_cast<const std::uint8_t*>(text);
    engine::MutexLock lock(mutex_);
    if (mode_ == Mode::Undecided) ChooseMode();
    // Subtracting cannot wrap, since received_ never exceeds the cap, whereas a sum could. With a
    // cap of 10 and 8 received, a piece of 3 is refused whole because only 2 are left.
    if (size > maxBodySize_ - received_) {
        overCap_ = true;
        return false;
    }
    if (mode_ == Mode::Batches) {
        incoming_.insert(incoming_.end(), data, data + size);
        received_ += size;
        return true;
    }
    if (size > announced_ - received_) {
        overLength_ = true;
        return false;
    }
    // Past what the main thread may read, within the reserved room: copied without the lock.
    lock.unlock();
    room_.insert(room_.end(), data, data + size);
    lock.lock();
    // Raised only after the copy and under the lock, so a reader that sees the new count also sees
    // the bytes behind it.
    received_ += size;
    return true;
}

void TransferInbox::BeginHead(int status, std::string message) {
    const engine::MutexLock lock(mutex_);
    head_.status = status;
    head_.message = std::move(message);
    head_.headers.Clear();
    headChanged_ = true;
}

void TransferInbox::AddHeader(std::string name, std::string value) {
    const engine::MutexLock lock(mutex_);
    head_.headers.Add(std::move(name), std::move(value));
    headChanged_ = true;
}

std::optional<TransferInbox::Head> TransferInbox::TakeHead() {
    const engine::MutexLock lock(mutex_);
    if (!headChanged_) return std::nullopt;
    headChanged_ = false;
    return head_;
}

void TransferInbox::Publish() {
    spare_.clear();
    {
        const engine::MutexLock lock(mutex_);
        taken_ = received_;
        if (mode_ == Mode::Announced) {
            visible_ = {roomData_, received_};
            return;
        }
        // The swap keeps the lock short: the copying below runs without it, and the I/O thread
        // gets an empty buffer to fill.
        incoming_.swap(spare_);
    }
    if (spare_.empty()) return;
    batched_.insert(batched_.end(), spare_.begin(), spare_.end());
    spare_.clear();
    // The append may have moved batched_, so the view is set anew; a span taken from Body earlier
    // must not be used after this.
    visible_ = batched_;
}

std::vector<std::uint8_t> TransferInbox::TakeBody() {
    // Brings in the last batch, which would otherwise stay behind in incoming_.
    Publish();
    visible_ = {};
    const engine::MutexLock lock(mutex_);
    // With no body at all the mode is still Undecided, and the empty room_ goes back with its
    // capacity.
    return mode_ == Mode::Batches ? std::move(batched_) : std::move(room_);
}

bool TransferInbox::HasArrivals() const {
    const engine::MutexLock lock(mutex_);
    return headChanged_ || received_ != taken_;
}

bool TransferInbox::OverCap() const {
    const engine::MutexLock lock(mutex_);
    return overCap_;
}

bool TransferInbox::OverLength() const {
    const engine::MutexLock lock(mutex_);
    return overLength_;
}

}  // namespace web
