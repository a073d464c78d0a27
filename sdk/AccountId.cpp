/*
 * Asks the shell's current SDK module for the id, on every call.
 */
#include "sdk/AccountId.h"

#include "sdk/VendorMan.h"
#include "shell/GameEntity.h"

namespace bingo {

std::string CurrentQpid() {
    VendorMan* vendor = GameEntity::Vendor();
    return vendor != nullptr ? vendor->GetQpid() : std::string();
}

}  // namespace bingo
