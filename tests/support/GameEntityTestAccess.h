#pragma once

#include <string>

#include "hub/GameEntity.h"

namespace bingo {

// Lets tests set the hub's privately set statics, as the start-up would.
class GameEntityTestAccess {
public:
    static void SetDev(bool dev) { GameEntity::SetDev(dev); }
    static void SetVendor(VendorMan* vendor) { GameEntity::SetVendor(vendor); }
    static void SetVantor(VantorManager* vantor) { GameEntity::SetVantor(vantor); }
    static void SetPackageManager(PackageManager* packageManager) {
        GameEntity::SetPackageManager(packageManager);
    }
    static void SetEnv(std::string env) { GameEntity::SetEnv(std::move(env)); }
    static void SetChannel(std::string channel) { GameEntity::SetChannel(std::move(channel)); }
    static void SetPlatform(std::string platform) { GameEntity::SetPlatform(std::move(platform)); }
    static void SetVersion(std::string version) { GameEntity::SetVersion(std::move(version)); }
    static void SetEntry(HubService* entry) { GameEntity::SetEntry(entry); }
    static void SetInvariantPing(InvariantPing* invariantPing) {
        GameEntity::SetInvariantPing(invariantPing);
    }
    // The hub's bus handlers of the start-up, as its start routine registers them.
    static void RegisterStartupHandlers(GameEntity& entity) { entity.RegisterHandlers(); }
};

}  // namespace bingo
