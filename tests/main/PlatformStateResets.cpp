/*
 * Lists the resets of the platform's static state, which follow those of the layers above. The
 * package system goes before the packages, and the diagnostics come after both.
 */
#include "platform/hotupdate/SupplementaryMetadata.h"
#include "platform/packages/AssetPackage.h"
#include "platform/packages/AssetPackageSystem.h"
#include "platform/packages/PackageDiagnostics.h"
#include "platform/ui/PackageTemplateKinds.h"
#include "tests/main/StateResets.h"

namespace bingo::testing {

ProcessStateReset::Resets PlatformStateResets() {
    return {
        [] { engine::ui::PackageTemplateKinds::ResetForTesting(); },
        [] { pkg::AssetPackageSystem::ResetForTesting(); },
        [] { pkg::AssetPackage::ResetForTesting(); },
        [] { pkg::PackageDiagnostics::ResetForTesting(); },
        [] { hotupdate::SupplementaryMetadata::ResetForTesting(); },
    };
}

}  // namespace bingo::testing
