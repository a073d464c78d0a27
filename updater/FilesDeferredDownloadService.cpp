/*
 * Runs the deferred file sets as a state machine that `OnUpdate` advances by one step per frame.
 * The target list is loaded first and compared with the local record; after that `SyncFiles` fills
 * a queue, and for each set its manifest is loaded, its files are fetched one by one and the set
 * is recorded. Loads and file downloads answer through callbacks that mostly just store the next
 * state, which a later `Step` acts on. `state_`, the queue, the current manifest and
 * `downloadIdx_` together describe the running sync.
 */
#include "updater/FilesDeferredDownloadService.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/ArgumentNullError.h"
#include "core/AssetsFileSystem.h"
#include "core/BLog.h"
#include "core/InvariantText.h"
#include "core/TextFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "updater/AppVersionManager.h"
#include "updater/FileDownloader.h"
#include "updater/HttpDownloadComponent.h"
#include "updater/VersionManifestParser.h"

namespace bingo {

FilesDeferredDownloadService::FilesDeferredDownloadService(DeferredDownloadConfig sources)
    : sources_(std::move(sources)) {}

// Defined here because destroying the owned `FileDownloader` needs its full type, which the header
// only declares.
FilesDeferredDownloadService::~FilesDeferredDownloadService() = default;

std::string FilesDeferredDownloadService::TargetListName() {
    return TextFormat::Format(DeferredDownloadManifestPattern,
                              AssetsFileSystem::GetPlatformStringForConfig());
}

// Only prepares the state. Loading begins with the first `Step`, and the result is told in a later
// one, which leaves the creator time to set the `initialize` callback.
void FilesDeferredDownloadService::OnStart() {
    CreateDownloader();
    state_ = DownloadState::StartInit;
}

void FilesDeferredDownloadService::CreateDownloader() {
    auto& core = GetGameObject().GetOrAddComponent<HttpDownloadComponent>();
    downloadCore_ = core;
    downloader_ = std::make_unique<FileDownloader>(core, sources_);
    // The callback can hold a bare `this`, as the downloader is owned by this service.
    downloader_->SetDownloadCallBack([this](bool success) { OnDownloadFileCompleted(success); });
}

// `Step` runs before the downloader, so a file chosen in this frame can also start its request in
// it. A state stored by a load's answer in `httpRequest_.Update` waits for the next frame's
// `Step`.
void FilesDeferredDownloadService::OnUpdate() {
    Step();
    httpRequest_.Update();
    // A downloader is bound to the component it was built with, so the two are made again together
    // when either is gone.
    if (!downloader_ || !downloadCore_) CreateDownloader();
    downloader_->Update();
}

void FilesDeferredDownloadService::Step() {
    switch (state_) {
        case DownloadState::StartInit:
            // Set before the load begins, so that it can't overwrite a state stored by the load's
            // answer.
            state_ = DownloadState::Initializing;
            LoadTargetList();
            break;
        case DownloadState::InitializeError:
            // Disabled first: the service takes no further steps even when the callback throws.
            SetEnabled(false);
            // Called directly and not through `Tell`, so an exception from it leaves `OnUpdate`.
            if (callbacks_.initialize) callbacks_.initialize(false);
            break;
        case DownloadState::Initialized:
            // Idle before the callback, so that the first `SyncFiles` can be made from inside it.
            state_ = DownloadState::Idle;
            if (callbacks_.initialize) callbacks_.initialize(true);
            break;
        case DownloadState::StartInitFileSetList:
            StartInitFileSetList();
            break;
        case DownloadState::InitFileSetListFailure:
            Tell("error", callbacks_.error, DeferredDownloadErrorType::FileSetNotFound);
            Clear();
            break;
        case DownloadState::StartDownloadFiles:
            downloadIdx_ = 0;
            state_ = DownloadState::DownloadingFiles;
            StartCurrentFile();
            break;
        case DownloadState::DownloadingFiles:
            progressData_.CurrentDownloadingFileProgress = downloader_ ? downloader_->GetProgress() : 0.0f;
            break;
        case DownloadState::DownloadFileSetSuccess:
            // Recorded before the callback, so that `IsFileSetPrepared` already gives true for
            // this set inside it.
            RecordFileSet();
            // Chosen before the callback as well. With two sets queued, the first ends with one
            // left and goes on to the next manifest; the second ends with an empty queue and
            // finishes the sync. Neither state is Idle, so a `SyncFiles` from this callback is
            // refused.
            state_ = curFileSetQueue_.empty() ? DownloadState::DownloadSuccess
                                              : DownloadState::StartInitFileSetList;
            Tell("fileSetDownload", callbacks_.fileSetDownload, true, curSetName_, CurrentSetMd5());
            break;
        case DownloadState::DownloadFailed:
            // Cleared before the callback, so that the owner can start a new sync from inside it;
            // the success case below keeps the same order.
            Clear();
            Tell("error", callbacks_.error, DeferredDownloadErrorType::FileDownloadFailure);
            break;
        case DownloadState::DownloadSuccess:
            Clear();
            Tell("completed", callbacks_.completed);
            break;
        case DownloadState::Initializing:
        case DownloadState::Idle:
        case DownloadState::InitializingFileSetList:
            break;
    }
}

// Catches only what derives from std::exception; anything else thrown passes on to the caller. An
// unset callback is skipped.
template <class Callback, class... Args>
void FilesDeferredDownloadService::Tell(const char* what, const Callback& callback, Args&&... args) {
    if (!callback) return;
    try {
        callback(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        BLog::Exception(error, std::string("FilesDeferredDownloadService ") + what + " callback");
    }
}

void FilesDeferredDownloadService::LoadTargetList() {
    httpRequest_.Load(
        AssetsFileSystem::StreamingAssetsUrl() + TargetListName(),
        [this](const std::vector<std::uint8_t>* body) { OnTargetListLoaded(body); }, true);
}

void FilesDeferredDownloadService::OnTargetListLoaded(const std::vector<std::uint8_t>* body) {
    // A failed load and an empty body are treated alike. Only the state is stored here; the next
    // `Step` tells the owner.
    if (body == nullptr || body->empty()) {
        state_ = DownloadState::InitializeError;
        return;
    }
    try {
        targetFileSetConfig_ = DeferredDownloadFileListConfig::FromJson(encoding_.GetString(*body));
    } catch (const std::exception& error) {
        BLog::Warning("The deferred download's target list is unreadable: " + std::string(error.what()));
        state_ = DownloadState::InitializeError;
        return;
    }
    LoadLocalRecord();
}

// The record belongs to one target list; a record of another (a new build), or one that cannot be
// read, is replaced by an empty record, so that every set is checked again.
void FilesDeferredDownloadService::LoadLocalRecord() {
    try {
        // No record, as on a first run, falls through to the empty one below. A record with digest
        // "ab12" is kept for a target list with "AB12" and replaced for any other digest.
        if (const auto text = AppVersionManager::LoadLocalResManifestContents(LocalDownloadManifestName)) {
            auto local = DeferredDownloadFileListConfig::FromJson(*text);
            if (InvariantText::EqualsIgnoreCase(local.md5, targetFileSetConfig_.md5)) {
                localFileSetConfig_ = std::move(local);
                state_ = DownloadState::Initialized;
                return;
            }
        }
    } catch (const std::exception& error) {
        BLog::Warning("The deferred download's local record is unreadable and starts again: " +
                      std::string(error.what()));
    }
    localFileSetConfig_ = DeferredDownloadFileListConfig();
    // Stamped with the target's digest, so that the next run recognises the record as belonging to
    // this list.
    localFileSetConfig_.md5 = targetFileSetConfig_.md5;
    SaveLocalRecord();
    state_ = DownloadState::Initialized;
}

// Replaced in one step, so a crash leaves the old record or the new one. A record that cannot be
// written only costs digest checks in a later run: the sets stay prepared for this one.
void FilesDeferredDownloadService::SaveLocalRecord() {
    try {
        AppVersionManager::SaveToLocalDataResManifest(localFileSetConfig_.ToJson(),
                                                      LocalDownloadManifestName);
    } catch (const std::exception& error) {
        BLog::Warning("The deferred download's local record cannot be written: " + std::string(error.what()));
    }
}

// Compares the two lists only and doesn't look at the files on disk. With target digest "AB", a
// local "ab" gives true, while a local "cd" or no local entry gives false.
bool FilesDeferredDownloadService::IsFileSetPrepared(std::string_view fileSetName) const {
    BINGO_MAIN_THREAD_ONLY("FilesDeferredDownloadService");
    if (fileSetName.empty()) throw ArgumentNullError("fileSetName");
    const auto target = targetFileSetConfig_.GetFileSetMD5(fileSetName);
    if (!target)
        throw std::logic_error("Invalid file set , file name is \"" + std::string(fileSetName) + "\" .");
    const auto local = localFileSetConfig_.GetFileSetMD5(fileSetName);
    return local && InvariantText::EqualsIgnoreCase(*local, *target);
}

bool FilesDeferredDownloadService::IsFileSetNameValid(std::string_view fileSetName) const {
    if (InvariantText::IsNullOrWhiteSpace(fileSetName)) return false;
    return targetFileSetConfig_.Exist(fileSetName);
}

bool FilesDeferredDownloadService::SyncFiles(const std::vector<std::string>& fileSetNames) {
    BINGO_MAIN_THREAD_ONLY("FilesDeferredDownloadService");
    if (state_ != DownloadState::Idle || fileSetNames.empty()) return false;
    // All names are checked before any is queued, so a bad name leaves the queue untouched. It
    // also keeps `IsFileSetPrepared` below from throwing for an unknown name.
    for (const std::string& name : fileSetNames) {
        if (!IsFileSetNameValid(name)) return false;
    }
    for (const std::string& name : fileSetNames) {
        // Nothing is recorded yet at this point, so an unprepared name given twice is queued
        // twice.
        if (!IsFileSetPrepared(name)) curFileSetQueue_.push_back(name);
    }
    // When every set is already prepared the state stays Idle: the answer is true, but no callback
    // follows.
    if (!curFileSetQueue_.empty()) state_ = DownloadState::StartInitFileSetList;
    return true;
}

// Needs a queue that isn't empty, which holds because both places that choose this state check it
// first. Progress is reset here, so its figures cover one set and not the whole sync.
void FilesDeferredDownloadService::StartInitFileSetList() {
    progressData_.Clear();
    curSetName_ = std::move(curFileSetQueue_.front());
    curFileSetQueue_.pop_front();
    progressData_.FileSetName = curSetName_;
    state_ = DownloadState::InitializingFileSetList;
    httpRequest_.Load(
        AssetsFileSystem::StreamingAssetsUrl() + curSetName_,
        [this](const std::vector<std::uint8_t>* body) { OnFileSetManifestLoaded(body); }, true);
}

void FilesDeferredDownloadService::OnFileSetManifestLoaded(const std::vector<std::uint8_t>* body) {
    if (body == nullptr || body->empty()) {
        state_ = DownloadState::InitFileSetListFailure;
        return;
    }
    try {
        fileSetManifest_ = VersionManifestParser::Parse(encoding_.GetString(*body), "");
    } catch (const std::exception& error) {
        BLog::Warning("The manifest of file set \"" + curSetName_ + "\" is unreadable: " + error.what());
        state_ = DownloadState::InitFileSetListFailure;
        return;
    }
    // Both totals are taken once per set, before its first file starts, and stay fixed while the
    // current figures grow towards them.
    progressData_.TotalDownloadFileCount = fileSetManifest_->Count();
    progressData_.TotalDownloadSize = fileSetManifest_->GetTotalSize();
    // A set of no files has nothing left to fetch.
    state_ = fileSetManifest_->Count() == 0 ? DownloadState::DownloadFileSetSuccess
                                            : DownloadState::StartDownloadFiles;
}

// `downloadIdx_` must be a valid index into the manifest. It is called by `Step` for the first
// file and from the downloader's callback for the next ones, which works because the downloader is
// idle again before it calls back.
void FilesDeferredDownloadService::StartCurrentFile() {
    const FileDesc& entry = *fileSetManifest_->Datas()[static_cast<std::size_t>(downloadIdx_)];
    progressData_.CurrentDownloadingFileSize = static_cast<std::uint64_t>(entry.S);
    // Only this service drives the downloader, so it is idle here; a stale call is dropped first.
    if (downloader_->IsWorking()) downloader_->Clear();
    downloader_->Download(entry);
}

// Files whose local copy already matched arrive here as successes too. With sizes 10, 20 and 30,
// the first success gives a count of 1 and a size of 10; the third gives 3 and 60, and as 3 equals
// the manifest's count the set is done. A failure tells the file, then the set, and leaves the
// `error` callback to the next `Step`.
void FilesDeferredDownloadService::OnDownloadFileCompleted(bool success) {
    if (state_ != DownloadState::DownloadingFiles || !fileSetManifest_) return;
    const FileDesc& entry = *fileSetManifest_->Datas()[static_cast<std::size_t>(downloadIdx_)];
    Tell("fileDownload", callbacks_.fileDownload, success, entry.N, static_cast<std::int64_t>(entry.S),
         entry.H);
    if (!success) {
        Tell("fileSetDownload", callbacks_.fileSetDownload, false, curSetName_, CurrentSetMd5());
        state_ = DownloadState::DownloadFailed;
        return;
    }
    ++downloadIdx_;
    progressData_.CurrentDownloadedFileCount = downloadIdx_;
    progressData_.CurrentDownloadedFileSize += static_cast<std::uint64_t>(entry.S);
    if (downloadIdx_ < fileSetManifest_->Count()) {
        StartCurrentFile();
    } else {
        state_ = DownloadState::DownloadFileSetSuccess;
    }
}

// The whole record is written after each set, so a later failure in the same sync doesn't lose the
// sets finished before it.
void FilesDeferredDownloadService::RecordFileSet() {
    localFileSetConfig_.AddOrUpdate(curSetName_, CurrentSetMd5());
    SaveLocalRecord();
}

std::string FilesDeferredDownloadService::CurrentSetMd5() const {
    return targetFileSetConfig_.GetFileSetMD5(curSetName_).value_or("");
}

// Drops the sets still queued, so a failed set also ends the sync for those behind it. The
// progress figures and the set's name stay readable until the next set starts.
void FilesDeferredDownloadService::Clear() {
    state_ = DownloadState::Idle;
    curFileSetQueue_.clear();
    fileSetManifest_.reset();
    downloadIdx_ = -1;
}

}  // namespace bingo
