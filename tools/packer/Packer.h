#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/packages/PackageManifest.h"
#include "tools/packer/ManifestSigner.h"
#include "tools/packer/PackageDescription.h"

namespace bingo::tools {

// Turns a package description and its asset folders into one package version under a server root:
//   <root>/<package>/<version>/<bundle files>, <package>_<version>.json(.sig), <package>.version
// and, unless told otherwise, publishes it as the version the root itself serves:
//   <root>/<package>.version, <root>/<package>_<version>.json(.sig)
// Bundle files are named after the bundle and the start of their digest.
class Packer {
public:
    struct Options {
        std::vector<std::filesystem::path> assetFolders;  // searched in order for each asset file
        std::filesystem::path serverRoot;
        bool publishAtRoot = true;
    };

    // Throws std::runtime_error for a missing asset file or anything it cannot write.
    static pkg::PackageManifest Pack(const PackageDescription& description, const ManifestSigner& signer,
                                     const Options& options);
};

}  // namespace bingo::tools
