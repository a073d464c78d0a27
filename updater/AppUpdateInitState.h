#pragma once

#include "updater/BaseAppUpdaterFunctionalState.h"

namespace bingo {

// The start of a run: the updater is running, and either skipped (straight to completion) or on its
// way to the server-configuration document.
class AppUpdateInitState final : public BaseAppUpdaterFunctionalState {
public:
    static constexpr std::string_view kName = "AppUpdateInitState";
    std::string_view StateDesc() const override { return kName; }
    void Execute(AppUpdaterFsmOwner& entity) override;
};

}  // namespace bingo
