/*
 * Runs a download as a state machine in which each source has a "due" and a "requesting" state. A
 * start makes the first source due, `Update` turns a due state into a request, and the answer
 * either ends the download or makes the next source due. `Update` only issues requests; it does
 * not step the fetch. The `download_` counter ties answers to their download, and a lifetime token
 * guards against answers that come after destruction.
 */
#include "updater/VantorConfigDownloader.h"

#include <stdexcept>
#include <utility>

#include "core/BLog.h"
#include "core/HttpRequest.h"
#include "core/io/Utf8Encoding.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/MainThread.h"
#include "updater/AppUpdaterContext.h"
#include "updater/SourceChain.h"

namespace bingo {

namespace {

// Strict: an invalid byte sequence is an error, never a replacement character.
const tessaro::core::io::Utf8Encoding kEncoding;

constexpr engine::EnumName<FileServerType> kSourceNames[] = {{FileServerType::CDN, "CDN"},
                                                             {FileServerType::CDN2, "CDN2"},
                                                             {FileServerType::OSS, "OSS"},
                                                             {FileServerType::SERVER, "SERVER"}};

const char* SourceName(FileServerType source) { return engine::EnumNameOr(source, kSourceNames, "?"); }

using State = VantorConfigDownloader::InnerState;
// Row order is the fallback order, and the first row starts every download. A further source needs
// its own pair of states and a row here.
constexpr SourceChain<State>::Step kSteps[] = {
    {FileServerType::CDN, State::ReqVantorConfigFromCdn, State::RequestingCdn},
    {FileServerType::CDN2, State::ReqVantorConfigFromCdn2, State::RequestingCdn2},
    {FileServerType::OSS, State::ReqVantorConfigFromOss, State::RequestingOss},
    {FileServerType::SERVER, State::ReqVantorConfigFromServer, State::RequestingServer}};
constexpr SourceChain<State> kSources{kSteps};

}  // namespace

VantorConfigDownloader::VantorConfigDownloader(AppUpdaterContext& context, HttpRequest& httpComponnent)
    : context_(&context), httpComponnent_(&httpComponnent) {}

VantorConfigDownloader::~VantorConfigDownloader() { Dispose(); }

void VantorConfigDownloader::StartGetVantorConfigFromRemote(Callback callback, std::string_view vantorId) {
    BINGO_MAIN_THREAD_ONLY("VantorConfigDownloader");
    // Makes the answer of any earlier request stale. The earlier callback is replaced without
    // being called.
    ++download_;
    curRequestFileServerType_ = FileServerType::CDN;
    targetVantorId_ = vantorId;
    reqVantorConfigEvent_ = std::move(callback);
    state_ = kSources.First();
}

void VantorConfigDownloader::Update() {
    BINGO_MAIN_THREAD_ONLY("VantorConfigDownloader");
    // Idle, failed and requesting states have no due step, so calling this every frame sends each
    // request only once.
    if (const auto* step = kSources.Due(state_)) RequestFrom(step->source, step->asking);
}

void VantorConfigDownloader::RequestFrom(FileServerType source, InnerState requesting) {
    if (context_ == nullptr || httpComponnent_ == nullptr) return;
    // The fetch ignores a `Load` while an abandoned download's fetch still runs; wait for it to end.
    if (httpComponnent_->GetLoadState() != HttpRequest::kIdle) return;
    const std::string url =
        context_->GetVantorUrl(source == FileServerType::OSS ? std::string_view{} : targetVantorId_, source);
    // Source and state are set before `Load`, so that an answer delivered from within the call
    // would already find the requesting state; `MoveToNextSource` ignores failures in other
    // states.
    curRequestFileServerType_ = source;
    state_ = requesting;
    httpComponnent_->Load(
        url,
        [this, download = download_, life = Watch()](const std::vector<std::uint8_t>* bytes) {
            // The token is tested before any member is touched, since `this` may be gone by then.
            if (!life.expired()) OnVantorConfigResponseRet(download, bytes);
        },
        true);
}

void VantorConfigDownloader::OnVantorConfigResponseRet(std::uint64_t download,
                                                       const std::vector<std::uint8_t>* bytes) {
    if (download != download_) return;  // an answer for an abandoned download
    if (std::optional<std::string> document = DocumentOf(bytes)) {
        // State and callback stay until the next start, clear or dispose.
        if (reqVantorConfigEvent_) {
            // Called through a copy, because the callback may start or clear a download and so
            // replace the member while it runs.
            const Callback callback = reqVantorConfigEvent_;
            callback(true, document);
        }
        // No member is used after the callback, which may have destroyed this object.
        return;
    }
    MoveToNextSource();
}

std::optional<std::string> VantorConfigDownloader::DocumentOf(const std::vector<std::uint8_t>* bytes) const {
    // A null or empty body counts as a failed source and is not logged here.
    if (bytes == nullptr || bytes->empty()) return std::nullopt;
    const std::string where = std::string("VantorConfigDownloader::OnVantorConfigResponseRet ") +
                              SourceName(curRequestFileServerType_);
    // The limit is inclusive: 4194304 bytes pass, 4194305 are refused.
    if (bytes->size() > kMaxDocumentBytes) {
        BLog::Error(where + " body of " + std::to_string(bytes->size()) + " bytes is too large");
        return std::nullopt;
    }
    try {
        return kEncoding.GetString(*bytes);
    } catch (const std::invalid_argument& e) {
        // Caught here so that a badly encoded body leads to the next source instead of an
        // exception passing through the fetch.
        BLog::Error(where + " body is not UTF-8: " + e.what());
        return std::nullopt;
    }
}

void VantorConfigDownloader::MoveToNextSource() {
    if (!kSources.IsAsking(state_)) return;
    // For example, `RequestingCdn` leads to `ReqVantorConfigFromCdn2`, whose request waits for the
    // next `Update`; `RequestingServer` has no successor and falls through to the failure report.
    if (const std::optional<InnerState> next = kSources.NextAfterFailure(state_)) {
        state_ = *next;
        return;
    }
    state_ = InnerState::ReqVantorConfigFailure;
    const Callback callback = reqVantorConfigEvent_;
    // Taken before the callback runs, to tell afterwards whether it started or cleared a download
    // or destroyed this object.
    const std::uint64_t download = download_;
    const auto life = Watch();
    if (callback) callback(false, std::nullopt);
    // Unless the callback started another download (or let go of this object).
    if (!life.expired() && download == download_) Clear();
}

// Drops the callback without calling it and does not stop the fetch, whose late answer fails the
// `download_` test. The source goes back to `CDN` here, so after a failure it can be read only
// during the callback.
void VantorConfigDownloader::Clear() {
    BINGO_MAIN_THREAD_ONLY("VantorConfigDownloader");
    ++download_;
    state_ = InnerState::Idle;
    curRequestFileServerType_ = FileServerType::CDN;
    targetVantorId_.clear();
    reqVantorConfigEvent_ = nullptr;
}

// May be called repeatedly, as the destructor does after an explicit call. A start after this
// sends nothing, because `RequestFrom` finds no context or fetch.
void VantorConfigDownloader::Dispose() {
    BINGO_MAIN_THREAD_ONLY("VantorConfigDownloader");
    Clear();
    context_ = nullptr;
    httpComponnent_ = nullptr;
}

}  // namespace bingo
