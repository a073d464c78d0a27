#pragma once

#include "updater/BaseAppUpdaterFunctionalState.h"

namespace bingo {

// Where a failed run rests: the error type is reported on entry. Servers unusable for this app
// version read as a required app update.
class AppUpdateFailureState final : public BaseAppUpdaterFunctionalState {
public:
    static constexpr std::string_view kName = "AppUpdateFailureState";
    std::string_view StateDesc() const override { return kName; }
    // An error type `None` is a std::logic_error "None": nothing may fail without saying why.
    void Enter(AppUpdaterFsmOwner& entity, const std::vector<std::any>& args) override;
};

}  // namespace bingo
