#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Tracked.h"
#include "updater/FileServerType.h"

namespace bingo {

class AppUpdaterContext;
class HttpRequest;

// Fetches the server-configuration document from the CDN, the second CDN, object storage and the
// file server in that order, through one frame-driven fetch; the first source that answers with a
// non-empty UTF-8 body of at most `kMaxDocumentBytes` wins. A download ends with exactly one callback:
// that body, or one failure after every source failed. Object storage is always asked for the
// channel's current document. The shell's server-configuration manager and the updater each drive one.
//
// Each request is tagged with the download it belongs to: an answer that arrives after a new start,
// a `Clear` or a `Dispose` reports into nothing. Main thread only.
class VantorConfigDownloader : public Tracked {
public:
    enum class InnerState : std::int32_t {
        Idle = 0,
        ReqVantorConfigFromCdn = 1,
        RequestingCdn = 2,
        ReqVantorConfigFromCdn2 = 3,
        RequestingCdn2 = 4,
        ReqVantorConfigFromOss = 5,
        RequestingOss = 6,
        ReqVantorConfigFromServer = 7,
        RequestingServer = 8,
        ReqVantorConfigFailure = 9,
    };

    // (true, the document) or (false, none).
    using Callback = std::function<void(bool success, const std::optional<std::string>& contents)>;

    static constexpr std::size_t kMaxDocumentBytes = std::size_t{4} * 1024 * 1024;

    // Both are the creator's and must outlive this object or its `Dispose`.
    VantorConfigDownloader(AppUpdaterContext& context, HttpRequest& httpComponnent);
    VantorConfigDownloader(const VantorConfigDownloader&) = delete;
    VantorConfigDownloader& operator=(const VantorConfigDownloader&) = delete;
    ~VantorConfigDownloader();

    // An empty id asks for the channel's current document. The first request goes out on the next
    // `Update`; a download running meanwhile is abandoned, and its answer is never taken for this one.
    void StartGetVantorConfigFromRemote(Callback callback, std::string_view vantorId);
    // Issues the request of the current step, once the fetch is free.
    void Update();
    void Clear();
    // As `Clear`, and forgets the context and the fetch.
    void Dispose();

    // The source of the current or last request; the updater reads it in its callback.
    FileServerType CurRequestFileServerType() const { return curRequestFileServerType_; }
    InnerState State() const { return state_; }
    const std::string& TargetVantorId() const { return targetVantorId_; }

private:
    void RequestFrom(FileServerType source, InnerState requesting);
    void OnVantorConfigResponseRet(std::uint64_t download, const std::vector<std::uint8_t>* bytes);
    // The body as a document, or none (logged) when it is empty, too large or not UTF-8.
    std::optional<std::string> DocumentOf(const std::vector<std::uint8_t>* bytes) const;
    void MoveToNextSource();

    InnerState state_ = InnerState::Idle;
    std::string targetVantorId_;
    Callback reqVantorConfigEvent_;
    AppUpdaterContext* context_;
    HttpRequest* httpComponnent_;
    FileServerType curRequestFileServerType_ = FileServerType::CDN;
    // Bumped by every start, clear and dispose; a request carries the value it was issued under.
    std::uint64_t download_ = 0;
};

}  // namespace bingo
