#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bingo::tools {

// What the packer makes one package version of, read from a JSON file:
//   {"package": "ResPkg", "version": "1",
//    "bundles": [{"name": "login", "tags": ["login"],
//                 "assets": [{"location": "novice/login/prefab/window_policy",
//                             "file": "novice/login/prefab/window_policy.json"}]}]}
// Asset files are named relative to the asset folders that the packer is given.
struct PackageDescription {
    struct Asset {
        std::string location;
        std::string file;
    };
    struct Bundle {
        std::string name;
        std::vector<std::string> tags;
        std::vector<Asset> assets;
    };

    std::string package;
    std::string version;
    std::vector<Bundle> bundles;

    // Throws std::runtime_error naming what is wrong with the text.
    static PackageDescription Parse(const std::string& json);
    static PackageDescription Load(const std::filesystem::path& file);
};

}  // namespace bingo::tools
