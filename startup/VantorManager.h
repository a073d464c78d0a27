#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Tracked.h"
#include "hub/IVantorService.h"
#include "hub/Vantor.h"
#include "net/msg/vantor.pb.h"

namespace bingo {

class HttpRequest;
class VantorConfigDownloader;

// The hub's server-configuration service (`GameEntity::Vantor`). At each sign-in it makes a new
// `Vantor` record; it downloads the server-configuration document, has the record choose the rollout
// entry and the server (in a developer build the test server stored on the device) and announces the
// result; it builds the server-configuration request and judges the lobby's answer, which may confirm
// the document or name another one to download. Failures open message boards. Main thread only.
class VantorManager : public IVantorService, public Tracked {
public:
    // The board types this service opens (`BoardType` values, stored in the board data).
    static constexpr std::int32_t kVantorDownloadFailed = 14;
    static constexpr std::int32_t kVantorRespFail = 66;
    // Another document id named by the lobby is followed this often per sign-in, then refused.
    static constexpr int kMaxRedirects = 3;

    // What this service asks of its neighbours. The start-up passes the SDK module's account id
    // (`VendorMan::GetQpid`), the board manager's `OpenBoardWindow(type)` with empty parameters, and
    // the board manager's registration of the document download's retry button, made with the service.
    struct Seams {
        std::function<std::string()> accountId;
        std::function<void(std::int32_t boardType)> openBoard;
        std::function<void(std::function<void()> retry, Liveness life)> registerRetry;
    };

    // The shell's own neighbours: the hub's SDK module for the account id (empty while there is
    // none) and the board manager for the boards and their retry.
    static Seams ShellSeams();

    explicit VantorManager(Seams seams = {});
    ~VantorManager() override;
    VantorManager(const VantorManager&) = delete;
    VantorManager& operator=(const VantorManager&) = delete;

    // Registers the handlers of sign-in success and of the lobby's answer on the event bus.
    void Init();
    // Every frame: the fetch, then the downloader.
    void Update() override;
    // Starts a download of the document; none or empty asks for the channel's current document.
    void DownloadFromRemote(const std::optional<std::string>& vantorId);
    // Chooses a server from the stored document (automatically when `name` is empty) and sends
    // `VantorParsed`. Without a record or a document it logs and does nothing.
    void SelectServer(std::string_view name);
    // The server-configuration request for the lobby connection manager.
    ::msg::VantorReq VantorReq() const override;

    // The current record: none before the first sign-in and after `Shutdown`.
    bingo::Vantor* Info() const override { return vantor_.get(); }
    const std::string& HotfixURL() const { return hotfixURL_; }
    void SetHotfixURL(std::string url) { hotfixURL_ = std::move(url); }
    // True once after a document named by the lobby has been read: the start-up sends the
    // server-configuration request again for it, so that the answer can confirm it.
    bool TakeOwedRequest();

    // At the hand-over: no event reaches this service any more and no download runs; `Info` stays.
    void Stop();
    // When the app quits: `Stop`, and the document, the record and the hot-fix address go.
    void Shutdown() override;

    void OnQpidGot(const std::any& payload);
    // The payload is the lobby's answer, a `std::shared_ptr<const google::protobuf::Message>`.
    void OnVantorReceived(const std::any& payload);
    void OnDownloadResponded(bool success, const std::optional<std::string>& contents);

    // A document id a lobby may name: 1 to 64 of [A-Za-z0-9._-].
    static bool IsAcceptableVantorId(std::string_view id);

private:
    void StartDownload(const std::optional<std::string>& vantorId, bool redirected);
    // Reads the stored document into the record; errors of the read are thrown on.
    bool ReadStoredDocument(std::string_view name);
    std::string TestServerName() const;
    std::string AccountId() const;
    void OpenBoard(std::int32_t boardType) const;

    Seams seams_;
    std::string hotfixURL_;
    std::unique_ptr<bingo::Vantor> vantor_;
    std::unique_ptr<HttpRequest> request_;
    std::unique_ptr<VantorConfigDownloader> downloader_;
    std::optional<std::string> rawVantr_;
    int redirects_ = 0;                // followed since the last sign-in
    bool downloadRedirected_ = false;  // the running download is for a document the lobby named
    bool requestOwed_ = false;
};

}  // namespace bingo
