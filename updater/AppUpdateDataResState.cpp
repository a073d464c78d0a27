/*
 * Drives one resource group through its update as a state machine that advances one step per
 * Execute. PerformResUpdateOperation starts it; a manifest request, a comparison with the local
 * manifest and a file-by-file download follow, and OnCurrentResUpdateCompleted reports the end.
 * Answers to requests arrive in callbacks that leave their outcome in curState_ and
 * curFileDownLoadState_, where Act and StepDownload pick it up. The group index, the totals and
 * the error type live in the shared AppUpdaterContext, so an error has to be recorded there before
 * the change to AppUpdateFailureState, which throws on None.
 */
#include "updater/AppUpdateDataResState.h"

#include <numeric>
#include <string_view>

#include "core/AssetsFileSystem.h"
#include "core/AtomicFileWriter.h"
#include "core/HttpRequest.h"
#include "core/fsm/RoutedEventArgs.h"
#include "platform/engine/Engine.h"
#include "updater/AppUpdateFailureState.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterInnerEventType.h"
#include "updater/AppVersionManager.h"
#include "updater/CommonConst.h"
#include "updater/DownloadedFileCheck.h"
#include "updater/RemoteFileDownloader.h"

namespace bingo {

namespace {

using ErrorType = AppUpdaterErrorType;

// The group's entry of a per-group array of the context.
const std::string& GroupEntry(const std::vector<std::string>& perGroup) {
    // A negative index becomes a huge std::size_t in the cast, so `at` throws for -1 just as for
    // an index past the end, instead of reading outside the array.
    return perGroup.at(static_cast<std::size_t>(AppUpdaterContext::Current().CurrentResVersionIdx));
}

}  // namespace

void AppUpdateDataResState::Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) {
    BaseAppUpdaterFunctionalState::Enter(entity, args);
    AppUpdaterContext& context = Context();
    if (context.RemoteFileDownloader) {
        context.RemoteFileDownloader->Clear();
    } else {
        context.RemoteFileDownloader = std::make_unique<RemoteFileDownloader>(context, entity.Request());
    }
}

void AppUpdateDataResState::Exit(AppUpdaterFsmOwner& /*entity*/) {
    Context().ProgressData.CurrentDownloadingFileSize = 0;
    Recycle();
}

// Leaves localManifest_ alone: CalculateDifference replaces it and Recycle drops it. With the
// parser gone, SaveCurrentConfig writes nothing until the next manifest answer chooses one.
void AppUpdateDataResState::Reset() {
    curState_ = InnerState::Idle;
    curFileServerType_ = FileServerType::CDN;
    curRemoteManifest_.reset();
    curFileDownLoadState_ = FileDownLoadState::Idle;
    curDownloadTasks_.clear();
    currentDownloadIndex_ = 0;
    curManifestParser_.reset();
}

void AppUpdateDataResState::Recycle() {
    // The task list points into the remote manifest, so it goes with it.
    curDownloadTasks_.clear();
    curRemoteManifest_.reset();
    localManifest_.reset();
}

bool AppUpdateDataResState::OnMessage(AppUpdaterFsmOwner& /*entity*/, const IRoutedEventArgs& eventArgs) {
    switch (static_cast<AppUpdaterInnerEventType>(eventArgs.EventType())) {
        case AppUpdaterInnerEventType::PerformResUpdateOperation:
            // This message starts the work, on the next Execute. Reset comes first so that a new
            // group does not inherit the index or the tasks of the previous one.
            Reset();
            curState_ = InnerState::StartRequestResManifest;
            return true;
        case AppUpdaterInnerEventType::AppFocusChanged: {
            const auto* focus = dynamic_cast<const RoutedEventArgs<bool>*>(&eventArgs);
            // Only losing the focus (arg false) saves, since a mobile system can end a background
            // app without notice. An event with another payload type is accepted without a save.
            if (focus != nullptr && !focus->arg) RunGuarded([this] { SaveDownloadProgress(); });
            return true;
        }
        case AppUpdaterInnerEventType::AppQuitting:
            RunGuarded([this] { SaveDownloadProgress(); });
            return true;
        default:
            return false;
    }
}

void AppUpdateDataResState::SaveDownloadProgress() {
    if (localManifest_) SaveCurrentConfig(false);
}

void AppUpdateDataResState::SaveCurrentConfig(bool updateVerisonNum) {
    if (!localManifest_ || !curManifestParser_) return;
    AppUpdaterContext& context = Context();
    // The manifest goes first: if saving it throws, the version is not recorded, so the app-info
    // record does not claim a version whose manifest was not stored.
    AppVersionManager::SaveToLocalDataResManifest(curManifestParser_->Serialize(*localManifest_),
                                                  GroupEntry(context.LocalResFiles));
    if (updateVerisonNum) {
        curManifestParser_->WriteToAppInfo(GroupEntry(context.ResVersionNums), context.TargetResVersionNum);
    }
}

void AppUpdateDataResState::Execute(AppUpdaterFsmOwner& entity) {
    const bool stepped = RunGuarded([&] {
        // The downloader is pumped before Act, so an answer it delivers from Update is acted on in
        // the same step.
        if (Context().RemoteFileDownloader) Context().RemoteFileDownloader->Update();
        Act(entity);
    });
    if (!stepped) entity.ChangeState<AppUpdateFailureState>();
}

void AppUpdateDataResState::Act(AppUpdaterFsmOwner& entity) {
    switch (curState_) {
        case InnerState::StartRequestResManifest:
            RequestManifest(entity, FileServerType::CDN);
            break;
        case InnerState::RequestManifestCompleted:
            curState_ = InnerState::StartCalculateResDiff;
            curFileServerType_ = FileServerType::CDN;
            break;
        case InnerState::StartCalculateResDiff:
            CalculateDifference();
            break;
        case InnerState::DownloadAndApplyDiff:
            StepDownload(entity);
            break;
        case InnerState::ResUpdateCompleted:
            SaveCurrentConfig(true);
            // Changes the state: the last thing this step does.
            entity.HandleMessage(RoutedEventArgs<>(
                static_cast<std::int32_t>(AppUpdaterInnerEventType::OnCurrentResUpdateCompleted)));
            break;
        case InnerState::ResUpdateFailed:
            entity.ChangeState<AppUpdateFailureState>();
            break;
        default:
            break;
    }
}

void AppUpdateDataResState::Fail(AppUpdaterErrorType type) {
    Context().ErrorType = type;
    curState_ = InnerState::ResUpdateFailed;
}

void AppUpdateDataResState::RequestManifest(AppUpdaterFsmOwner& entity, FileServerType source) {
    AppUpdaterContext& context = Context();
    curFileServerType_ = source;
    const std::string url = context.GetCurrentVerisonFileUrl(source);
    context.AppendInfo("Res current version : " + GroupEntry(context.LocalResVersionNums) +
                       " target version : " + GroupEntry(context.ResVersionNums));
    context.AppendInfo("Current resource group name is " + GroupEntry(context.LocalResFiles) + " .");
    // Set before Load, so that OnManifestRet accepts the answer even if it comes before Load
    // returns.
    curState_ = InnerState::RequestingManifest;
    const RunTicket ticket = entity.CurrentRun();
    entity.Request().Load(
        url,
        [this, ticket, &entity](const std::vector<std::uint8_t>* body) {
            // The ticket is tested before anything of this state is touched: an answer to a run
            // that has ended must not change the next one.
            if (!ticket.IsCurrent()) return;
            if (!RunGuarded([&] { OnManifestRet(entity, body); })) curState_ = InnerState::ResUpdateFailed;
        },
        true);
}

void AppUpdateDataResState::OnManifestRet(AppUpdaterFsmOwner& entity, const std::vector<std::uint8_t>* body) {
    if (curState_ != InnerState::RequestingManifest) return;
    AppUpdaterContext& context = Context();
    if (body == nullptr) {
        // CDN is asked first and OSS once after it; a null answer from OSS ends the run, so a
        // manifest gets at most two requests.
        if (curFileServerType_ == FileServerType::CDN) {
            RequestManifest(entity, FileServerType::OSS);
        } else {
            Fail(ErrorType::RequestResManifestFailure);
        }
        return;
    }
    curManifestParser_ = context.ResVersionParsers.at(static_cast<std::size_t>(context.CurrentResVersionIdx));
    context.ProgressData.CurrentUpdateResourceType = curManifestParser_->GetUpdateResourceType();
    try {
        // The parser refuses every entry whose name is not a safe relative path.
        curRemoteManifest_ = curManifestParser_->Parse(
            std::string_view(reinterpret_cast<const char*>(body->data()), body->size()));
    } catch (const std::exception& error) {
        context.AppendInfo(std::string("Remote manifest unreadable : ") + error.what());
        Fail(ErrorType::ParseRemoteResManifestFailure);
        return;
    }
    curState_ = InnerState::StartCalculateResDiff;
}

void AppUpdateDataResState::CalculateDifference() {
    curState_ = InnerState::CalculatingResDiff;
    AppUpdaterContext& context = Context();
    const std::string& localFile = GroupEntry(context.LocalResFiles);
    const std::optional<std::string> contents = AppVersionManager::LoadLocalResManifestContents(localFile);
    // AppUpdateGetVantorConfigState copies the built-in manifests into place beforehand, so a
    // missing or empty one counts as a failure here and does not mean that every file is to be
    // fetched.
    if (!contents || contents->empty()) {
        context.AppendInfo("The local manifest " + localFile + " is missing or empty");
        Fail(ErrorType::ParseLocalResManifestFailure);
        return;
    }
    try {
        localManifest_ = curManifestParser_->Parse(*contents);
    } catch (const std::exception& error) {
        context.AppendInfo(std::string("Local manifest unreadable : ") + error.what());
        Fail(ErrorType::ParseLocalResManifestFailure);
        return;
    }
    std::optional<std::vector<const FileDesc*>> difference =
        localManifest_->CalculateDifference(*curRemoteManifest_);
    // Nothing to fetch still counts as completed, so the next step saves the manifest and records
    // the group's version.
    if (!difference || difference->empty()) {
        curState_ = InnerState::ResUpdateCompleted;
        return;
    }
    const std::uint64_t size = std::accumulate(
        difference->begin(), difference->end(), std::uint64_t{0},
        [](std::uint64_t sum, const FileDesc* entry) { return sum + static_cast<std::uint64_t>(entry->S); });
    // Added, not assigned, so the totals can span several groups: 300 bytes for one group and 100
    // for the next give 400.
    context.ProgressData.TotalDownloadSize += size;
    context.ProgressData.TotalDownloadFileCount += difference->size();

    context.FetchDeviceStorageInfo();
    const DiskInfo& disk = context.DiskInfo;
    // With a total of 1000, 950 in use and a minimum of 100, 1000 < 1050 fails the run. While the
    // storage figures are not ready the check is skipped. The sum is taken in 64 bits so that it
    // cannot overflow a narrower type.
    if (disk.IsGetReady &&
        std::int64_t{disk.TotalSpace} <
            std::int64_t{disk.BusySpace} + std::int64_t{CommonConst::MIN_DISK_AVAILABLE_SPACE}) {
        Fail(ErrorType::DiskIsNotEnoughToDownPatchFiles);
        return;
    }
    curDownloadTasks_ = std::move(*difference);
    currentDownloadIndex_ = 0;
    curState_ = InnerState::DownloadAndApplyDiff;
    curFileDownLoadState_ = FileDownLoadState::StartDownLoad;
}

void AppUpdateDataResState::StepDownload(AppUpdaterFsmOwner& entity) {
    AppUpdaterContext& context = Context();
    context.ProgressData.CurrentDownloadFileTotalTime +=
        static_cast<float>(engine::Engine::Current().Time().unscaledDeltaTime);
    switch (curFileDownLoadState_) {
        case FileDownLoadState::DownloadFail:
            curFileDownLoadState_ = FileDownLoadState::Idle;
            return;
        case FileDownLoadState::DownLoadCompleted:
            // The index moves in a step of its own and the next request starts one step later,
            // outside the callback of the finished file.
            ++currentDownloadIndex_;
            curFileDownLoadState_ = FileDownLoadState::StartDownLoad;
            return;
        case FileDownLoadState::StartDownLoad:
            break;
        default:
            return;
    }
    const FileDesc& entry = *curDownloadTasks_.at(static_cast<std::size_t>(currentDownloadIndex_));
    context.ProgressData.CurrentDownloadingFileSize = static_cast<std::uint64_t>(entry.S);
    const RunTicket ticket = entity.CurrentRun();
    context.RemoteFileDownloader->StartLoadResFileFromRemote(
        [this, ticket](bool ok, std::span<const std::uint8_t> body) {
            if (!ticket.IsCurrent()) return;
            if (!RunGuarded([&] { OnFileRet(ok, body); })) FailFile("the file could not be stored");
        },
        curManifestParser_->GetRemotePath(entry), entry.S);
    // OnFileRet takes an answer only in this state, so the downloader has to answer after
    // StartLoadResFileFromRemote has returned; an earlier answer would be dropped.
    curFileDownLoadState_ = FileDownLoadState::DownLoading;
}

void AppUpdateDataResState::FailFile(const std::string& why) {
    AppUpdaterContext& context = Context();
    context.AppendInfo("Download file failure : " + why);
    context.ErrorType = ErrorType::DownloadFileFailure;
    curState_ = InnerState::ResUpdateFailed;
    curFileDownLoadState_ = FileDownLoadState::DownloadFail;
    // What was stored so far stays listed, so the next run continues from there.
    RunGuarded([this] { SaveCurrentConfig(false); });
}

void AppUpdateDataResState::OnFileRet(bool ok, std::span<const std::uint8_t> body) {
    if (curState_ != InnerState::DownloadAndApplyDiff ||
        curFileDownLoadState_ != FileDownLoadState::DownLoading)
        return;
    const FileDesc& entry = *curDownloadTasks_.at(static_cast<std::size_t>(currentDownloadIndex_));
    if (!ok) {
        FailFile(entry.N + " was not fetched from any source");
        return;
    }
    // Checked before anything is counted or written, so a body that does not fit its entry leaves
    // the old file and the progress as they were.
    if (const std::optional<std::string> problem = DownloadedFileCheck::Problem(entry, body)) {
        FailFile(*problem);
        return;
    }
    AppUpdaterProgressData& progress = Context().ProgressData;
    progress.CurrentDownloadSize += body.size();
    ++progress.CurrentDownloadFileCount;
    // With files of 300 and 100 bytes and counters starting at zero, the first gives 300 / 400 =
    // 0.75 and the second 1.0. A total of 0, when the listed files are all empty, gives 1.0 and
    // avoids 0 / 0.
    progress.Progress = progress.TotalDownloadSize == 0
                            ? 1.0F
                            : static_cast<float>(static_cast<double>(progress.CurrentDownloadSize) /
                                                 static_cast<double>(progress.TotalDownloadSize));
    WriteFile(entry, body);
    // Reached only if WriteFile did not throw, so the manifest that FailFile saves does not list a
    // file that was not stored.
    localManifest_->UpdateInnerFile(entry);
    if (static_cast<std::size_t>(currentDownloadIndex_) + 1 >= curDownloadTasks_.size()) {
        Context().AppendInfo("Current resource version update to \"" + GroupEntry(Context().ResVersionNums) +
                             "\".");
        curFileDownLoadState_ = FileDownLoadState::Idle;
        curState_ = InnerState::ResUpdateCompleted;
    } else {
        curFileDownLoadState_ = FileDownLoadState::DownLoadCompleted;
    }
}

void AppUpdateDataResState::WriteFile(const FileDesc& entry, std::span<const std::uint8_t> body) const {
    const std::optional<std::string> path =
        AssetsFileSystem::GetWritePath(curManifestParser_->GetLocalRoot(entry), true, std::nullopt);
    if (!path) throw std::invalid_argument("No writable path for " + entry.N);
    AtomicFileWriter writer(*path);
    writer.Write(body);
    // The new content takes the place of the old file only at Commit; a throw from Write leaves
    // before it.
    writer.Commit();
}

}  // namespace bingo
