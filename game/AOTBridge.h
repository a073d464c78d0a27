#pragma once

#include "platform/hotupdate/ModuleContract.h"

namespace game {

// "Game.AOTBridge": the static methods the shell's bridge calls. Each logs its call; the two with an
// answer give the entry's login-scene state and the last round's id (none played yet: empty).
class AOTBridge {
public:
    static hotupdate::TypeInfo Type();
};

}  // namespace game
