#pragma once

#include <cstdint>

#include "updater/BaseAppUpdaterFunctionalState.h"

namespace bingo {

// Reads the version answer: maintenance, then a required app update (both park the machine until
// the host starts again), then the target versions, which list the resource groups to update.
class AppVersionCheckState final : public BaseAppUpdaterFunctionalState {
public:
    enum class InnerState : std::int32_t {
        Idle = 0,
        CheckMaintence = 1,
        CheckingMaintence = 2,
        CheckAppForceUpdate = 3,
        CheckingAppForceUpdate = 4,
        CheckResUpdate = 5,
        CheckResVersionUpdateFailure = 6,
        CheckResUpdateing = 7,
        VersionCheckCompleted = 8,
    };

    static constexpr std::string_view kName = "AppVersionCheckState";
    std::string_view StateDesc() const override { return kName; }

    void Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) override;
    void Execute(AppUpdaterFsmOwner& entity) override;
    void Reset() override { state_ = InnerState::Idle; }

    // A revision number the updater accepts: empty (read as 0) or one to four ASCII digits, so that it
    // always makes a valid patch part of the stored app version.
    static bool IsValidRevisionNum(std::string_view text);

private:
    void Act(AppUpdaterFsmOwner& entity);
    // The answer's versions; false (with the error type set) when they cannot be used.
    bool ValidateUpdateDetail();
    void PlanGroups();
    void SetTargetVersion(AppUpdaterFsmOwner& entity);

    InnerState state_ = InnerState::Idle;
};

}  // namespace bingo
