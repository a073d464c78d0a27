#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "updater/BaseAppUpdaterFunctionalState.h"
#include "updater/BaseResManifestParser.h"
#include "updater/FileServerType.h"
#include "updater/VersionManifest.h"

namespace bingo {

// Brings one resource group to its target version: fetches the group's remote manifest, compares it
// with the local one, checks the disk, then downloads the changed files one after another. Each file
// is checked against its entry and replaces the old one in one step before the local manifest lists
// it, and the local manifest is itself replaced in one step, so that a run stopped at any point
// leaves files and manifest that agree, and the next run fetches only what is still missing.
class AppUpdateDataResState final : public BaseAppUpdaterFunctionalState {
public:
    enum class InnerState : std::int32_t {
        Idle = 0,
        StartRequestResManifest = 1,
        RequestingManifest = 2,
        RequestManifestCompleted = 3,
        StartCalculateResDiff = 4,
        CalculatingResDiff = 5,
        DownloadAndApplyDiff = 6,
        ResUpdateCompleted = 7,
        ResUpdateFailed = 8,
    };
    enum class FileDownLoadState : std::int32_t {
        Idle = 0,
        StartDownLoad = 1,
        DownLoading = 2,
        DownLoadCompleted = 3,
        DownloadFail = 4,
    };

    static constexpr std::string_view kName = "AppUpdateDataResState";
    std::string_view StateDesc() const override { return kName; }

    void Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) override;
    void Execute(AppUpdaterFsmOwner& entity) override;
    void Exit(AppUpdaterFsmOwner& entity) override;
    bool OnMessage(AppUpdaterFsmOwner& entity, const IRoutedEventArgs& eventArgs) override;
    void Reset() override;

    // Writes the local manifest, and with the flag the group's version into the app-info record.
    void SaveCurrentConfig(bool updateVerisonNum);
    void SaveDownloadProgress();
    void Recycle();

private:
    void Act(AppUpdaterFsmOwner& entity);
    void RequestManifest(AppUpdaterFsmOwner& entity, FileServerType source);
    void OnManifestRet(AppUpdaterFsmOwner& entity, const std::vector<std::uint8_t>* body);
    void CalculateDifference();
    void StepDownload(AppUpdaterFsmOwner& entity);
    void OnFileRet(bool ok, std::span<const std::uint8_t> body);
    void WriteFile(const FileDesc& entry, std::span<const std::uint8_t> body) const;
    void FailFile(const std::string& why);
    void Fail(AppUpdaterErrorType type);

    InnerState curState_ = InnerState::Idle;
    FileServerType curFileServerType_ = FileServerType::CDN;
    std::optional<VersionManifest> curRemoteManifest_;
    FileDownLoadState curFileDownLoadState_ = FileDownLoadState::Idle;
    std::vector<const FileDesc*> curDownloadTasks_;  // entries of the remote manifest
    std::int32_t currentDownloadIndex_ = 0;
    std::shared_ptr<const BaseResManifestParser> curManifestParser_;
    std::optional<VersionManifest> localManifest_;
};

}  // namespace bingo
