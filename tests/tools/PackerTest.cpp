#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/packages/FileStore.h"
#include "platform/packages/PackageManifest.h"
#include "tests/support/TempDir.h"
#include "tools/packer/ManifestSigner.h"
#include "tools/packer/PackageDescription.h"
#include "tools/packer/Packer.h"

namespace {

using bingo::tools::ManifestSigner;
using bingo::tools::PackageDescription;
using bingo::tools::Packer;

std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Read(const std::filesystem::path& file) {
    const auto bytes = pkg::FileStore::Read(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

TEST(PackageDescriptionTest, RefusesWhatCannotBePacked) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{"},
        {"no version", R"({"package": "P", "bundles": []})"},
        {"unsafe version", R"({"package": "P", "version": "../1", "bundles": []})"},
        {"package with a slash", R"({"package": "a/b", "version": "1", "bundles": []})"},
        {"bundle name with a dot",
         R"({"package": "P", "version": "1", "bundles": [{"name": "a.b", "tags": [], "assets": []}]})"},
        {"repeated bundle",
         R"({"package": "P", "version": "1", "bundles": [{"name": "a", "tags": [], "assets": []},
                                                                           {"name": "a", "tags": [], "assets": []}]})"},
        {"empty tag",
         R"({"package": "P", "version": "1", "bundles": [{"name": "a", "tags": [""], "assets": []}]})"},
        {"escaping file", R"({"package": "P", "version": "1", "bundles": [{"name": "a", "tags": [],
                               "assets": [{"location": "x", "file": "../x"}]}]})"},
        {"repeated location", R"({"package": "P", "version": "1", "bundles": [{"name": "a", "tags": [],
                               "assets": [{"location": "x", "file": "x1"}, {"location": "x", "file": "x2"}]}]})"},
    };
    for (const auto& [what, text] : cases)
        EXPECT_THROW(PackageDescription::Parse(text), std::runtime_error) << what;
}

TEST(PackerTest, WritesASignedVersionAndPublishesItAtTheRoot) {
    bingo::testing::TempDir assets;
    bingo::testing::TempDir root;
    pkg::FileStore::WriteAtomically(assets.Path() / "ui" / "login.json", AsBytes("{}"));
    const auto description = PackageDescription::Parse(R"({"package": "ResPkg", "version": "4", "bundles": [
        {"name": "login", "tags": ["login"], "assets": [{"location": "ui/login", "file": "ui/login.json"}]}]})");
    const auto keys = ManifestSigner::Generate();
    const auto manifest =
        Packer::Pack(description, ManifestSigner(keys.privateKeyPem), {{assets.Path()}, root.Path()});

    ASSERT_EQ(manifest.Bundles().size(), 1U);
    const auto& bundle = manifest.Bundles().front();
    EXPECT_EQ(bundle.file, "login_" + bundle.sha256.substr(0, 16) + ".bundle");
    const auto bundleBytes = pkg::FileStore::Read(root.Path() / "ResPkg" / "4" / bundle.file);
    ASSERT_TRUE(bundleBytes);
    EXPECT_FALSE(bundle.CheckContent(*bundleBytes));

    for (const auto& folder : {root.Path(), root.Path() / "ResPkg" / "4"}) {
        EXPECT_EQ(Read(folder / "ResPkg.version"), "4\n");
        const std::string json = Read(folder / "ResPkg_4.json");
        const std::string signature = Read(folder / "ResPkg_4.json.sig");
        EXPECT_EQ(
            pkg::PackageManifest::ParseSigned(AsBytes(json), signature, keys.publicKeyHex, "ResPkg", "4")
                .ToJson(),
            manifest.ToJson());
    }

    // A version packed without publishing leaves the root's own version alone.
    auto next = description;
    next.version = "5";
    Packer::Pack(next, ManifestSigner(keys.privateKeyPem), {{assets.Path()}, root.Path(), false});
    EXPECT_EQ(Read(root.Path() / "ResPkg.version"), "4\n");
    EXPECT_EQ(Read(root.Path() / "ResPkg" / "5" / "ResPkg.version"), "5\n");

    auto missing = description;
    missing.bundles.front().assets.push_back({"ui/gone", "ui/gone.json"});
    EXPECT_THROW(Packer::Pack(missing, ManifestSigner(keys.privateKeyPem), {{assets.Path()}, root.Path()}),
                 std::runtime_error);
}

TEST(ManifestSignerTest, KeysRoundTripThroughFilesAndOnlyEd25519IsAccepted) {
    bingo::testing::TempDir folder;
    const auto keys = ManifestSigner::Generate();
    ManifestSigner::WriteKeyPair(keys, folder.Path() / "private.pem", folder.Path() / "public.hex");
    EXPECT_EQ(Read(folder.Path() / "public.hex"), keys.publicKeyHex + "\n");
    EXPECT_EQ(
        std::filesystem::status(folder.Path() / "private.pem").permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ManifestSigner::FromFile(folder.Path() / "private.pem").PublicKeyHex(), keys.publicKeyHex);
    EXPECT_NE(keys.publicKeyHex, ManifestSigner::Generate().publicKeyHex);
    EXPECT_THROW(ManifestSigner("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"),
                 std::runtime_error);
    EXPECT_THROW(ManifestSigner::FromFile(folder.Path() / "absent.pem"), std::runtime_error);
}

}  // namespace
