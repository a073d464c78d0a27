/*
 * Fetches the server-configuration document, reads it for the signed-in account and checks it
 * against the id the lobby answers with. Sign-in creates the reader, a finished download stores
 * and parses the document and sends VantorParsed, and the lobby's answer then either confirms the
 * loaded id with VantorMatched or names another document, which is downloaded in turn. Update has
 * to be called regularly to drive the request and the downloader. Failures end in a board, one of
 * which can offer a retry through the action registered in the constructor.
 */
#include "startup/VantorManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <google/protobuf/message.h>

#include "core/BLog.h"
#include "core/HttpRequest.h"
#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "hub/PlayerPrefKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "sdk/AccountId.h"
#include "ui/board/WindowBoardManager.h"
#include "updater/AppUpdaterContext.h"
#include "updater/VantorConfigDownloader.h"

namespace bingo {

namespace {

constexpr std::string_view kDefaultTestServer = "test1";
constexpr std::size_t kMaxVantorIdLength = 64;

// Init and Stop both build their handlers here, so registering and unregistering name the same
// method and object.
EventHandler QpidGotHandler(VantorManager* self) {
    return EventHandler::Bind<&VantorManager::OnQpidGot>(self);
}
EventHandler VantorReceivedHandler(VantorManager* self) {
    return EventHandler::Bind<&VantorManager::OnVantorReceived>(self);
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

VantorManager::Seams VantorManager::ShellSeams() {
    return Seams{
        [] { return CurrentQpid(); },
        [](std::int32_t boardType) {
            WindowBoardManager::Instance().OpenBoardWindow(static_cast<BoardType>(boardType), BoardParams{});
        },
        [](std::function<void()> retry, Liveness life) {
            WindowBoardManager::RegisterButtonAction(BoardButtonEvent::RetryDownloadVantor, std::move(retry),
                                                     std::move(life));
        },
    };
}

VantorManager::VantorManager(Seams seams) : seams_(std::move(seams)) {
    // A retry asks without an id and counts as a plain download, not a redirected one. Watch() is
    // handed over along with the action because the lambda holds a bare pointer to this manager.
    if (seams_.registerRetry) seams_.registerRetry([this] { DownloadFromRemote(std::nullopt); }, Watch());
}

VantorManager::~VantorManager() { Stop(); }

void VantorManager::Init() {
    BINGO_MAIN_THREAD_ONLY("VantorManager");
    IntEventSystem::Register(Event::TQLoginSuccess, QpidGotHandler(this));
    IntEventSystem::Register(Event::VantorReceived, VantorReceivedHandler(this));
}

void VantorManager::Update() {
    BINGO_MAIN_THREAD_ONLY("VantorManager");
    // Both are null until the first download and again after Stop.
    if (request_) request_->Update();
    if (downloader_) downloader_->Update();
}

void VantorManager::DownloadFromRemote(const std::optional<std::string>& vantorId) {
    BINGO_MAIN_THREAD_ONLY("VantorManager");
    StartDownload(vantorId, false);
}

void VantorManager::StartDownload(const std::optional<std::string>& vantorId, bool redirected) {
    BLog::Log("VantorManager::DownloadFromRemote id=" + vantorId.value_or(""));
    if (!downloader_) {
        // The channel path is fixed when the downloader is made.
        AppUpdaterContext& context = AppUpdaterContext::Current();
        context.Channel = "kp/" + GameEntity::Channel();
        // The request is made first because the downloader is built on it; Stop lets them go in
        // the opposite order.
        request_ = std::make_unique<HttpRequest>();
        downloader_ = std::make_unique<VantorConfigDownloader>(context, *request_);
    }
    // Set before the start, because the completion callback reads it. A later start overwrites it.
    downloadRedirected_ = redirected;
    downloader_->StartGetVantorConfigFromRemote(
        [this](bool success, const std::optional<std::string>& contents) {
            OnDownloadResponded(success, contents);
        },
        vantorId.value_or(""));
}

void VantorManager::OnDownloadResponded(bool success, const std::optional<std::string>& contents) {
    BINGO_MAIN_THREAD_ONLY("VantorManager");
    BLog::Log(std::string("VantorMan::OnDownloadResponded result=") + BoolText(success));
    if (!success || !contents.has_value()) {
        OpenBoard(kVantorDownloadFailed);
        return;
    }
    // The last good document stays when the new one cannot be read: the player gets the retry board,
    // and a later server change still reads a document that works.
    std::optional<std::string> previous = std::exchange(rawVantr_, contents);
    bool parsed = false;
    try {
        parsed = ReadStoredDocument(TestServerName());
    } catch (const std::exception& e) {
        BLog::Error(std::string("VantorMan::OnDownloadResponded the document cannot be read: ") + e.what());
        rawVantr_ = std::move(previous);
        OpenBoard(kVantorDownloadFailed);
        return;
    }
    // False means nobody has signed in yet. The document stays stored without an event or a board,
    // and a later SelectServer can read it.
    if (!parsed) return;
    // The debt is recorded before the event, so a VantorParsed handler that calls TakeOwedRequest
    // already sees it.
    if (std::exchange(downloadRedirected_, false)) requestOwed_ = true;
    IntEventSystem::Send(Event::VantorParsed);
}

void VantorManager::SelectServer(std::string_view name) {
    BINGO_MAIN_THREAD_ONLY("VantorManager");
    // Reads the document already held, without a download. Unlike the download path it opens no
    // board, and an exception from the parser reaches the caller.
    if (ReadStoredDocument(name)) IntEventSystem::Send(Event::VantorParsed);
}

bool VantorManager::ReadStoredDocument(std::string_view name) {
    BLog::Log("VantorManager::SelectServer name=" + std::string(name));
    if (!vantor_ || !rawVantr_) {
        // Names one missing piece: without a sign-in the warning says so, even when the document
        // is missing too.
        BLog::Warning(std::string("VantorManager::SelectServer no ") + (vantor_ ? "document" : "sign-in") +
                      " yet");
        return false;
    }
    // An empty name means no particular server was chosen, which outside developer builds is what
    // TestServerName returns.
    if (name.empty()) {
        vantor_->Parse(*rawVantr_);
    } else {
        vantor_->SelectServer(*rawVantr_, name);
    }
    return true;
}

std::string VantorManager::TestServerName() const {
    if (!GameEntity::Dev()) return {};
    return engine::Engine::Current().GetPreferences().GetString(PlayerPrefKey::TEST_SERVER_ID,
                                                                kDefaultTestServer);
}

::msg::VantorReq VantorManager::VantorReq() const {
    BINGO_MAIN_THREAD_ONLY("VantorManager");
    ::msg::VantorReq request;
    request.set_playerid(AccountId());
    request.set_appversion(GameEntity::Version());
    request.set_channel(GameEntity::Channel());
    // Before the sign-in there is no document id, and the field stays unset.
    if (vantor_) request.set_vantorid(vantor_->Id());
    return request;
}

bool VantorManager::TakeOwedRequest() {
    BINGO_MAIN_THREAD_ONLY("VantorManager");
    // Reading clears the flag, so one redirected download yields one owed request.
    return std::exchange(requestOwed_, false);
}

void VantorManager::OnQpidGot(const std::any& /*payload*/) {
    BINGO_MAIN_THREAD_ONLY("VantorManager");
    const std::string qpid = AccountId();
    // Each sign-in replaces the reader, while a document downloaded earlier stays in rawVantr_.
    // The reader gets the id as it is now and also a function that asks for the current one later.
    vantor_ = std::make_unique<bingo::Vantor>(engine::Engine::Current().GetApplication().version, qpid,
                                              [this] { return AccountId(); });
    // This and Shutdown are the only places that reset the count; neither a match nor a retry
    // does.
    redirects_ = 0;
}

void VantorManager::OnVantorReceived(const std::any& payload) {
    BINGO_MAIN_THREAD_ONLY("VantorManager");
    const auto* message = EventPayloadAs<std::shared_ptr<const google::protobuf::Message>>(payload);
    const auto* answer =
        message != nullptr ? dynamic_cast<const ::msg::VantorResp*>(message->get()) : nullptr;
    // A payload of another type, an empty pointer and a different message all arrive here as null.
    if (answer == nullptr) {
        OpenBoard(kVantorRespFail);
        return;
    }
    const std::string loaded = vantor_ ? vantor_->Id() : std::string();
    BLog::Log("VantorMan::OnVantorRespGot msg.VantorId=" + answer->vantorid() + ", cdn.VantorId=" + loaded);
    // Nothing can confirm a document that was never read.
    if (!loaded.empty() && answer->vantorid() == loaded) {
        hotfixURL_ = answer->hotfixurl();
        IntEventSystem::Send(Event::VantorMatched);
        return;
    }
    // The id goes into the document's URL; and a lobby that keeps naming other documents must not
    // keep the start-up downloading for ever.
    if (!IsAcceptableVantorId(answer->vantorid())) {
        BLog::Error("VantorMan::OnVantorRespGot refused document id");
        OpenBoard(kVantorRespFail);
        return;
    }
    // The limit is checked before counting. If it were 2, two differing answers would each start a
    // download and the third would open the board.
    if (redirects_ >= kMaxRedirects) {
        BLog::Error("VantorMan::OnVantorRespGot too many other documents named: " +
                    std::to_string(redirects_));
        OpenBoard(kVantorRespFail);
        return;
    }
    ++redirects_;
    // Marked as redirected, so that once the document is parsed a new request to the lobby is
    // owed.
    StartDownload(answer->vantorid(), true);
}

bool VantorManager::IsAcceptableVantorId(std::string_view id) {
    const auto allowed = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    };
    // "a-1.2" passes; an empty id, "a/b" and an id of 65 characters do not.
    return !id.empty() && id.size() <= kMaxVantorIdLength && std::all_of(id.begin(), id.end(), allowed);
}

// Ends the listening and the fetch but keeps the document, the reader and the counters, which
// Shutdown clears. The destructor calls it too, so it must bear being run twice; the null check
// and the resets allow that.
void VantorManager::Stop() {
    BINGO_MAIN_THREAD_ONLY("VantorManager");
    IntEventSystem::UnRegister(Event::TQLoginSuccess, QpidGotHandler(this));
    IntEventSystem::UnRegister(Event::VantorReceived, VantorReceivedHandler(this));
    // The downloader goes first: it holds the fetch.
    if (downloader_) downloader_->Dispose();
    downloader_.reset();
    request_.reset();
}

void VantorManager::Shutdown() {
    BINGO_MAIN_THREAD_ONLY("VantorManager");
    Stop();
    rawVantr_.reset();
    hotfixURL_.clear();
    vantor_.reset();
    redirects_ = 0;
    downloadRedirected_ = false;
    requestOwed_ = false;
}

std::string VantorManager::AccountId() const { return seams_.accountId ? seams_.accountId() : std::string(); }

void VantorManager::OpenBoard(std::int32_t boardType) const {
    // Without a board function the failure is only logged, and the player sees nothing.
    if (seams_.openBoard) {
        seams_.openBoard(boardType);
        return;
    }
    BLog::Error("VantorManager: no board manager to open board " + std::to_string(boardType));
}

}  // namespace bingo
