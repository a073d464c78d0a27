#pragma once

#include <memory>

namespace tessaro::appsetting::runtime {

// The app's settings data asset; it has no settings yet.
class AppSetting {
public:
    // The built-in data asset "AppSetting", loaded on first use; none while there is no such asset,
    // and the next call looks again.
    static const AppSetting* Instance();

    static void ResetForTesting();

private:
    static std::unique_ptr<AppSetting>& Loaded();
};

}  // namespace tessaro::appsetting::runtime
