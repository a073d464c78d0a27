#include "sdk/AccountId.h"

#include "hub/GameEntity.h"
#include "sdk/VendorMan.h"

namespace bingo {

std::string CurrentQpid() {
    VendorMan* vendor = GameEntity::Vendor();
    return vendor != nullptr ? vendor->GetQpid() : std::string();
}

}  // namespace bingo
