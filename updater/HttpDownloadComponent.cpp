/*
 * Runs a download as a coroutine that leaves its outcome in `state_`, and a per-frame step that
 * acts on it. `Download` stores the arguments and starts the first attempt, which asks for the
 * length with HEAD, fetches what is missing with GET, then checks and renames the partial file. An
 * attempt that throws ends in `DownloadAgain`, and `OnUpdate` then waits and starts another or
 * gives up. The partial file carries progress from one attempt to the next, and is deleted where
 * its bytes can no longer lead to the expected file.
 */
#include "updater/HttpDownloadComponent.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/AssetsFileSystem.h"
#include "core/BLog.h"
#include "core/InvariantText.h"
#include "core/utilities/CryptoUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FolderSync.h"
#include "platform/engine/MainThread.h"
#include "platform/web/WebRequest.h"
#include "updater/DownloadAnswer.h"
#include "updater/PartialFile.h"

namespace bingo {

namespace {

using tessaro::core::utilities::CryptoUtility;
using tessaro::core::utilities::HashType;

constexpr double kRetryInterval = 3.0;

// A failed delete is swallowed so that the error the caller is about to throw is the one that gets
// logged.
void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// What "If-Range" may carry: a strong ETag, else the modification date. A file changed on the
// server then comes whole (200) instead of a range of the new version behind old bytes.
std::optional<std::string> ValidatorOf(const web::WebRequest& head) {
    if (auto etag = head.GetResponseHeader("ETag"); etag && !etag->empty() && !etag->starts_with("W/"))
        return etag;
    if (auto modified = head.GetResponseHeader("Last-Modified"); modified && !modified->empty())
        return modified;
    return std::nullopt;
}

}  // namespace

HttpDownloadComponent::HttpDownloadComponent() : retryInterval_(kRetryInterval) {}

std::optional<std::string> HttpDownloadComponent::TemporaryPathFor(std::string_view filePath,
                                                                   std::string_view md5) {
    // The digest is lowered first, so "AB12" and "ab12" resume the same partial file. The newline
    // keeps the two parts apart: without it, path "a" with digest "b1" and path "ab" with digest
    // "1" would give one key. An empty digest still gives a usable name, which depends on the path
    // alone.
    const std::string key = std::string(filePath) + '\n' + InvariantText::ToLower(md5);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(key.data());
    const std::string name =
        "g_caches/" + CryptoUtility::GetHash({bytes, key.size()}, HashType::MD5) + "_tmp";
    try {
        return AssetsFileSystem::GetWritePath(name, false, std::nullopt);
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;  // no writable root: every attempt fails and is counted
    }
}

void HttpDownloadComponent::Download(std::string url, std::string filePath, std::string md5,
                                     DownloadCompletedCallBack downloadCompleted) {
    BINGO_MAIN_THREAD_ONLY("HttpDownloadComponent");
    // A call made while busy is dropped whole: its callback is neither stored nor called, so
    // owners check `IsCanWorking` first.
    if (state_ != DownloadState::Idle) return;
    Clear();
    Collect(std::move(url), std::move(filePath), std::move(md5), std::move(downloadCompleted));
    // Set before the routine starts, so that an attempt which fails before its first wait can
    // leave `DownloadAgain` behind without it being overwritten here.
    state_ = DownloadState::Downloading;
    StartAttempt();
}

void HttpDownloadComponent::Collect(std::string url, std::string filePath, std::string md5,
                                    DownloadCompletedCallBack downloadCompleted) {
    BINGO_MAIN_THREAD_ONLY("HttpDownloadComponent");
    url_ = std::move(url);
    filePath_ = std::move(filePath);
    // `md5` is read here for the name and may only be moved into `md5_` afterwards.
    temporyPath_ = TemporaryPathFor(filePath_, md5).value_or("");
    if (!temporyPath_.empty()) {
        // A folder that cannot be made shows as a failed attempt when the partial file is opened.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(temporyPath_).parent_path(), ignored);
    }
    md5_ = std::move(md5);
    downloadCompletedCallBack_ = std::move(downloadCompleted);
}

void HttpDownloadComponent::Clear() {
    BINGO_MAIN_THREAD_ONLY("HttpDownloadComponent");
    if (routine_.IsRunning()) StopRoutine(routine_);
    routine_ = {};
    retryStartTime_ = 0.0;
    retryCount_ = 0;
    state_ = DownloadState::Idle;
    url_.clear();
    filePath_.clear();
    temporyPath_.clear();
    md5_.clear();
    downloadCompletedCallBack_ = nullptr;
    progress_ = 0.0f;
}

// The routine never calls the owner itself. It only sets `state_`, and the callback runs from this
// step, because `Report` calls `Clear`, which stops a running routine and must not do so from
// inside that routine.
void HttpDownloadComponent::OnUpdate() {
    const double now = GetEngine().RealtimeSinceStartup();
    switch (state_) {
        case DownloadState::StartDownload:
            state_ = DownloadState::Downloading;
            StartAttempt();
            break;
        case DownloadState::DownloadAgain:
            // The first attempt is not counted as a retry. With MAX_RETRY_COUNT at 3, failures one
            // to three raise the count to 1, 2 and 3 and each leads to a wait; the fourth failure
            // finds 3 < 3 false and ends the download, after four attempts in all.
            if (retryCount_ < MAX_RETRY_COUNT) {
                retryStartTime_ = now;
                ++retryCount_;
                state_ = DownloadState::WaitToRetry;
            } else {
                state_ = DownloadState::DownloadFailure;
            }
            break;
        case DownloadState::WaitToRetry:
            if (retryCount_ > 0 && now - retryStartTime_ > retryInterval_) {
                retryStartTime_ = 0.0;
                state_ = DownloadState::Downloading;
                StartAttempt();
            }
            break;
        case DownloadState::DownloadSuccess:
            Report(true);
            break;
        case DownloadState::DownloadFailure:
            Report(false);
            break;
        case DownloadState::Idle:
        case DownloadState::Downloading:
            break;
    }
}

// Cleared before the call, so that the owner may start the next download from inside it; an error
// the callback throws reaches the frame loop with the component already idle.
void HttpDownloadComponent::Report(bool success) {
    const DownloadCompletedCallBack callback = std::move(downloadCompletedCallBack_);
    Clear();
    if (callback) callback(success);
}

void HttpDownloadComponent::StartAttempt() { routine_ = StartRoutine(DownloadRoutine()); }

// One attempt. The requests and the open partial file live in the routine's frame, so stopping the
// routine (Clear, destruction) aborts the requests and closes the file. Every error, storage errors
// included, ends the attempt as a failed one: nothing may leave the component stuck downloading.
engine::Routine HttpDownloadComponent::DownloadRoutine() {
    std::unique_ptr<web::WebRequest> head;
    std::unique_ptr<web::WebRequest> get;
    std::optional<PartialFile> file;
    try {
        if (temporyPath_.empty()) throw std::runtime_error("no writable root for the partial file");
        head = web::WebRequest::Head(url_);
        head->SendWebRequest();
        co_await engine::WaitFor(*head);
        if (head->IsNetworkError() || head->IsHttpError())
            throw std::runtime_error("HEAD " + url_ + " failed: " + head->Error());
        const auto total = DownloadAnswer::ParseLength(head->GetResponseHeader("Content-Length"));
        if (!total) throw std::runtime_error("HEAD " + url_ + " gave no readable Content-Length");

        // With a digest expected, opening also reads and hashes all the bytes already held, in one
        // go within this frame.
        file.emplace(temporyPath_, !md5_.empty());
        // No range can repair a file that is too long, so it is deleted and the next attempt
        // starts from an empty one. It is closed first, as before every delete here.
        if (file->Size() > *total) {
            file.reset();
            RemoveQuietly(temporyPath_);
            throw std::runtime_error("the partial file of " + url_ + " is longer than the file");
        }
        // With 400 of 1000 bytes held, the range starts at offset 400, the first missing byte.
        // With all 1000 held, for instance after a rename that failed, the GET is skipped and only
        // the checks and the move are repeated. A file of length 0 skips it too, and the empty
        // file just created is moved.
        if (file->Size() < *total) {
            const std::uint64_t start = file->Size();
            get = web::WebRequest::Get(url_);
            if (start > 0) {
                get->SetRequestHeader("Range",
                                      "bytes=" + std::to_string(start) + "-" + std::to_string(*total));
                if (auto validator = ValidatorOf(*head))
                    get->SetRequestHeader("If-Range", std::move(*validator));
            }
            get->SendWebRequest();
            std::optional<DownloadAnswer::Verdict> verdict;
            std::size_t written = 0;  // bytes of the answer's body already in the file
            for (;;) {
                // Read before the body, so that the pass which sees the end also takes the last
                // bytes. Asked afterwards, it could end the loop with bytes still unwritten.
                const bool done = get->IsDone();
                const auto body = get->Data();
                // The head is complete once body bytes arrived or the request ended.
                if (!verdict && (done || !body.empty())) {
                    const auto range = get->GetResponseHeader("Content-Range");
                    verdict = DownloadAnswer::Judge(
                        get->ResponseCode(), range ? std::optional<std::string_view>(*range) : std::nullopt,
                        start, *total);
                    // Thrown before anything is appended and without deleting the file, so the
                    // bytes held before this request remain for the next attempt.
                    if (*verdict == DownloadAnswer::Verdict::Reject) {
                        throw std::runtime_error("GET " + url_ + " answered " +
                                                 std::to_string(get->ResponseCode()) +
                                                 " with a body that does not continue the partial file");
                    }
                    // The body holds the file from its first byte, so the old bytes must go before
                    // the append below. `written` is still 0 here, so nothing of the body is
                    // skipped.
                    if (*verdict == DownloadAnswer::Verdict::Restart) file->Truncate();
                }
                if (verdict) {
                    // `Data` gives the body from its start each time, so only the part past
                    // `written` is new: if it had 100 bytes in the last pass and has 250 now, 150
                    // are appended.
                    const auto fresh = body.subspan(written);
                    // Checked before the append, so the file never grows past the announced
                    // length.
                    if (file->Size() + fresh.size() > *total) {
                        file.reset();
                        RemoveQuietly(temporyPath_);
                        throw std::runtime_error("GET " + url_ + " sent more bytes than announced");
                    }
                    file->Append(fresh);
                    written = body.size();
                }
                progress_ =
                    *total == 0
                        ? 1.0f
                        : static_cast<float>(static_cast<double>(file->Size()) / static_cast<double>(*total));
                if (done) break;
                co_await engine::NextFrame();
            }
            // Tested only after the loop has stored what arrived, so a connection that breaks off
            // still leaves its bytes to resume from.
            if (get->IsNetworkError() || get->IsHttpError())
                throw std::runtime_error("GET " + url_ + " failed: " + get->Error());
        }
        // Closing comes before the checks because it can itself report a storage error, which then
        // fails the attempt before the rename. `Size` and `Md5` still work on the closed file.
        file->Close();
        const std::uint64_t have = file->Size();
        // The request ended without an error yet the count is wrong, so the file is dropped and
        // not resumed.
        if (have != *total) {
            file.reset();
            RemoveQuietly(temporyPath_);
            throw std::runtime_error("GET " + url_ + " gave " + std::to_string(have) + " of " +
                                     std::to_string(*total) + " bytes");
        }
        const std::optional<std::string> md5 = md5_.empty() ? std::nullopt : std::optional(file->Md5());
        file.reset();
        Finish(md5);
    } catch (const std::exception& error) {
        BLog::Warning("Download attempt failed: " + std::string(error.what()));
        state_ = DownloadState::DownloadAgain;
    }
}

// Runs inside the try block of `DownloadRoutine`, so what it throws becomes a failed attempt. A
// wrong digest deletes the file, since resuming would keep the bad bytes; an error while moving
// leaves the whole file for the next attempt.
void HttpDownloadComponent::Finish(const std::optional<std::string>& md5) {
    if (md5 && !InvariantText::EqualsIgnoreCase(*md5, md5_)) {
        RemoveQuietly(temporyPath_);
        throw std::runtime_error("the MD5 of " + url_ + " is " + *md5 + ", expected " + md5_);
    }
    MoveIntoPlace();
    progress_ = 1.0f;
    state_ = DownloadState::DownloadSuccess;
}

// One rename, which replaces an older file in one step: there is never a moment without the file.
void HttpDownloadComponent::MoveIntoPlace() {
    const std::filesystem::path target(filePath_);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    // A rename does not copy, so the partial file and the target must be on the same file system.
    std::filesystem::rename(temporyPath_, target);
    engine::FlushFolder(target.parent_path());
}

}  // namespace bingo
