/*
 * Builds the files of one package version together with a signed manifest. Pack sends each bundle
 * through PackBundle, which writes its archive and returns the record of it; the records then form
 * the manifest, whose JSON text is signed once. Bundles are written before the manifest that names
 * them and the root copy comes last, so a bundle that fails leaves the root's manifest and version
 * file untouched.
 */
#include "tools/packer/Packer.h"

#include <stdexcept>

#include "platform/packages/FileStore.h"
#include "platform/packages/Integrity.h"
#include "tools/packer/BundleWriter.h"

namespace bingo::tools {

namespace {

// Only a view: the text has to live until the bytes have been used.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The first folder that yields the file wins, so an earlier folder can override a later one.
pkg::Bytes ReadAsset(const std::string& file, const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders) {
        if (auto bytes = pkg::FileStore::Read(folder / file)) return std::move(*bytes);
    }
    throw std::runtime_error("asset file " + file + " is in none of the asset folders");
}

pkg::PackageManifest::Bundle PackBundle(const PackageDescription::Bundle& bundle,
                                        const Packer::Options& options,
                                        const std::filesystem::path& versionFolder) {
    std::vector<BundleWriter::Entry> entries;
    pkg::PackageManifest::Bundle packed;
    packed.name = bundle.name;
    packed.tags = bundle.tags;
    for (const PackageDescription::Asset& asset : bundle.assets) {
        entries.emplace_back(asset.file, ReadAsset(asset.file, options.assetFolders));
        packed.assets.push_back({asset.location, asset.file});
    }
    const pkg::Bytes archive = BundleWriter::Write(entries);
    packed.size = static_cast<std::int64_t>(archive.size());
    packed.sha256 = pkg::Integrity::Sha256Hex(archive);
    // The digest has to be known first, as its first 16 digits go into the name: "login" becomes
    // "login_", those digits, then ".bundle". Changed contents therefore get a new file name.
    packed.file = bundle.name + "_" + packed.sha256.substr(0, 16) + ".bundle";
    pkg::FileStore::WriteAtomically(versionFolder / packed.file, archive);
    return packed;
}

void WriteManifest(const std::filesystem::path& folder, const pkg::PackageManifest& manifest,
                   const std::string& json, const std::string& signature) {
    const std::string name = manifest.PackageName() + "_" + manifest.Version() + ".json";
    pkg::FileStore::WriteAtomically(folder / name, AsBytes(json));
    pkg::FileStore::WriteAtomically(folder / (name + ".sig"), AsBytes(signature + "\n"));
    // The version file goes last, so whoever reads version 1 of ResPkg from it finds ResPkg_1.json
    // and its signature already there.
    pkg::FileStore::WriteAtomically(folder / (manifest.PackageName() + ".version"),
                                    AsBytes(manifest.Version() + "\n"));
}

}  // namespace

pkg::PackageManifest Packer::Pack(const PackageDescription& description, const ManifestSigner& signer,
                                  const Options& options) {
    const std::filesystem::path versionFolder =
        options.serverRoot / description.package / description.version;
    std::vector<pkg::PackageManifest::Bundle> bundles;
    for (const PackageDescription::Bundle& bundle : description.bundles) {
        bundles.push_back(PackBundle(bundle, options, versionFolder));
    }
    pkg::PackageManifest manifest(description.package, description.version, std::move(bundles));
    // Kept as one string, since the signature holds for exactly these bytes; both copies of the
    // manifest are written from it.
    const std::string json = manifest.ToJson();
    const std::string signature = signer.Sign(AsBytes(json));
    WriteManifest(versionFolder, manifest, json, signature);
    if (options.publishAtRoot) WriteManifest(options.serverRoot, manifest, json, signature);
    return manifest;
}

}  // namespace bingo::tools
