/*
 * Fetches a configuration document by trying CDN, CDN2, OSS and SERVER in turn until one answers
 * with non-empty UTF-8 text within the size limit. A start only records the target and the first
 * state; Update sends the request for that state. The answer either goes to the callback or moves
 * the state on, and a following Update asks the next source. A download counter, raised by each
 * start and clear, tells a late answer from a current one.
 */
#include "shell/VantorConfigDownloader.h"

#include <stdexcept>
#include <utility>

#include "core/BLog.h"
#include "core/HttpRequest.h"
#include "core/io/Utf8Encoding.h"
#include "updater/AppUpdaterContext.h"

namespace bingo {

namespace {

// Strict: an invalid byte sequence is an error, never a replacement character.
const tessaro::core::io::Utf8Encoding m_Encoding;

const char* SourceName(FileServerType source) {
    switch (source) {
        case FileServerType::CDN:
            return "CDN";
        case FileServerType::CDN2:
            return "CDN2";
        case FileServerType::OSS:
            return "OSS";
        case FileServerType::SERVER:
            return "SERVER";
    }
    return "?";
}

}  // namespace

VantorConfigDownloader::VantorConfigDownloader(AppUpdaterContext& context, HttpRequest& httpComponnent)
    : mContext(&context), mHttpComponnent(&httpComponnent) {}

VantorConfigDownloader::~VantorConfigDownloader() { Dispose(); }

void VantorConfigDownloader::StartGetVantorConfigFromRemote(Callback callback, std::string_view vantorId) {
    // A new number makes the answer of an earlier download stale, so a second start replaces the
    // first, whose callback is dropped without being called.
    ++download_;
    curRequestFileServerType_ = FileServerType::CDN;
    mTargetVantorId = vantorId;
    mReqVantorConfigEvent = std::move(callback);
    mState = InnerState::ReqVantorConfigFromCdn;
}

void VantorConfigDownloader::Update() {
    switch (mState) {
        case InnerState::ReqVantorConfigFromCdn:
            RequestFrom(FileServerType::CDN, InnerState::RequestingCdn);
            break;
        case InnerState::ReqVantorConfigFromCdn2:
            RequestFrom(FileServerType::CDN2, InnerState::RequestingCdn2);
            break;
        case InnerState::ReqVantorConfigFromOss:
            RequestFrom(FileServerType::OSS, InnerState::RequestingOss);
            break;
        case InnerState::ReqVantorConfigFromServer:
            RequestFrom(FileServerType::SERVER, InnerState::RequestingServer);
            break;
        // The requesting states land here, so a frame does nothing while a fetch runs, nor after a
        // success, which leaves its state in place.
        default:
            break;
    }
}

void VantorConfigDownloader::RequestFrom(FileServerType source, InnerState requesting) {
    if (mContext == nullptr || mHttpComponnent == nullptr) return;
    // The fetch ignores a `Load` while an abandoned download's fetch still runs; wait for it to end.
    if (mHttpComponnent->GetLoadState() != HttpRequest::kIdle) return;
    const std::string url =
        mContext->GetVantorUrl(source == FileServerType::OSS ? std::string_view{} : mTargetVantorId, source);
    // Source and state are set before Load, so an answer would find them right even if it came
    // from inside that call.
    curRequestFileServerType_ = source;
    mState = requesting;
    mHttpComponnent->Load(
        url,
        [this, download = download_, life = Watch()](const std::vector<std::uint8_t>* bytes) {
            // The fetch may outlive this object, so `life` is tested before a member is touched;
            // `download` is the number at the time of the request.
            if (!life.expired()) OnVantorConfigResponseRet(download, bytes);
        },
        true);
}

void VantorConfigDownloader::OnVantorConfigResponseRet(std::uint64_t download,
                                                       const std::vector<std::uint8_t>* bytes) {
    if (download != download_) return;  // an answer for an abandoned download
    if (std::optional<std::string> document = DocumentOf(bytes)) {
        // State and callback stay until the next start, clear or dispose.
        if (mReqVantorConfigEvent) {
            // A copy is called, because the callback may start, clear or dispose this downloader,
            // which would replace the stored function while it runs.
            const Callback callback = mReqVantorConfigEvent;
            callback(true, document);
        }
        return;
    }
    MoveToNextSource();
}

std::optional<std::string> VantorConfigDownloader::DocumentOf(const std::vector<std::uint8_t>* bytes) const {
    // No body or an empty one just means the next source, without a log line; a body that is too
    // large or badly encoded is logged as well.
    if (bytes == nullptr || bytes->empty()) return std::nullopt;
    const std::string where = std::string("VantorConfigDownloader::OnVantorConfigResponseRet ") +
                              SourceName(curRequestFileServerType_);
    if (bytes->size() > kMaxDocumentBytes) {
        BLog::Error(where + " body of " + std::to_string(bytes->size()) + " bytes is too large");
        return std::nullopt;
    }
    try {
        return m_Encoding.GetString(*bytes);
    } catch (const std::invalid_argument& e) {
        BLog::Error(where + " body is not UTF-8: " + e.what());
        return std::nullopt;
    }
}

void VantorConfigDownloader::MoveToNextSource() {
    switch (mState) {
        case InnerState::RequestingCdn:
            mState = InnerState::ReqVantorConfigFromCdn2;
            break;
        case InnerState::RequestingCdn2:
            mState = InnerState::ReqVantorConfigFromOss;
            break;
        case InnerState::RequestingOss:
            mState = InnerState::ReqVantorConfigFromServer;
            break;
        case InnerState::RequestingServer: {
            mState = InnerState::ReqVantorConfigFailure;
            const Callback callback = mReqVantorConfigEvent;
            // Number and life are noted before the callback, and life is tested first, as
            // download_ is gone with the object. If download 7 fails and its callback starts
            // download 8, the numbers differ and Clear must not wipe the new one.
            const std::uint64_t download = download_;
            const auto life = Watch();
            if (callback) callback(false, std::nullopt);
            // Unless the callback started another download (or let go of this object).
            if (!life.expired() && download == download_) Clear();
            break;
        }
        default:
            break;
    }
}

void VantorConfigDownloader::Clear() {
    // A running fetch is not stopped; the raised number makes its answer be ignored.
    ++download_;
    mState = InnerState::Idle;
    curRequestFileServerType_ = FileServerType::CDN;
    mTargetVantorId.clear();
    mReqVantorConfigEvent = nullptr;
}

void VantorConfigDownloader::Dispose() {
    Clear();
    // With these null, RequestFrom returns at once, so a later Update sends nothing.
    mContext = nullptr;
    mHttpComponnent = nullptr;
}

}  // namespace bingo
