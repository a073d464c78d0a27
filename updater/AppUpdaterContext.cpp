/*
 * Keeps what the updater's states share during a run, such as progress, error type, log text and
 * the index of the current resource group, and derives file names and URLs from it. The states
 * write the fields directly, and Clear puts the per-run ones back to their defaults. One instance
 * is created on first use. Current and the methods that change shared data are marked for the main
 * thread. The group index selects the entry in each per-group list, so those lists must stay in
 * the same order.
 */
#include "updater/AppUpdaterContext.h"

#include <stdexcept>
#include <utility>

#include "core/InvariantText.h"
#include "core/TextFormat.h"
#include "core/UrlText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/MainThread.h"
#include "updater/AppVersionManager.h"
#include "updater/CommonConst.h"
#include "updater/ErrorTypeHelper.h"
#include "updater/RemoteFileDownloader.h"
#include "updater/TimeUtility.h"
#include "updater/Utility.h"
#include "updater/VantorConfigDownloader.h"

namespace bingo {

namespace {

constexpr std::int64_t kSecondsPerMinute = 60;

// A static inside the function gives Current and ResetForTesting the same pointer, initialised on
// first call rather than at program start.
std::unique_ptr<AppUpdaterContext>& Instance() {
    static std::unique_ptr<AppUpdaterContext> current;
    return current;
}

std::string FormatLocal(std::string_view composite, TimeUtility::LocalTime when) {
    return TextFormat::Format(composite, TimeUtility::AsUtcFields(when));
}

}  // namespace

AppUpdaterContext& AppUpdaterContext::Current() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterContext");
    auto& current = Instance();
    // If loading the settings throws, the pointer stays null and the next call tries again.
    if (!current) current = std::make_unique<AppUpdaterContext>(AppUpdaterConfig::LoadBuiltin());
    return *current;
}

// References obtained from Current dangle after this; the next Current reads the settings asset
// anew.
void AppUpdaterContext::ResetForTesting() { Instance().reset(); }

AppUpdaterContext::AppUpdaterContext(AppUpdaterConfig config) : config_(std::move(config)) {}

// Defined here, where VantorConfigDownloader.h is included, because destroying the unique_ptr
// needs the complete type.
AppUpdaterContext::~AppUpdaterContext() = default;

// The settings, the requester, the storage provider and the log text are kept.
void AppUpdaterContext::Clear() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterContext");
    StateName.clear();
    ProgressData.CurrentUpdateResourceType = UpdateResourceType::UnKnow;
    ProgressData.Progress = 0.0F;
    ProgressData.TotalDownloadSize = 0;
    ProgressData.CurrentDownloadingFileSize = 0;
    ProgressData.CurrentDownloadSize = 0;
    ProgressData.TotalDownloadFileCount = 0;
    ProgressData.CurrentDownloadFileCount = 0;
    ErrorType = AppUpdaterErrorType::None;
    tempSb_.clear();
    IsFirstRun = false;
    GetVersionResponseInfo.reset();
    // The lists are copied from their defaults together with the index, so a change made for one
    // run does not carry over and the index fits the lists again.
    ResVersions = DefaultResVersions;
    LocalResFiles = DefaultLocalResFiles;
    ResVersionParsers = DefaultResVersionParsers;
    CurrentResVersionIdx = DefaultResVerisonIdx;
    // The downloaders are emptied but not destroyed, and either may still be null before its first
    // use.
    if (VantorConfigDownloader) VantorConfigDownloader->Clear();
    if (RemoteFileDownloader) RemoteFileDownloader->Clear();
    DiskInfo.Clear();
}

void AppUpdaterContext::AppendInfo(std::string_view info) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterContext");
    // Every entry is one line with the local time in front, such as "14:05:09 App updater
    // failure".
    InfoStringBuilder += FormatLocal("{0:HH:mm:ss} ", TimeUtility::LocalNow());
    InfoStringBuilder += info;
    InfoStringBuilder += '\n';
}

// A value outside the table, UnKnow included, gives the fallback text.
std::string AppUpdaterContext::GetResType(UpdateResourceType type) {
    static constexpr engine::EnumName<UpdateResourceType> kNames[] = {
        {UpdateResourceType::TableData, "表数据"}, {UpdateResourceType::NormalResource, "Vessa资源"}};
    return engine::EnumNameOr(type, kNames, "未知");
}

std::string AppUpdaterContext::ToString() const {
    std::string text;
    const auto line = [&text](const std::string& value) {
        text += value;
        text += '\n';
    };
    line("更新的资源类型 : " + GetResType(ProgressData.CurrentUpdateResourceType));
    line("当前所属状态 : " + StateName);
    // Progress is a fraction from 0 to 1, so 0.5 is shown as 50.0%.
    line(TextFormat::Format("当前下载进度 : {0:f1}%", ProgressData.Progress * 100.0F));
    line(TextFormat::Format("当前需要下载的文件数量 : {0}", ProgressData.TotalDownloadFileCount));
    line(TextFormat::Format("当前需要下载的文件大小 : {0}", ProgressData.TotalDownloadSize));
    line(TextFormat::Format("正在下载的文件大小 : {0}", ProgressData.CurrentDownloadingFileSize));
    line(TextFormat::Format("当前已下载的文件数量 : {0}", ProgressData.CurrentDownloadFileCount));
    line(TextFormat::Format("当前已下载的文件大小 : {0}", ProgressData.CurrentDownloadSize));
    line(TextFormat::Format("当前下载的总时长 : {0}", ProgressData.CurrentDownloadFileTotalTime));
    // The disk figures mean something only after FetchDeviceStorageInfo has filled them.
    if (DiskInfo.IsGetReady) {
        line(FormatLocal("Last fetch disk info time : {0:yyyy_MM_dd-HH_mm_ss.fff}", DiskInfo.time));
        line(TextFormat::Format("Disk totalSpace : {0:f1}", DiskInfo.TotalSpace));
        line(TextFormat::Format("Disk availableSpace: {0:f1}", DiskInfo.AvailableSpace));
        line(TextFormat::Format("Disk busySpace : {0:f1}", DiskInfo.BusySpace));
    }
    if (ErrorType != AppUpdaterErrorType::None) {
        // Unlike the other lines, this last one ends without a line break.
        text += TextFormat::Format("错误类型 ：{0} 描述 : {1}", ErrorTypeHelper::GetErrorName(ErrorType),
                                   ErrorTypeHelper::GetErrorString(ErrorType));
    }
    return text;
}

// tempSb_ is a scratch buffer; the result is a copy, so the next call does not alter it.
std::string AppUpdaterContext::GetStreamingAssetsPath(std::string_view path) {
    tempSb_.clear();
    tempSb_ += engine::Engine::Current().GetApplication().streamingAssetsPath.string();
    tempSb_ += '/';
    tempSb_ += path;
    return tempSb_;
}

std::string AppUpdaterContext::GetRemoteRootUrl(FileServerType fileServerType) const {
    std::string root;
    switch (fileServerType) {
        case FileServerType::SERVER:
            root = config_.serverUrl;
            break;
        case FileServerType::OSS:
            root = config_.ossUrl;
            break;
        case FileServerType::CDN2:
            root = config_.cdnUrl2;
            break;
        default:
            // The main CDN also serves any value not listed above.
            root = config_.cdnUrl;
            break;
    }
    // A blank segment adds no slash: base "B" with segment "live" gives "B/live", with a blank one
    // just "B".
    if (!InvariantText::IsNullOrWhiteSpace(config_.remoteRoot)) root += "/" + config_.remoteRoot;
    return root;
}

std::string AppUpdaterContext::GetVantorUrl(std::string_view vantorId, FileServerType fileServerType) const {
    // Whole minutes, so 125 seconds give v=2 and t=2. The URL stays the same within a minute and
    // differs in the next, which keeps a cache keyed by the full URL from serving an old document
    // for long.
    const std::int64_t minutes = TimeUtility::GetCurrentTimeSeconds() / kSecondsPerMinute;
    const std::string root = GetRemoteRootUrl(fileServerType);
    if (vantorId.empty()) {
        return TextFormat::Format("{0}/vantor/{1}-vantor.json?v={2}&t={3}", root, Channel, minutes, minutes);
    }
    // The id is encoded so that a character such as ? or # in it cannot end the path early.
    return TextFormat::Format("{0}/vantor/{1}-vantor.json_{2}?v={3}&t={4}", root, Channel,
                              UrlText::PercentEncode(vantorId), minutes, minutes);
}

std::string AppUpdaterContext::GetCurrentVerisonFileUrl(FileServerType fileServerType) const {
    const std::optional<std::string> name = GetCurrentVersionFileName();
    if (!name) {
        // An index outside the list is a caller's error here, while the file-name getters report
        // it as an empty optional.
        throw std::logic_error(TextFormat::Format(
            "Get current version file url error ! CurrentResVersionIdx ：{0}", CurrentResVersionIdx));
    }
    return GetRemoteRootUrl(fileServerType) + "/version_list/" + *name;
}

std::optional<std::string> AppUpdaterContext::GetCurrentVersionFileName() const {
    return CurrentGroupEntry(ResVersions);
}

std::optional<std::string> AppUpdaterContext::GetCurrentLocalVersionFileName() const {
    return CurrentGroupEntry(LocalResFiles);
}

std::string AppUpdaterContext::GetCurVessaResManifestName(std::string_view version) {
    const std::optional<std::string> platform = Utility::GetPlatformName();
    // Fails early rather than building a manifest name with a gap where the platform belongs.
    if (!platform) throw std::logic_error("The platform has no name for its bundle manifest");
    return "res_" + InvariantText::ToLower(*platform) + ".json" + std::string(CommonConst::WellNumUtf8) +
           UrlText::PercentEncode(version);
}

// The table-data manifest carries no platform part, unlike the bundle manifest.
std::string AppUpdaterContext::GetCurDataResManifestName(std::string_view version) {
    return "res_data.json" + std::string(CommonConst::WellNumUtf8) + UrlText::PercentEncode(version);
}

std::string AppUpdaterContext::GetRemoteResFileUrl(std::string_view fileName,
                                                   FileServerType fileServerType) const {
    // Only two bases are used: CDN takes the main one and every other type, CDN2 and SERVER
    // included, takes object storage. The remoteRoot segment is not added, and fileName is used as
    // it stands, so the caller must pass it ready for a URL.
    const std::string& base = fileServerType == FileServerType::CDN ? config_.cdnUrl : config_.ossUrl;
    return base + "/" + std::string(fileName);
}

std::string AppUpdaterContext::GetCurrentLanguageName() {
    return engine::Engine::Current().GetPreferences().GetString(CommonConst::APP_LANGUAGE_KEY, "en");
}

void AppUpdaterContext::FetchDeviceStorageInfo() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterContext");
    // Without a provider DiskInfo is left untouched, so readers must look at IsGetReady first.
    if (!StorageInfoProvider) return;
    DiskInfo.AvailableSpace = StorageInfoProvider->GetAvailableDiskSpace();
    DiskInfo.BusySpace = StorageInfoProvider->GetBusyDiskSpace();
    DiskInfo.TotalSpace = StorageInfoProvider->GetTotalDiskSpace();
    DiskInfo.time = TimeUtility::LocalNow();
    // Set last, so a provider call that throws does not mark half-filled figures as ready.
    DiskInfo.IsGetReady = true;
}

void AppUpdaterContext::SaveAppRevision() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterContext");
    // With no target version the record is saved unchanged. The patch goes into the record in
    // force before the save, which writes that same record.
    if (!TargetResVersionNum.empty())
        AppVersionManager::RequireAppInfo().ReplaceVersionPatch(TargetResVersionNum);
    AppVersionManager::SaveCurrentAppInfo();
}

std::optional<std::string> AppUpdaterContext::CurrentGroupEntry(
    const std::vector<std::string>& perGroup) const {
    // With two entries, indexes 0 and 1 are valid, while -1 and 2 give an empty optional. The sign
    // is tested before the cast because a negative index would turn into a huge unsigned value.
    if (CurrentResVersionIdx < 0 || static_cast<std::size_t>(CurrentResVersionIdx) >= perGroup.size()) {
        return std::nullopt;
    }
    return perGroup[static_cast<std::size_t>(CurrentResVersionIdx)];
}

}  // namespace bingo
