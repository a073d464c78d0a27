/*
 * Drives libcurl transfers on a thread of its own and trades commands and results with the main
 * thread through lists under one mutex. Each round of Run takes the commands, opens what the queue
 * allows, lets libcurl move bytes, collects what ended, reports it and then sleeps in Poll. An
 * open transfer holds a place in the queue's count for its origin, and whichever path takes it out
 * during a round gives that place back with Close.
 */
#include "platform/web/WebIoThread.h"

#include <algorithm>
#include <exception>

#include "platform/web/CurlTransfer.h"

namespace web {

namespace {

// Long enough to cost nothing while idle; libcurl shortens it to its own next time-out.
constexpr std::chrono::milliseconds kIdlePoll{1000};

}  // namespace

WebIoThread::WebIoThread(std::size_t perOrigin, std::size_t total)
    : perOrigin_(perOrigin), total_(total), queue_(perOrigin, total), thread_([this] { Run(); }) {}

WebIoThread::~WebIoThread() {
    {
        const engine::MutexLock lock(mutex_);
        stopping_ = true;
    }
    // Without the wake-up the join below could wait until kIdlePoll runs out.
    multi_.Wakeup();
    thread_.join();
}

void WebIoThread::Start(std::shared_ptr<CurlTransfer> transfer) {
    {
        const engine::MutexLock lock(mutex_);
        toStart_.push_back(std::move(transfer));
    }
    multi_.Wakeup();
}

void WebIoThread::Cancel(const std::shared_ptr<CurlTransfer>& transfer) {
    {
        const engine::MutexLock lock(mutex_);
        const auto same = [&transfer](const auto& held) { return held == transfer; };
        // One not picked up yet, or one that ended meanwhile, is simply forgotten.
        if (std::erase_if(toStart_, same) > 0) return;
        if (std::erase_if(ended_, [&transfer](const Ended& ended) { return ended.transfer == transfer; }) > 0)
            return;
        // The I/O thread has picked this one up, so only that thread may take it off the multi
        // handle. Its bytes may go on moving for a moment after this returns.
        toCancel_.push_back(transfer);
    }
    multi_.Wakeup();
}

void WebIoThread::SetLimits(std::size_t perOrigin, std::size_t total) {
    {
        const engine::MutexLock lock(mutex_);
        perOrigin_ = perOrigin;
        total_ = total;
    }
    multi_.Wakeup();
}

std::vector<WebIoThread::Ended> WebIoThread::TakeEnded() {
    const engine::MutexLock lock(mutex_);
    // Reset under the same lock that empties the list, so news reported afterwards is not lost.
    hasNews_ = false;
    return std::exchange(ended_, {});
}

void WebIoThread::WaitForNews(std::chrono::milliseconds timeout) {
    // The end is fixed once, so a wake-up without news does not stretch the wait.
    const auto until = std::chrono::steady_clock::now() + timeout;
    engine::MutexLock lock(mutex_);
    while (!hasNews_) {
        if (newsSignal_.wait_until(lock, until) == std::cv_status::timeout) return;
    }
}

void WebIoThread::Run() {
    while (TakeCommands()) {
        // Declared outside the try, so that transfers collected before an exception are still
        // reported.
        std::vector<Ended> ended;
        try {
            OpenStartable(ended);
            multi_.Perform();
            CollectEnded(ended);
        } catch (const std::exception&) {
            EndAllOpen(ended);
        }
        // A connection that closed lets the next waiting transfer open one at once.
        const bool openNext = !ended.empty() && queue_.WaitingCount() > 0;
        // This moves the list away, which is why openNext is worked out before it.
        Report(std::move(ended));
        if (openNext) continue;
        try {
            multi_.Poll(kIdlePoll);
        } catch (const std::exception&) {
            std::vector<Ended> failed;
            EndAllOpen(failed);
            Report(std::move(failed));
            // A Poll that threw may not have slept, so the thread gives way before it tries again.
            std::this_thread::yield();
        }
    }
    DropAll();
}

// libcurl itself failed (out of memory): nothing open can go on.
void WebIoThread::EndAllOpen(std::vector<Ended>& ended) {
    // Emptying open_ first means later rounds find none of these transfers there.
    for (auto& transfer : std::exchange(open_, {})) {
        multi_.Remove(transfer->Handle());
        queue_.Close(transfer->Origin());
        ended.push_back({std::move(transfer), CURLE_OUT_OF_MEMORY});
    }
}

bool WebIoThread::TakeCommands() {
    std::vector<std::shared_ptr<CurlTransfer>> starts;
    std::vector<std::shared_ptr<CurlTransfer>> cancels;
    {
        const engine::MutexLock lock(mutex_);
        if (stopping_) return false;
        starts = std::exchange(toStart_, {});
        cancels = std::exchange(toCancel_, {});
        queue_.SetLimits(perOrigin_, total_);
    }
    // Cancels can go before starts: Cancel itself removes a transfer that is still in toStart_, so
    // those listed here were picked up in an earlier round.
    for (const auto& transfer : cancels) {
        // A waiting transfer holds no connection, so leaving the queue is enough; an open one must
        // also come off the multi handle and be closed in the queue.
        if (queue_.RemoveWaiting([&transfer](const auto& held) { return held == transfer; })) continue;
        const auto found = std::find(open_.begin(), open_.end(), transfer);
        if (found == open_.end()) continue;  // it ended here before the cancel came
        multi_.Remove(transfer->Handle());
        queue_.Close(transfer->Origin());
        open_.erase(found);
    }
    for (auto& transfer : starts) {
        // Copied first, because the transfer is moved away in the call that also needs its origin.
        const std::string origin = transfer->Origin();
        queue_.Push(std::move(transfer), origin);
    }
    return true;
}

void WebIoThread::OpenStartable(std::vector<Ended>& ended) {
    for (auto& [transfer, origin] : queue_.TakeStartable()) {
        try {
            multi_.Add(transfer->Handle());
            open_.push_back(std::move(transfer));
        } catch (const std::exception&) {
            // TakeStartable has already counted this transfer as open, so a failed start must give
            // the place back. The other transfers go on.
            queue_.Close(origin);
            ended.push_back({std::move(transfer), CURLE_FAILED_INIT});
        }
    }
}

void WebIoThread::CollectEnded(std::vector<Ended>& ended) {
    for (const auto& [handle, result] : multi_.TakeDone()) {
        CURL* const easy = handle;  // clang 14 cannot capture a structured binding
        const auto found = std::find_if(open_.begin(), open_.end(),
                                        [easy](const auto& transfer) { return transfer->Handle() == easy; });
        if (found == open_.end()) continue;
        // Off the multi handle before the main thread reads it.
        multi_.Remove(easy);
        // The origin is read while the pointer still holds the transfer; the next step moves it
        // out, and the erase then drops the emptied entry.
        queue_.Close((*found)->Origin());
        ended.push_back({std::move(*found), result});
        open_.erase(found);
    }
}

void WebIoThread::Report(std::vector<Ended> ended) {
    // HasArrivals stays true until the main thread takes the data, so the same bytes can raise the
    // news in several rounds.
    const bool arrived =
        std::any_of(open_.begin(), open_.end(), [](const auto& transfer) { return transfer->HasArrivals(); });
    if (ended.empty() && !arrived) return;
    {
        const engine::MutexLock lock(mutex_);
        for (auto& entry : ended) ended_.push_back(std::move(entry));
        hasNews_ = true;
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    newsSignal_.notify_all();
}

void WebIoThread::DropAll() {
    // The handles come off the multi handle while open_ still keeps their transfers alive. Nothing
    // is reported.
    for (const auto& transfer : open_) multi_.Remove(transfer->Handle());
    open_.clear();
    queue_.TakeWaiting();
}

}  // namespace web
