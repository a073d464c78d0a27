#pragma once

#include <functional>
#include <string>

#include "updater/AppUpdaterErrorType.h"
#include "updater/VantorConfig.h"

namespace bingo {

using AppUpdaterErrorCallback = std::function<void(AppUpdaterErrorType errorType, const std::string& desc)>;
// The maintenance notice of the document in force; null when it has none.
using AppUpdaterServerMaintenanceCallback =
    std::function<void(const VantorConfig::MaintenanceInfo* maintenanceInfo)>;
using AppUpdaterForceUpdateCallback = std::function<void(const VantorConfig::UpdateDataInfo& info)>;
using AppUpdaterOnTargetVersionObtainCallback = std::function<void(const std::string& version)>;
using AppUpdaterPerformCompletedCallback = std::function<void()>;

// The host's five callbacks; an empty one is not called.
struct AppUpdaterCallBacks {
    AppUpdaterErrorCallback ErrorCallback;
    AppUpdaterServerMaintenanceCallback ServermaintenanceCallback;
    AppUpdaterForceUpdateCallback ForceUpdateCallback;
    AppUpdaterOnTargetVersionObtainCallback OnTargetVersionObtainCallback;
    AppUpdaterPerformCompletedCallback PerformCompletedCallback;
};

}  // namespace bingo
