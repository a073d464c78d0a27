#pragma once

#include "updater/BaseAppUpdaterFunctionalState.h"

namespace bingo {

// Where a completed run rests: the host is told on entry.
class AppUpdateFinalState final : public BaseAppUpdaterFunctionalState {
public:
    static constexpr std::string_view kName = "AppUpdateFinalState";
    std::string_view StateDesc() const override { return kName; }
    void Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) override;
};

}  // namespace bingo
