/*
 * Opens the help desk through VendorMan's static calls, while the store page needs the module
 * instance, looked up anew on each call.
 */
#include "sdk/PlayerServices.h"

#include "core/BLog.h"
#include "sdk/VendorMan.h"
#include "shell/GameEntity.h"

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
