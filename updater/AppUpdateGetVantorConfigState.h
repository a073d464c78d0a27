#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "updater/BaseAppUpdaterFunctionalState.h"
#include "updater/FileServerType.h"
#include "updater/GetVersionResponseInfo.h"
#include "updater/VantorConfig.h"

namespace bingo {

class AppInfoManifest;

// Fetches the server-configuration document, settles which app-info record is in force (the built-in
// one after a store update), makes sure both local manifests exist, asks the host for the version
// answer and, when the server expects another document, fetches that one by id.
class AppUpdateGetVantorConfigState final : public BaseAppUpdaterFunctionalState {
public:
    enum class LogicState : std::int32_t {
        Idle = 0,
        ReqVantorConfig = 1,
        RequestingVantorConfig = 2,
        LoadAppVerisonInfo = 3,
        LoadingAppVerisonInfo = 4,
        CheckLocalResManifest = 5,
        CheckLocalResManifesting = 6,
        ReqHttpServer = 7,
        RequestingHttpServer = 8,
        ReqVantorConfigAgain = 9,
        RequestingVantorConfigAgain = 10,
        ReqVantorConfigFailure = 11,
        GetVantorCompleted = 12,
    };
    enum class CheckingResManifestType : std::int32_t { UnKnow = 0, DataRes = 1, VessaRes = 2, Done = 3 };

    static constexpr std::string_view kName = "AppUpdateGetVantorConfigState";
    std::string_view StateDesc() const override { return kName; }

    void Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) override;
    void Execute(AppUpdaterFsmOwner& entity) override;
    void Reset() override;

    LogicState CurrentLogicState() const { return state_; }

private:
    void Act(AppUpdaterFsmOwner& entity);
    void ArmDocument(AppUpdaterFsmOwner& entity, const std::string& vantorId);
    void OnVantorConfigRet(bool ok, const std::optional<std::string>& contents);
    void OnBuiltinAppInfoRet(const std::vector<std::uint8_t>* body);
    void StartCheckLocalResManifest(AppUpdaterFsmOwner& entity);
    void StartCheckVessaDataRes(AppUpdaterFsmOwner& entity);
    void OnBuiltinManifestRet(AppUpdaterFsmOwner& entity, const std::vector<std::uint8_t>* body);
    void RequestVersion(AppUpdaterFsmOwner& entity);
    void OnVersionRet(const std::optional<GetVersionResponseInfo>& info);
    void Fail(AppUpdaterErrorType type);
    // Runs a callback's work (its caller has checked that the answer belongs to this run); an error
    // in it fails the state with `fallback`.
    void Answer(const std::function<void()>& body,
                AppUpdaterErrorType fallback = AppUpdaterErrorType::Unknow);

    LogicState state_ = LogicState::Idle;
    CheckingResManifestType checkingResManifestType_ = CheckingResManifestType::UnKnow;
    std::shared_ptr<const VantorConfig> currentVantorConfig_;
    FileServerType curVantorFromTo_ = FileServerType::CDN;
};

}  // namespace bingo
