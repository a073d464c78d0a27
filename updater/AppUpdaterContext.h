#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "updater/AppUpdaterConfig.h"
#include "updater/AppUpdaterErrorType.h"
#include "updater/AppUpdaterProgressData.h"
#include "updater/BaseResManifestParser.h"
#include "updater/DiskInfo.h"
#include "updater/FileServerType.h"
#include "updater/GetVersionResponseInfo.h"
#include "updater/IStorageInfoProvider.h"
#include "updater/UpdateResourceType.h"

namespace bingo {

class IAppUpdaterRequester;
class RemoteFileDownloader;
class VantorConfigDownloader;

// The updater's one run-time record: its settings, the host's requester and storage provider, the
// version answer, the per-group arrays of the resource update, progress and disk figures, the run log,
// and the builders of every remote URL of the updater and the document downloader. Main thread only.
//
// Members named like their types refer to those types as `::bingo::T` inside the class.
class AppUpdaterContext {
public:
    static inline const std::vector<std::string> DefaultResVersions{};
    static inline const std::vector<std::string> DefaultResVersionNums{};
    static inline const std::vector<std::string> DefaultLocalResVersionNums{};
    static inline const std::vector<std::string> DefaultLocalResFiles{};
    static inline const std::vector<std::shared_ptr<const BaseResManifestParser>> DefaultResVersionParsers{};
    static constexpr std::int32_t DefaultResVerisonIdx = -1;

    // Made on first use from the built-in settings "appupdater"; a missing or malformed asset throws
    // and nothing is kept, so the next use tries again.
    static AppUpdaterContext& Current();
    static void ResetForTesting();

    explicit AppUpdaterContext(AppUpdaterConfig config);
    ~AppUpdaterContext();
    AppUpdaterContext(const AppUpdaterContext&) = delete;
    AppUpdaterContext& operator=(const AppUpdaterContext&) = delete;

    // Prepares another run, clearing the downloaders that exist. Kept: the run log, the total download
    // time, `ResVersionNums`, `LocalResVersionNums`, `TargetResVersionNum`, the settings, the host
    // interfaces and `Channel`.
    void Clear();
    // One line of the run log: the local time "HH:mm:ss ", then `info`.
    void AppendInfo(std::string_view info);
    static std::string GetResType(UpdateResourceType type);
    // The debug text of the progress, the disk figures and the error.
    std::string ToString() const;

    // The fetch location of a built-in file: the streaming-assets path, "/", then `path`.
    std::string GetStreamingAssetsPath(std::string_view path);
    // The source's base URL, then "/" and `remoteRoot` unless that is empty or white space.
    std::string GetRemoteRootUrl(FileServerType fileServerType) const;
    // The server-configuration document's URL; an empty id asks for the channel's current document.
    // The id is percent-encoded; "v" and "t" carry the same local minute.
    std::string GetVantorUrl(std::string_view vantorId, FileServerType fileServerType) const;
    // The remote manifest of the group being updated; an index outside the groups is a std::logic_error.
    std::string GetCurrentVerisonFileUrl(FileServerType fileServerType) const;
    std::optional<std::string> GetCurrentVersionFileName() const;
    std::optional<std::string> GetCurrentLocalVersionFileName() const;
    // "res_" + platform (lower case) + ".json%23" + version, the version percent-encoded.
    static std::string GetCurVessaResManifestName(std::string_view version);
    // "res_data.json%23" + version, the version percent-encoded.
    static std::string GetCurDataResManifestName(std::string_view version);
    // `cdnUrl` for the CDN, `ossUrl` for every other source, then "/" and `fileName` (already in URL form).
    std::string GetRemoteResFileUrl(std::string_view fileName, FileServerType fileServerType) const;
    // The stored language name, "en" by default.
    static std::string GetCurrentLanguageName();
    // With a storage provider: available, busy and total space, in this order, and the time.
    void FetchDeviceStorageInfo();
    // The app-info record's version takes `TargetResVersionNum`, when there is one, as its patch part;
    // then the record is saved in every case. With no record in force this is a std::logic_error.
    void SaveAppRevision();

    const AppUpdaterConfig& Config() const { return config_; }

    std::string StateName;  // the class name of the state last entered
    AppUpdaterProgressData ProgressData;
    AppUpdaterErrorType ErrorType = AppUpdaterErrorType::None;
    std::string InfoStringBuilder;  // the run log
    bool IsFirstRun = false;        // no local app-info record existed at this run
    std::optional<::bingo::GetVersionResponseInfo> GetVersionResponseInfo;
    std::shared_ptr<IAppUpdaterRequester> Requester;
    // Per group to update, in update order:
    std::vector<std::string> ResVersions;          // remote manifest name, with "%23" and version
    std::vector<std::string> ResVersionNums;       // target version
    std::vector<std::string> LocalResVersionNums;  // installed version
    std::vector<std::string> LocalResFiles;        // local manifest file name
    std::vector<std::shared_ptr<const BaseResManifestParser>> ResVersionParsers;
    std::int32_t CurrentResVersionIdx = DefaultResVerisonIdx;
    std::string TargetResVersionNum;  // the answer's revision number; empty until the version check
    std::unique_ptr<::bingo::VantorConfigDownloader> VantorConfigDownloader;  // made by the document state
    std::unique_ptr<::bingo::RemoteFileDownloader> RemoteFileDownloader;  // made by the first resource group
    std::shared_ptr<IStorageInfoProvider> StorageInfoProvider;
    ::bingo::DiskInfo DiskInfo;
    std::string Channel;  // channel path of the document URL; set by the server-configuration manager

private:
    std::optional<std::string> CurrentGroupEntry(const std::vector<std::string>& perGroup) const;

    std::string tempSb_;
    AppUpdaterConfig config_;
};

}  // namespace bingo
