#include "platform/packages/AssetProvider.h"

#include "platform/packages/PackageDiagnostics.h"

namespace pkg {

void AssetProvider::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    asset_.reset();
    // The font of the cell numbers is rebuilt at run time; losing it is worth a line in the log.
    if (location_.find("bingocell_num_sdf") != std::string::npos) {
        PackageDiagnostics::Log(std::string(PackageDiagnostics::kSystemName) + " Destroy Font Provider " +
                                location_);
    }
}

}  // namespace pkg
