#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/HttpRequest.h"
#include "core/io/Utf8Encoding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "updater/DeferredDownloadConfig.h"
#include "updater/DeferredDownloadErrorType.h"
#include "updater/DeferredDownloadFileListConfig.h"
#include "updater/ProgressData.h"
#include "updater/VersionManifest.h"

namespace bingo {

class FileDownloader;
class HttpDownloadComponent;

// Downloads named file sets on request. The target list shipped among the streaming assets gives
// each set a digest, and each set's manifest (also shipped) lists its files; the local record
// "res_deferred_local.json" keeps the sets downloaded whole, for the target list it belongs to. A
// sync queues the sets not yet prepared and fetches them set after set, file after file, with the
// file downloader, reporting per file, per set, then once at the end (`completed` or `error`).
//
// Life: StartInit -> Initializing -> Initialized (`initialize(true)`) -> Idle <-> a sync; a target
// list that cannot be read gives `initialize(false)` and disables the component for good. Errors
// thrown by the file and set callbacks are logged and the sync goes on. Main thread only.
class FilesDeferredDownloadService : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FilesDeferredDownloadService";
    static constexpr std::string_view DeferredDownloadManifestPattern = "res_deferred_{0}.json";
    static constexpr std::string_view LocalDownloadManifestName = "res_deferred_local.json";

    enum class DownloadState : std::int32_t {
        StartInit = 0,
        Initializing = 1,
        InitializeError = 2,
        Initialized = 3,
        Idle = 4,
        StartInitFileSetList = 5,
        InitializingFileSetList = 6,
        InitFileSetListFailure = 7,
        StartDownloadFiles = 8,
        DownloadingFiles = 9,
        DownloadFileSetSuccess = 10,
        DownloadFailed = 11,
        DownloadSuccess = 12,
    };

    struct InternalCallBacks {
        std::function<void(bool success)> initialize;
        std::function<void(bool success, const std::string& fileName, std::int64_t size,
                           const std::string& md5)>
            fileDownload;
        std::function<void(bool success, const std::string& fileSetName, const std::string& fileSetMd5)>
            fileSetDownload;
        std::function<void()> completed;
        std::function<void(DeferredDownloadErrorType type)> error;
    };

    // `sources` gives the download sources' base URLs.
    explicit FilesDeferredDownloadService(DeferredDownloadConfig sources);
    ~FilesDeferredDownloadService() override;

    InternalCallBacks& CallBacks() { return callbacks_; }
    DownloadState State() const { return state_; }
    const ProgressData& GetProgressData() const { return progressData_; }

    // An empty name is an `ArgumentNullError` ("fileSetName"), a name not in the target list a
    // std::logic_error naming it; otherwise whether the local record holds the set with its target
    // digest.
    bool IsFileSetPrepared(std::string_view fileSetName) const;
    // False for an empty or blank name; else whether the target list holds it.
    bool IsFileSetNameValid(std::string_view fileSetName) const;
    // Queues, in order, every set of `fileSetNames` that is not prepared, and starts when the queue
    // is not empty. False, with nothing queued, while not idle, for no names, or when any name is
    // not valid.
    bool SyncFiles(const std::vector<std::string>& fileSetNames);

    // "res_deferred_android.json".
    static std::string TargetListName();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Step();
    void CreateDownloader();
    void LoadTargetList();
    void OnTargetListLoaded(const std::vector<std::uint8_t>* body);
    void LoadLocalRecord();
    void SaveLocalRecord();
    void StartInitFileSetList();
    void OnFileSetManifestLoaded(const std::vector<std::uint8_t>* body);
    void StartCurrentFile();
    void OnDownloadFileCompleted(bool success);
    void RecordFileSet();
    void Clear();
    std::string CurrentSetMd5() const;
    // Calls one of the sync's callbacks; what it throws is logged, so that the sync goes on.
    template <class Callback, class... Args>
    void Tell(const char* what, const Callback& callback, Args&&... args);

    tessaro::core::io::Utf8Encoding encoding_;
    DeferredDownloadFileListConfig targetFileSetConfig_;
    DeferredDownloadFileListConfig localFileSetConfig_;
    InternalCallBacks callbacks_;
    HttpRequest httpRequest_;
    std::unique_ptr<FileDownloader> downloader_;
    ProgressData progressData_;
    DownloadState state_ = DownloadState::StartInit;
    std::deque<std::string> curFileSetQueue_;
    std::string curSetName_;
    std::optional<VersionManifest> fileSetManifest_;
    std::int32_t downloadIdx_ = -1;

    DeferredDownloadConfig sources_;
    engine::Weak<HttpDownloadComponent> downloadCore_;
};

}  // namespace bingo
