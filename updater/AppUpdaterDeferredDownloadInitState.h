#pragma once

#include "updater/BaseAppUpdaterFunctionalState.h"

namespace bingo {

// Kept for the deferred downloads; nothing leads here, and it does nothing, not even record its name.
class AppUpdaterDeferredDownloadInitState final : public BaseAppUpdaterFunctionalState {
public:
    static constexpr std::string_view kName = "AppUpdaterDeferredDownloadInitState";
    std::string_view StateDesc() const override { return kName; }
    void Enter(AppUpdaterFsmOwner& /*entity*/, const std::vector<std::any>& /*args*/) override {}
};

}  // namespace bingo
