#pragma once

#include "platform/hotupdate/ModuleContract.h"

namespace game {

// "Game.WindowConsoleDebugger": tells the debug console's input helper whether to attach itself, which
// it always should here.
class WindowConsoleDebugger {
public:
    static hotupdate::TypeInfo Type();
};

}  // namespace game
