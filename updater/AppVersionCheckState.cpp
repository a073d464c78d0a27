#include "updater/AppVersionCheckState.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "core/AssetsFileSystem.h"
#include "core/TextFormat.h"
#include "core/fsm/RoutedEventArgs.h"
#include "updater/AppUpdateCompletedState.h"
#include "updater/AppUpdateFailureState.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterInnerEventType.h"
#include "updater/AppVersionManager.h"
#include "updater/DataResManifestParser.h"
#include "updater/Utility.h"
#include "updater/VantorConfig.h"
#include "updater/Version.h"
#include "updater/VessaResManifestParser.h"

namespace bingo {

namespace {

// Empty text gives 0 and leading zeros are dropped, so "0012" gives 12. The parse result is not
// examined, so callers check the text with IsValidRevisionNum first.
std::int32_t RevisionValue(std::string_view text) {
    std::int32_t value = 0;
    if (!text.empty()) std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// Allows at most four digits, so the value never exceeds 9999 and fits the integer. Empty text
// passes too and counts as 0.
bool AppVersionCheckState::IsValidRevisionNum(std::string_view text) {
    return text.size() <= 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AppVersionCheckState::Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) {
    BaseAppUpdaterFunctionalState::Enter(entity, args);
    // Entering again restarts the checks from maintenance, whatever step the earlier run stopped
    // at.
    state_ = InnerState::CheckMaintence;
}

void AppVersionCheckState::Execute(AppUpdaterFsmOwner& entity) {
    // When the guarded step reports failure, the run moves to the failure state instead of trying
    // the same step every frame.
    if (!RunGuarded([&] { Act(entity); })) entity.ChangeState<AppUpdateFailureState>();
}

void AppVersionCheckState::Act(AppUpdaterFsmOwner& entity) {
    AppUpdaterContext& context = Context();
    const GetVersionResponseInfo& answer = context.GetVersionResponseInfo.value();
    const std::shared_ptr<const VantorConfig>& document = AppVersionManager::VTConfig();
    switch (state_) {
        case InnerState::CheckMaintence:
            // Each step first moves to its "ing" state, which has no case in this switch. If the
            // step returns early, later frames fall into the default branch and the host is not
            // called again.
            state_ = InnerState::CheckingMaintence;
            if (answer.maintenance) {
                // The callback gets a null pointer when no document is loaded, so the host must
                // accept one.
                entity.OnMaintenanceCallBack(document ? document->GetMaintenanceInfo() : nullptr);
                context.AppendInfo("The server is in maintence .");
                return;
            }
            state_ = InnerState::CheckAppForceUpdate;
            break;
        case InnerState::CheckAppForceUpdate:
            state_ = InnerState::CheckingAppForceUpdate;
            if (answer.forceUpdate) {
                // Without a document the host still gets the call, with a default-constructed info
                // in place of the real one.
                entity.OnForceUpdateCallBack(document ? document->UpdateData
                                                      : VantorConfig::UpdateDataInfo{});
                context.AppendInfo(" The current app client is too old , call app update function!");
                return;
            }
            state_ = InnerState::CheckResUpdate;
            break;
        case InnerState::CheckResUpdate:
            state_ = InnerState::CheckResUpdateing;
            if (!ValidateUpdateDetail()) {
                // ErrorType is already set; the change to the failure state follows on the next
                // frame.
                state_ = InnerState::CheckResVersionUpdateFailure;
                return;
            }
            context.TargetResVersionNum = answer.update_detail.ResVersionNum;
            PlanGroups();
            // The target is stored and the host told of it before any group starts or the run
            // completes.
            SetTargetVersion(entity);
            // Set before the message below, because handling that message already leaves this
            // state.
            state_ = InnerState::VersionCheckCompleted;
            if (!context.ResVersions.empty()) {
                context.AppendInfo(TextFormat::Format(
                    "The resource group that you needed to update has {0} files to update , startup update "
                    "the game resource . ",
                    context.ResVersions.size()));
                // Changes the state: the last thing this step does.
                entity.HandleMessage(RoutedEventArgs<>(
                    static_cast<std::int32_t>(AppUpdaterInnerEventType::StartPerformResUpdateOperation)));
                return;
            }
            context.AppendInfo("The game resource is not change , enter game direct!");
            // With both resource versions equal to the installed ones no group runs, so the
            // revision is saved here before completing.
            context.SaveAppRevision();
            entity.ChangeState<AppUpdateCompletedState>();
            return;
        case InnerState::CheckResVersionUpdateFailure:
            entity.ChangeState<AppUpdateFailureState>();
            break;
        default:
            break;
    }
}

// Checks in order and stops at the first problem, so ErrorType names only that one. Both resource
// versions must be present even if just one of them has changed.
bool AppVersionCheckState::ValidateUpdateDetail() {
    AppUpdaterContext& context = Context();
    const ResUpdateDetail& detail = context.GetVersionResponseInfo->update_detail;
    if (detail.DataVersion.empty()) {
        context.ErrorType = AppUpdaterErrorType::RequestDataResVersionFailure;
        return false;
    }
    if (detail.AndroidVersion.empty()) {
        context.ErrorType = AppUpdaterErrorType::RequestVessaResVersionFailure;
        return false;
    }
    std::int32_t installedPatch = 0;
    // A missing app record or an unreadable version is caught here, so it is reported under its
    // own error type and not as a general failure of the step.
    try {
        installedPatch = Version(AppVersionManager::RequireAppInfo().version).PatchNum();
    } catch (const std::exception&) {
        context.ErrorType = AppUpdaterErrorType::RequestAppRevisionNumFailure;
        return false;
    }
    if (!IsValidRevisionNum(detail.ResVersionNum)) {
        context.ErrorType = AppUpdaterErrorType::RequestAppRevisionNumFailure;
        return false;
    }
    // An equal revision is accepted and only a smaller one refused: with patch 12 installed, "12"
    // passes and "9" fails. This must follow the digit check, which makes the parsed value
    // reliable.
    if (RevisionValue(detail.ResVersionNum) < installedPatch) {
        context.ErrorType = AppUpdaterErrorType::RequestAppRevisionNumIsSmallToLocal;
        return false;
    }
    return true;
}

// Builds five parallel lists in which one index describes one group: remote manifest, target
// version, installed version, local manifest and parser. Add to all five or none. If only the
// table data changed, each list has one entry and index 0 is the table data.
void AppVersionCheckState::PlanGroups() {
    AppUpdaterContext& context = Context();
    const ResUpdateDetail& detail = context.GetVersionResponseInfo->update_detail;
    const AppInfoManifest& record = AppVersionManager::RequireAppInfo();
    std::vector<std::string> remote, target, installed, localFiles;
    std::vector<std::shared_ptr<const BaseResManifestParser>> parsers;
    // Bundles first: the table data may refer to them.
    if (record.vessaDataResVersion != detail.AndroidVersion) {
        remote.push_back(AppUpdaterContext::GetCurVessaResManifestName(detail.AndroidVersion));
        target.push_back(detail.AndroidVersion);
        installed.push_back(record.vessaDataResVersion);
        localFiles.push_back(AssetsFileSystem::VessaResManifestName());
        parsers.push_back(std::make_shared<const VessaResManifestParser>());
    }
    if (record.dataResVersion != detail.DataVersion) {
        remote.push_back(AppUpdaterContext::GetCurDataResManifestName(detail.DataVersion));
        target.push_back(detail.DataVersion);
        installed.push_back(record.dataResVersion);
        localFiles.push_back(std::string(AssetsFileSystem::AppDataResManifestName));
        parsers.push_back(std::make_shared<const DataResManifestParser>());
    }
    // The lists are replaced, not appended to, so groups planned by an earlier run do not remain.
    context.ResVersions = std::move(remote);
    context.ResVersionNums = std::move(target);
    context.LocalResVersionNums = std::move(installed);
    context.LocalResFiles = std::move(localFiles);
    context.ResVersionParsers = std::move(parsers);
}

void AppVersionCheckState::SetTargetVersion(AppUpdaterFsmOwner& entity) {
    const ResUpdateDetail& detail = Context().GetVersionResponseInfo->update_detail;
    AppInfoManifest target;
    target.version = AppVersionManager::RequireAppInfo().version;
    // Only the patch part is replaced, by the number without leading zeros: "0012" is written as
    // "12". The rest of the installed version is kept.
    target.ReplaceVersionPatch(std::to_string(RevisionValue(detail.ResVersionNum)));
    target.dataResVersion = detail.DataVersion;
    target.TargetPlatform = Utility::GetPlatformName().value_or("");
    target.vessaDataResVersion = detail.AndroidVersion;
    AppVersionManager::SetTargetVersion(target);
    // Called after the target is stored, so a host that reads it back from inside the callback
    // finds the new one.
    entity.OnnTargetVersionObtainCallback(target.version);
}

}  // namespace bingo
