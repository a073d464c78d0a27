#pragma once

#include "updater/BaseAppUpdaterFunctionalState.h"

namespace bingo {

// The global state of the updater: walks the resource groups as the messages of the version check
// and of each finished group arrive.
class AppUpdaterGlobalState final : public BaseAppUpdaterFunctionalState {
public:
    static constexpr std::string_view kName = "AppUpdaterGlobalState";
    std::string_view StateDesc() const override { return kName; }
    bool OnMessage(AppUpdaterFsmOwner& entity, const IRoutedEventArgs& eventArgs) override;

private:
    static void CheckResUpdateWasDone(AppUpdaterFsmOwner& entity);
};

}  // namespace bingo
