#pragma once

#include <cstddef>

namespace tessaro::framework {

// The framework modules the launcher keeps, in the order its set-up creates them.
enum class LauncherModule : std::size_t { Lua, UI, Network, Http };

inline constexpr std::size_t kLauncherModuleCount = 4;

}  // namespace tessaro::framework
