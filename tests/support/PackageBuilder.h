#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/packages/PackageManifest.h"
#include "tests/support/TempDir.h"
#include "tools/packer/ManifestSigner.h"

namespace bingo::testing {

// Packs test packages with the packer, signed by a key pair of its own.
class PackageBuilder {
public:
    // A bundle in compact form: its name, its tags and its assets (location -> content); each asset's
    // file is its location plus ".txt".
    struct BundleSpec {
        std::string name;
        std::vector<std::string> tags;
        std::vector<std::pair<std::string, std::string>> assets;
    };

    pkg::PackageManifest Pack(const std::filesystem::path& serverRoot, const std::string& package,
                              const std::string& version, const std::vector<BundleSpec>& bundles,
                              bool publishAtRoot = true);

    const tools::ManifestSigner::KeyPair& Keys() const { return keys_; }

private:
    tools::ManifestSigner::KeyPair keys_ = tools::ManifestSigner::Generate();
    TempDir assets_;
};

}  // namespace bingo::testing
