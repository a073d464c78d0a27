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
#include "updater/AppVersionManager.h"
#include "updater/FileDownloader.h"
#include "updater/HttpDownloadComponent.h"
#include "updater/VersionManifestParser.h"

namespace bingo {

FilesDeferredDownloadService::FilesDeferredDownloadService(DeferredDownloadConfig sources)
    : mSources(std::move(sources)) {}

FilesDeferredDownloadService::~FilesDeferredDownloadService() = default;

std::string FilesDeferredDownloadService::TargetListName() {
    return TextFormat::Format(DeferredDownloadManifestPattern,
                              AssetsFileSystem::GetPlatformStringForConfig());
}

void FilesDeferredDownloadService::OnStart() {
    CreateDownloader();
    mState = DownloadState::StartInit;
}

void FilesDeferredDownloadService::CreateDownloader() {
    auto& core = GetGameObject().GetOrAddComponent<HttpDownloadComponent>();
    mDownloadCore = core;
    mDownloader = std::make_unique<FileDownloader>(core, mSources);
    mDownloader->SetDownloadCallBack([this](bool success) { OnDownloadFileCompleted(success); });
}

void FilesDeferredDownloadService::OnUpdate() {
    Step();
    mHttpRequest.Update();
    if (!mDownloader || !mDownloadCore) CreateDownloader();
    mDownloader->Update();
}

void FilesDeferredDownloadService::Step() {
    switch (mState) {
        case DownloadState::StartInit:
            mState = DownloadState::Initializing;
            LoadTargetList();
            break;
        case DownloadState::InitializeError:
            // Disabled first: the service takes no further steps even when the callback throws.
            SetEnabled(false);
            if (mCallbacks.initialize) mCallbacks.initialize(false);
            break;
        case DownloadState::Initialized:
            mState = DownloadState::Idle;
            if (mCallbacks.initialize) mCallbacks.initialize(true);
            break;
        case DownloadState::StartInitFileSetList:
            StartInitFileSetList();
            break;
        case DownloadState::InitFileSetListFailure:
            Tell("error", mCallbacks.error, DeferredDownloadErrorType::FileSetNotFound);
            Clear();
            break;
        case DownloadState::StartDownloadFiles:
            mDownloadIdx = 0;
            mState = DownloadState::DownloadingFiles;
            StartCurrentFile();
            break;
        case DownloadState::DownloadingFiles:
            mProgressData.CurrentDownloadingFileProgress = mDownloader ? mDownloader->GetProgress() : 0.0f;
            break;
        case DownloadState::DownloadFileSetSuccess:
            RecordFileSet();
            mState = mCurFileSetQueue.empty() ? DownloadState::DownloadSuccess
                                              : DownloadState::StartInitFileSetList;
            Tell("fileSetDownload", mCallbacks.fileSetDownload, true, mCurSetName, CurrentSetMd5());
            break;
        case DownloadState::DownloadFailed:
            Clear();
            Tell("error", mCallbacks.error, DeferredDownloadErrorType::FileDownloadFailure);
            break;
        case DownloadState::DownloadSuccess:
            Clear();
            Tell("completed", mCallbacks.completed);
            break;
        case DownloadState::Initializing:
        case DownloadState::Idle:
        case DownloadState::InitializingFileSetList:
            break;
    }
}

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
    mHttpRequest.Load(
        AssetsFileSystem::StreamingAssetsUrl() + TargetListName(),
        [this](const std::vector<std::uint8_t>* body) { OnTargetListLoaded(body); }, true);
}

void FilesDeferredDownloadService::OnTargetListLoaded(const std::vector<std::uint8_t>* body) {
    if (body == nullptr || body->empty()) {
        mState = DownloadState::InitializeError;
        return;
    }
    try {
        mTargetFileSetConfig = DeferredDownloadFileListConfig::FromJson(mEncoding.GetString(*body));
    } catch (const std::exception& error) {
        BLog::Warning("The deferred download's target list is unreadable: " + std::string(error.what()));
        mState = DownloadState::InitializeError;
        return;
    }
    LoadLocalRecord();
}

// The record belongs to one target list; a record of another (a new build), or one that cannot be
// read, is replaced by an empty record, so that every set is checked again.
void FilesDeferredDownloadService::LoadLocalRecord() {
    try {
        if (const auto text = AppVersionManager::LoadLocalResManifestContents(LocalDownloadManifestName)) {
            auto local = DeferredDownloadFileListConfig::FromJson(*text);
            if (InvariantText::EqualsIgnoreCase(local.md5, mTargetFileSetConfig.md5)) {
                mLocalFileSetConfig = std::move(local);
                mState = DownloadState::Initialized;
                return;
            }
        }
    } catch (const std::exception& error) {
        BLog::Warning("The deferred download's local record is unreadable and starts again: " +
                      std::string(error.what()));
    }
    mLocalFileSetConfig = DeferredDownloadFileListConfig();
    mLocalFileSetConfig.md5 = mTargetFileSetConfig.md5;
    SaveLocalRecord();
    mState = DownloadState::Initialized;
}

// Replaced in one step, so a crash leaves the old record or the new one. A record that cannot be
// written only costs digest checks in a later run: the sets stay prepared for this one.
void FilesDeferredDownloadService::SaveLocalRecord() {
    try {
        AppVersionManager::SaveToLocalDataResManifest(mLocalFileSetConfig.ToJson(),
                                                      LocalDownloadManifestName);
    } catch (const std::exception& error) {
        BLog::Warning("The deferred download's local record cannot be written: " + std::string(error.what()));
    }
}

bool FilesDeferredDownloadService::IsFileSetPrepared(std::string_view fileSetName) const {
    if (fileSetName.empty()) throw ArgumentNullError("fileSetName");
    const auto target = mTargetFileSetConfig.GetFileSetMD5(fileSetName);
    if (!target)
        throw std::logic_error("Invalid file set , file name is \"" + std::string(fileSetName) + "\" .");
    const auto local = mLocalFileSetConfig.GetFileSetMD5(fileSetName);
    return local && InvariantText::EqualsIgnoreCase(*local, *target);
}

bool FilesDeferredDownloadService::IsFileSetNameValid(std::string_view fileSetName) const {
    if (InvariantText::IsNullOrWhiteSpace(fileSetName)) return false;
    return mTargetFileSetConfig.Exist(fileSetName);
}

bool FilesDeferredDownloadService::SyncFiles(const std::vector<std::string>& fileSetNames) {
    if (mState != DownloadState::Idle || fileSetNames.empty()) return false;
    for (const std::string& name : fileSetNames) {
        if (!IsFileSetNameValid(name)) return false;
    }
    for (const std::string& name : fileSetNames) {
        if (!IsFileSetPrepared(name)) mCurFileSetQueue.push_back(name);
    }
    if (!mCurFileSetQueue.empty()) mState = DownloadState::StartInitFileSetList;
    return true;
}

void FilesDeferredDownloadService::StartInitFileSetList() {
    mProgressData.Clear();
    mCurSetName = std::move(mCurFileSetQueue.front());
    mCurFileSetQueue.pop_front();
    mProgressData.FileSetName = mCurSetName;
    mState = DownloadState::InitializingFileSetList;
    mHttpRequest.Load(
        AssetsFileSystem::StreamingAssetsUrl() + mCurSetName,
        [this](const std::vector<std::uint8_t>* body) { OnFileSetManifestLoaded(body); }, true);
}

void FilesDeferredDownloadService::OnFileSetManifestLoaded(const std::vector<std::uint8_t>* body) {
    if (body == nullptr || body->empty()) {
        mState = DownloadState::InitFileSetListFailure;
        return;
    }
    try {
        mFileSetManifest = VersionManifestParser::Parse(mEncoding.GetString(*body), "");
    } catch (const std::exception& error) {
        BLog::Warning("The manifest of file set \"" + mCurSetName + "\" is unreadable: " + error.what());
        mState = DownloadState::InitFileSetListFailure;
        return;
    }
    mProgressData.TotalDownloadFileCount = mFileSetManifest->Count();
    mProgressData.TotalDownloadSize = mFileSetManifest->GetTotalSize();
    // A set of no files has nothing left to fetch.
    mState = mFileSetManifest->Count() == 0 ? DownloadState::DownloadFileSetSuccess
                                            : DownloadState::StartDownloadFiles;
}

void FilesDeferredDownloadService::StartCurrentFile() {
    const FileDesc& entry = *mFileSetManifest->Datas()[static_cast<std::size_t>(mDownloadIdx)];
    mProgressData.CurrentDownloadingFileSize = static_cast<std::uint64_t>(entry.S);
    // Only this service drives the downloader, so it is idle here; a stale call is dropped first.
    if (mDownloader->IsWorking()) mDownloader->Clear();
    mDownloader->Download(entry);
}

void FilesDeferredDownloadService::OnDownloadFileCompleted(bool success) {
    if (mState != DownloadState::DownloadingFiles || !mFileSetManifest) return;
    const FileDesc& entry = *mFileSetManifest->Datas()[static_cast<std::size_t>(mDownloadIdx)];
    Tell("fileDownload", mCallbacks.fileDownload, success, entry.N, static_cast<std::int64_t>(entry.S),
         entry.H);
    if (!success) {
        Tell("fileSetDownload", mCallbacks.fileSetDownload, false, mCurSetName, CurrentSetMd5());
        mState = DownloadState::DownloadFailed;
        return;
    }
    ++mDownloadIdx;
    mProgressData.CurrentDownloadedFileCount = mDownloadIdx;
    mProgressData.CurrentDownloadedFileSize += static_cast<std::uint64_t>(entry.S);
    if (mDownloadIdx < mFileSetManifest->Count()) {
        StartCurrentFile();
    } else {
        mState = DownloadState::DownloadFileSetSuccess;
    }
}

void FilesDeferredDownloadService::RecordFileSet() {
    mLocalFileSetConfig.AddOrUpdate(mCurSetName, CurrentSetMd5());
    SaveLocalRecord();
}

std::string FilesDeferredDownloadService::CurrentSetMd5() const {
    return mTargetFileSetConfig.GetFileSetMD5(mCurSetName).value_or("");
}

void FilesDeferredDownloadService::Clear() {
    mState = DownloadState::Idle;
    mCurFileSetQueue.clear();
    mFileSetManifest.reset();
    mDownloadIdx = -1;
}

}  // namespace bingo
