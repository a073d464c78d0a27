/*
 * Turns compact bundle specs into source files and a matching packer description, then has the
 * packer sign and publish the package with the builder's own key. The sources stay in the
 * builder's temporary folder, separated by package and version.
 */
#include "tests/support/PackageBuilder.h"

#include "platform/packages/FileStore.h"
#include "tools/packer/Packer.h"

namespace bingo::testing {

pkg::PackageManifest PackageBuilder::Pack(const std::filesystem::path& serverRoot, const std::string& package,
                                          const std::string& version, const std::vector<BundleSpec>& bundles,
                                          bool publishAtRoot) {
    const std::filesystem::path folder = assets_.Path() / package / version;
    tools::PackageDescription description{package, version, {}};
    for (const BundleSpec& wanted : bundles) {
        tools::PackageDescription::Bundle bundle{wanted.name, wanted.tags, {}};
        for (const auto& [location, content] : wanted.assets) {
            // Location "ui/a" becomes the file "ui/a.txt". The description keeps this relative
            // name, since the packer receives the source folder separately.
            const std::string file = location + ".txt";
            pkg::FileStore::WriteAtomically(
                folder / file, {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()});
            bundle.assets.push_back({location, file});
        }
        description.bundles.push_back(std::move(bundle));
    }
    return tools::Packer::Pack(description, tools::ManifestSigner(keys_.privateKeyPem),
                               {{folder}, serverRoot, publishAtRoot});
}

}  // namespace bingo::testing
