#include "sdk/PlayerServices.h"

#include "core/BLog.h"
#include "hub/GameEntity.h"
#include "sdk/VendorMan.h"

namespace bingo::playerservices {

void ShowHelpShiftConversation() { VendorMan::ShowHelpShiftConversation(); }

void ShowHelpShiftFAQs() { VendorMan::ShowHelpShiftFAQs(); }

void GotoAppStore() {
    VendorMan* vendor = GameEntity::Vendor();
    if (vendor == nullptr) {
        BLog::Warning("GotoAppStore: there is no SDK module");
        return;
    }
    vendor->GotoAppStore();
}

}  // namespace bingo::playerservices
