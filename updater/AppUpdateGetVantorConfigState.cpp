/*
 * Obtains the configuration document and the version answer through a small state machine. Each
 * Execute pumps the downloader and the requester, then Act starts the work due and moves state_ to
 * a waiting value. Callbacks check the run ticket and the waiting state, then set the next state_
 * or record an error type; the FSM itself changes state only from Execute. The first document
 * stays private in currentVantorConfig_ and goes to AppVersionManager once the version answer
 * confirms it, or when none of its servers can be used.
 */
#include "updater/AppUpdateGetVantorConfigState.h"

#include <filesystem>
#include <span>

#include "core/AssetsFileSystem.h"
#include "core/HttpRequest.h"
#include "updater/AppUpdateFailureState.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppVersionCheckState.h"
#include "updater/AppVersionManager.h"
#include "updater/IAppUpdaterRequester.h"
#include "updater/VantorConfigDownloader.h"
#include "updater/Version.h"

namespace bingo {

namespace {

using ErrorType = AppUpdaterErrorType;

// A record's version; a text that is no version makes the record unreadable as `type`.
Version VersionOf(const AppInfoManifest& record, ErrorType type) {
    try {
        return Version(record.version);
    } catch (const std::exception&) {
        AppUpdaterContext::Current().ErrorType = type;
        throw;
    }
}

// Runs `read`; an error in it sets `type`, so the guard around the callback keeps that type.
template <class Fn>
auto ReadAs(ErrorType type, Fn&& read) {
    // The auto return type yields a value, so a read that returns a reference hands the caller a
    // copy.
    try {
        return read();
    } catch (const std::exception&) {
        AppUpdaterContext::Current().ErrorType = type;
        throw;
    }
}

// Everything under the writable root goes, links removed and not followed, and the root is made again.
void WipeWritableRoot() {
    // A root that does not exist yet is no error to remove_all, and create_directories also makes
    // missing parents.
    const std::filesystem::path root = AssetsFileSystem::RootFolder();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
}

}  // namespace

void AppUpdateGetVantorConfigState::Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) {
    BaseAppUpdaterFunctionalState::Enter(entity, args);
    AppUpdaterContext& context = Context();
    // The downloader belongs to the context and is made only when absent, so a later run uses it
    // again.
    if (!context.VantorConfigDownloader) {
        context.VantorConfigDownloader = std::make_unique<VantorConfigDownloader>(context, entity.Request());
    }
    state_ = LogicState::ReqVantorConfig;
}

void AppUpdateGetVantorConfigState::Reset() {
    state_ = LogicState::Idle;
    checkingResManifestType_ = CheckingResManifestType::UnKnow;
    currentVantorConfig_.reset();
    curVantorFromTo_ = FileServerType::CDN;
}

void AppUpdateGetVantorConfigState::Execute(AppUpdaterFsmOwner& entity) {
    AppUpdaterContext& context = Context();
    // The pumps run before Act, so an answer delivered during an Update is acted on in the same
    // step. An exception from any of the three calls ends in the failure state.
    if (!RunGuarded([&] {
            if (context.VantorConfigDownloader) context.VantorConfigDownloader->Update();
            if (context.Requester) context.Requester->Update();
            Act(entity);
        })) {
        entity.ChangeState<AppUpdateFailureState>();
    }
}

// Each case that starts work sets the waiting state before making the call. That keeps the next
// Execute from starting the work twice, and an answer that arrives during the call already finds
// the state it checks for.
void AppUpdateGetVantorConfigState::Act(AppUpdaterFsmOwner& entity) {
    switch (state_) {
        case LogicState::ReqVantorConfig:
            state_ = LogicState::RequestingVantorConfig;
            // No id is known at this point; the version answer supplies one if a second fetch is
            // needed.
            ArmDocument(entity, {});
            break;
        case LogicState::LoadAppVerisonInfo: {
            state_ = LogicState::LoadingAppVerisonInfo;
            // The ticket is captured by value, so an answer to an earlier run is dropped before it
            // touches this state.
            const RunTicket ticket = entity.CurrentRun();
            entity.Request().Load(
                Context().GetStreamingAssetsPath(AssetsFileSystem::AppInfoFileName),
                [this, ticket](const std::vector<std::uint8_t>* body) {
                    if (ticket.IsCurrent()) Answer([&] { OnBuiltinAppInfoRet(body); });
                },
                false);
            break;
        }
        case LogicState::CheckLocalResManifest:
            state_ = LogicState::CheckLocalResManifesting;
            StartCheckLocalResManifest(entity);
            break;
        case LogicState::CheckLocalResManifesting:
            // Done is set either at once, when both manifests exist, or by the last built-in copy.
            // A failed copy has already moved state_ away, so this case does not run after it.
            if (checkingResManifestType_ == CheckingResManifestType::Done) state_ = LogicState::ReqHttpServer;
            break;
        case LogicState::ReqHttpServer:
            state_ = LogicState::RequestingHttpServer;
            RequestVersion(entity);
            break;
        case LogicState::ReqVantorConfigAgain:
            state_ = LogicState::RequestingVantorConfigAgain;
            // The dereference relies on OnVersionRet, which stores the answer before it selects
            // this state.
            ArmDocument(entity, Context().GetVersionResponseInfo->vantorId);
            break;
        case LogicState::ReqVantorConfigFailure:
            // The error type must be set by now, because AppUpdateFailureState throws on None.
            entity.ChangeState<AppUpdateFailureState>();
            break;
        case LogicState::GetVantorCompleted:
            entity.ChangeState<AppVersionCheckState>();
            break;
        // Idle and the remaining waiting states do nothing here; their callbacks move them on.
        default:
            break;
    }
}

// Serves both document fetches with the same callback; OnVantorConfigRet tells them apart by
// state_.
void AppUpdateGetVantorConfigState::ArmDocument(AppUpdaterFsmOwner& entity, const std::string& vantorId) {
    const RunTicket ticket = entity.CurrentRun();
    Context().VantorConfigDownloader->StartGetVantorConfigFromRemote(
        [this, ticket](bool ok, const std::optional<std::string>& contents) {
            if (ticket.IsCurrent()) Answer([&] { OnVantorConfigRet(ok, contents); });
        },
        vantorId);
}

void AppUpdateGetVantorConfigState::Answer(const std::function<void()>& body, AppUpdaterErrorType fallback) {
    // Only state_ is changed, since a callback may be running inside an Update call; the next Act
    // makes the FSM transition.
    if (!RunGuarded(body, fallback)) state_ = LogicState::ReqVantorConfigFailure;
}

// This only records the failure and does not throw, so callers must return right after it.
void AppUpdateGetVantorConfigState::Fail(AppUpdaterErrorType type) {
    Context().ErrorType = type;
    state_ = LogicState::ReqVantorConfigFailure;
}

void AppUpdateGetVantorConfigState::OnVantorConfigRet(bool ok, const std::optional<std::string>& contents) {
    // Once an answer has moved state_ on, a repeated one is ignored here.
    if (state_ != LogicState::RequestingVantorConfig && state_ != LogicState::RequestingVantorConfigAgain)
        return;
    if (!ok || !contents) {
        Fail(ErrorType::DownloadVantorFailure);
        return;
    }
    // Kept for RequestVersion, which passes on which kind of server delivered the document.
    curVantorFromTo_ = Context().VantorConfigDownloader->CurRequestFileServerType();
    std::shared_ptr<const VantorConfig> document;
    // Parsing goes into a local, so unreadable text leaves currentVantorConfig_ as it was. The
    // catch is here rather than in ReadAs so that the parser's message reaches the log.
    try {
        document = std::make_shared<const VantorConfig>(VantorConfig::ReadFromJson(*contents));
    } catch (const std::exception& error) {
        Context().AppendInfo(std::string("Server configuration document unreadable : ") + error.what());
        Fail(ErrorType::ParseVantorConfigError);
        return;
    }
    if (state_ == LogicState::RequestingVantorConfig) {
        currentVantorConfig_ = std::move(document);
        state_ = LogicState::LoadAppVerisonInfo;
        return;
    }
    // A document without an id compares as empty text and never matches, because OnVersionRet
    // refuses an empty id. Asked for "b2", a document with "a1" or with no id is rejected.
    if (document->MetaData.vantorId.value_or("") != Context().GetVersionResponseInfo->vantorId) {
        Fail(ErrorType::DownloadVantorConfigInvalid);
        return;
    }
    AppVersionManager::MakeCurrentVantorConfig(std::move(document));
    state_ = LogicState::GetVantorCompleted;
}

void AppUpdateGetVantorConfigState::OnBuiltinAppInfoRet(const std::vector<std::uint8_t>* body) {
    if (state_ != LogicState::LoadingAppVerisonInfo) return;
    if (body == nullptr || body->empty()) {
        Fail(ErrorType::LoadBuiltinAppInfoFailure);
        return;
    }
    // The built-in record is read and its version parsed before the local one is touched, so each
    // of the two sources fails with its own error type.
    AppInfoManifest builtin = ReadAs(ErrorType::ParseBuiltinAppInfoFailure, [&] {
        return AppVersionManager::ParseAppInfo(std::span<const std::uint8_t>(*body));
    });
    const Version builtinVersion = VersionOf(builtin, ErrorType::ParseBuiltinAppInfoFailure);
    std::optional<AppInfoManifest> local =
        ReadAs(ErrorType::ParseLocalAppInfoFailure, [] { return AppVersionManager::LoadLocalAppInfo(); });

    AppInfoManifest inForce = builtin;
    if (local) {
        const Version localVersion = VersionOf(*local, ErrorType::ParseLocalAppInfoFailure);
        // Only a strictly newer built-in record wins. Built-in 1.3.0 against local 1.2.0 wipes the
        // root and keeps the built-in record; 1.3.0 against 1.3.0 keeps the local record and its
        // files.
        if (builtinVersion.CompareTo(localVersion) > Version::VersionCompareResult::Equal) {
            // The app itself was updated: what the updater installed for the old app goes.
            Context().AppendInfo(
                "The installed app is newer than the local record, local resources removed.");
            // This has to precede the manifest check, which must judge what is left after the
            // wipe.
            WipeWritableRoot();
        } else {
            inForce = std::move(*local);
        }
    } else {
        // Set only when there is no local record; a wipe after an app update does not count as a
        // first run.
        Context().IsFirstRun = true;
    }
    // Must happen before RequestVersion, which sends the version of the record in force.
    AppVersionManager::MakeCurrentAppInfo(inForce);

    // One usable server is enough, and an empty server list counts as unusable. An exception while
    // testing a server is reported as a bad document.
    const bool usable = ReadAs(ErrorType::ParseVantorConfigError, [&] {
        for (const auto& server : currentVantorConfig_->ServersData.Servers) {
            if (server.CanBeUseForVersion(inForce.version)) return true;
        }
        return false;
    });
    if (usable) {
        state_ = LogicState::CheckLocalResManifest;
        return;
    }
    // The document is made current although the run fails, because AppUpdateFailureState takes the
    // update info for the host from there.
    AppVersionManager::MakeCurrentVantorConfig(currentVantorConfig_);
    Fail(ErrorType::VantorConfigServersIsUnReachable);
}

// Copies the built-in manifests only where the local ones are missing: table data first, then
// bundles. An existing local manifest is never overwritten here, as it describes what earlier runs
// installed.
void AppUpdateGetVantorConfigState::StartCheckLocalResManifest(AppUpdaterFsmOwner& entity) {
    if (AppVersionManager::IsLocalResManifestExist(AssetsFileSystem::AppDataResManifestName)) {
        StartCheckVessaDataRes(entity);
        return;
    }
    // Set before the load, because the shared callback uses it to choose the name to save under.
    checkingResManifestType_ = CheckingResManifestType::DataRes;
    const RunTicket ticket = entity.CurrentRun();
    entity.Request().Load(
        Context().GetStreamingAssetsPath(AssetsFileSystem::AppDataResManifestName),
        [this, ticket, &entity](const std::vector<std::uint8_t>* body) {
            if (ticket.IsCurrent())
                Answer([&] { OnBuiltinManifestRet(entity, body); }, ErrorType::ParseLocalResManifestFailure);
        },
        false);
}

void AppUpdateGetVantorConfigState::StartCheckVessaDataRes(AppUpdaterFsmOwner& entity) {
    checkingResManifestType_ = CheckingResManifestType::VessaRes;
    const std::string name = AssetsFileSystem::VessaResManifestName();
    if (AppVersionManager::IsLocalResManifestExist(name)) {
        // Nothing needs loading, so the next Act finds Done and goes on to the version request.
        checkingResManifestType_ = CheckingResManifestType::Done;
        return;
    }
    const RunTicket ticket = entity.CurrentRun();
    // The shared fetch is still inside the callback of the table-data copy when this runs from it;
    // its `Load` accepts a new fetch from there.
    entity.Request().Load(
        Context().GetStreamingAssetsPath(name),
        [this, ticket, &entity](const std::vector<std::uint8_t>* body) {
            if (ticket.IsCurrent())
                Answer([&] { OnBuiltinManifestRet(entity, body); }, ErrorType::ParseLocalResManifestFailure);
        },
        false);
}

void AppUpdateGetVantorConfigState::OnBuiltinManifestRet(AppUpdaterFsmOwner& entity,
                                                         const std::vector<std::uint8_t>* body) {
    if (state_ != LogicState::CheckLocalResManifesting) return;
    const bool bundles = checkingResManifestType_ == CheckingResManifestType::VessaRes;
    const std::string name = bundles ? AssetsFileSystem::VessaResManifestName()
                                     : std::string(AssetsFileSystem::AppDataResManifestName);
    if (body == nullptr || body->empty()) {
        Context().AppendInfo("The built-in manifest " + name + " is missing or empty");
        Fail(ErrorType::ParseLocalResManifestFailure);
        return;
    }
    // Progress advances only after the save; if it throws, Answer fails the state and Done is not
    // reached.
    AppVersionManager::SaveToLocalDataResManifest(std::span<const std::uint8_t>(*body), name);
    if (bundles) {
        checkingResManifestType_ = CheckingResManifestType::Done;
    } else {
        StartCheckVessaDataRes(entity);
    }
}

void AppUpdateGetVantorConfigState::RequestVersion(AppUpdaterFsmOwner& entity) {
    AppUpdaterContext& context = Context();
    // Without a requester no answer would ever come, so the run fails here instead of waiting.
    if (!context.Requester) {
        context.AppendInfo("No version requester is set");
        Fail(ErrorType::RequestGetVersionFailure);
        return;
    }
    const RunTicket ticket = entity.CurrentRun();
    // Choosing a server may throw; that is reported as a fault of the document, not of the
    // request.
    const auto server = ReadAs(ErrorType::ParseVantorConfigError,
                               [&] { return currentVantorConfig_->GetCurrentServerData(); });
    // The requester may outlive this run; it keeps its own reference while it answers.
    const std::shared_ptr<IAppUpdaterRequester> requester = context.Requester;
    requester->ReqGetVersion(server, AppVersionManager::RequireAppInfo().version,
                             currentVantorConfig_->MetaData.vantorId, context.Config().channel,
                             curVantorFromTo_, [this, ticket](std::optional<GetVersionResponseInfo> info) {
                                 if (ticket.IsCurrent()) Answer([&] { OnVersionRet(info); });
                             });
}

void AppUpdateGetVantorConfigState::OnVersionRet(const std::optional<GetVersionResponseInfo>& info) {
    if (state_ != LogicState::RequestingHttpServer) return;
    // An empty id is refused because it could equal the empty text that stands for a document
    // without an id.
    if (!info || info->vantorId.empty()) {
        Fail(ErrorType::RequestGetVersionFailure);
        return;
    }
    AppVersionManager::MakeCurrentServerUrl(info->url);
    // Stored before state_ changes, since Act and OnVantorConfigRet both read the id from it for
    // the second fetch.
    Context().GetVersionResponseInfo = info;
    // With document "a1" in hand, the answer "a1" makes it current and finishes; the answer "b2"
    // leads to a second fetch for "b2".
    if (info->vantorId == currentVantorConfig_->MetaData.vantorId.value_or("")) {
        AppVersionManager::MakeCurrentVantorConfig(currentVantorConfig_);
        state_ = LogicState::GetVantorCompleted;
        return;
    }
    state_ = LogicState::ReqVantorConfigAgain;
}

}  // namespace bingo
