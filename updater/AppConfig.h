#pragma once

#include "updater/AppHeader.h"
#include "updater/AppVersion.h"

namespace bingo {

// Declared for app configurations; nothing in the shell reads it.
struct AppConfig {
    AppHeader appHeader;
    AppVersion appVersion;
};

}  // namespace bingo
