#pragma once

#include "updater/BaseAppUpdaterFunctionalState.h"

namespace bingo {

// One step after the last group: the revision is recorded and the progress is full.
class AppUpdateCompletedState final : public BaseAppUpdaterFunctionalState {
public:
    static constexpr std::string_view kName = "AppUpdateCompletedState";
    std::string_view StateDesc() const override { return kName; }
    void Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) override;
    void Execute(AppUpdaterFsmOwner& entity) override;
};

}  // namespace bingo
