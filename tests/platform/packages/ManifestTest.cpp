/*
 * Checks the path from a packed bundle and its manifest to what the package code accepts. Manifest
 * tests start from one valid JSON document, change a copy and parse its text, comparing the quick
 * reader with the strict one through a common textual outcome. Signing tests use freshly generated
 * keys and the packer's signer. The rest cover bundle content, the rules for names and versions,
 * and archives made by the packer's writer, including ones the reader must refuse.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/packages/BundleArchive.h"
#include "platform/packages/Integrity.h"
#include "platform/packages/NameRules.h"
#include "platform/packages/PackageError.h"
#include "platform/packages/PackageManifest.h"
#include "platform/packages/PackageManifestQuickReader.h"
#include "platform/packages/PackageManifestStrictReader.h"
#include "tools/packer/BundleWriter.h"
#include "tools/packer/ManifestSigner.h"

namespace {

using nlohmann::json;
using pkg::PackageManifest;

// The span owns nothing, so the text must outlive it. Passing a temporary such as
// `document.dump()` works only because it lives until the end of the full expression that does the
// parsing.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Each call returns a new document, so a test can damage its copy freely. The digests only have
// the right shape, since parsing has no bundle content to compare them with. The second bundle's
// size of 0 and its file in a subfolder are both valid.
json ValidManifest() {
    return json::parse(R"({"format": 1, "package": "ResPkg", "version": "7", "bundles": [
        {"name": "login", "file": "login_1.bundle", "size": 10,
         "sha256": "0000000000000000000000000000000000000000000000000000000000000000",
         "tags": ["login"], "assets": [{"location": "ui/login", "file": "ui/login.json"}]},
        {"name": "misc", "file": "sub/misc.bundle", "size": 0,
         "sha256": "1111111111111111111111111111111111111111111111111111111111111111",
         "tags": [], "assets": [{"location": "misc/a", "file": "a.txt"}]}]})");
}

PackageManifest ParseJson(const json& document) { return PackageManifest::Parse(AsBytes(document.dump())); }

// What a reader makes of a text: the manifest written back, or the text of its error; none when the
// quick reader declines.
template <class Read>
std::optional<std::string> Outcome(Read read) {
    // Only PackageError becomes text. Any other exception leaves this function and fails the test,
    // so a reader cannot pass by throwing something else.
    try {
        const std::optional<PackageManifest> manifest = read();
        return manifest ? std::optional(manifest->ToJson()) : std::nullopt;
    } catch (const pkg::PackageError& error) {
        return std::string("error: ") + error.what();
    }
}

// An error thrown by the quick reader counts as an answer, not as declining; only an empty
// optional means it declined.
std::optional<std::string> QuickOutcome(const std::string& text) {
    return Outcome([&] { return pkg::PackageManifestQuickReader::TryRead(AsBytes(text)); });
}
std::string StrictOutcome(const std::string& text) {
    // The dereference is sound because the strict reader's result is wrapped in an optional that
    // always holds a value, leaving Outcome with either a manifest or an error text.
    return *Outcome([&] { return std::optional(pkg::PackageManifestStrictReader::Read(AsBytes(text))); });
}

// The quick reader declines a text, or reads it exactly as the strict reader does, error text and all.
void ExpectReadersAgree(const std::string& text) {
    // Declining passes silently here, so a test that needs the quick reader to answer must assert
    // that itself.
    if (const std::optional<std::string> quick = QuickOutcome(text)) {
        EXPECT_EQ(*quick, StrictOutcome(text)) << text;
    }
}

TEST(PackageManifestTest, ReadsWhatItWrites) {
    const PackageManifest manifest = ParseJson(ValidManifest());
    EXPECT_EQ(manifest.PackageName(), "ResPkg");
    EXPECT_EQ(manifest.Version(), "7");
    ASSERT_EQ(manifest.Bundles().size(), 2U);
    const auto located = manifest.Locate("misc/a");
    ASSERT_TRUE(located);
    EXPECT_EQ(located->bundle->name, "misc");
    EXPECT_EQ(located->asset->file, "a.txt");
    // "misc" names a bundle, not an asset location, so Locate does not find it.
    EXPECT_FALSE(manifest.Locate("misc"));

    const PackageManifest again = PackageManifest::Parse(AsBytes(manifest.ToJson()));
    EXPECT_EQ(again.ToJson(), manifest.ToJson());
}

TEST(PackageManifestTest, PlainTextsTakeTheQuickReaderAndReadAsStrictly) {
    const std::string written = ParseJson(ValidManifest()).ToJson();
    json escaped = ValidManifest();
    // Once dumped, the first tag holds an escaped quote and the second multi-byte UTF-8
    // characters, so the quick reader has to handle both inside strings.
    escaped["bundles"][0]["tags"] = {"lo\"gin", "\u00e9t\u00e9"};
    const std::vector<std::string> plain = {
        written,
        ValidManifest().dump(),
        escaped.dump(),
        R"({"format": 1, "package": "P", "version": "1", "bundles": [{"assets": [{"file": "a", "location": "\u0041"}],
            "tags": ["t"], "sha256": "0000000000000000000000000000000000000000000000000000000000000000",
            "size": -0, "file": "b.bundle", "name": "b"}]})",
        R"({"bundles": [], "version": "1", "package": "P", "format": 1})",
        "\n\t{\"format\":1,\"package\":\"P\",\"version\":\"1\",\"bundles\":[]}\r\n",
    };
    for (const std::string& text : plain) {
        const std::optional<std::string> quick = QuickOutcome(text);
        ASSERT_TRUE(quick) << "declined: " << text;
        EXPECT_EQ(*quick, StrictOutcome(text)) << text;
    }
}

// Valid JSON of an unusual shape is the strict reader's: it reads it as it always has.
TEST(PackageManifestTest, UnusualTextsAreLeftToTheStrictReader) {
    // The closing brace is left off so that a case can append another member before closing the
    // object.
    const std::string base = R"({"format": 1, "package": "P", "version": "1", "bundles": [])";
    const std::vector<std::string> unusual = {
        "\xEF\xBB\xBF" + base + "}",                     // a byte-order mark
        base + R"(, "package": "Q"})",                   // a key given twice: the last counts
        base + R"(, "note": {"any": [1, 2.5, null]}})",  // a key it does not know
        R"({"format": 1.0, "package": "P", "version": "1", "bundles": []})",  // a number of another kind
        R"({"format": 1, "package": "P", "version": "1", "bundles": [], "bundles": [1]})",
    };
    for (const std::string& text : unusual) {
        EXPECT_FALSE(QuickOutcome(text)) << text;
        // Parse must end where the strict reader does, with the same manifest or the same error
        // text, once the quick reader has declined.
        EXPECT_EQ(Outcome([&] { return std::optional(PackageManifest::Parse(AsBytes(text))); }),
                  StrictOutcome(text))
            << text;
    }
    EXPECT_EQ(PackageManifest::Parse(AsBytes(unusual[1])).PackageName(), "Q");
}

TEST(PackageManifestTest, RefusesMalformedContent) {
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
    };
    // Each case breaks one rule and leaves the rest valid, so a refusal points to that rule. The
    // upper-case digest has the full 64 characters, leaving only its case at fault. The name with
    // NUL is built with an explicit length of 3, as a plain literal would end at "a". The large
    // size is shifted as a 64-bit value because 1 << 40 does not fit an int.
    const std::vector<Case> cases = {
        {"not an object", [](json& m) { m = json::array(); }},
        {"unknown format", [](json& m) { m["format"] = 2; }},
        {"format as text", [](json& m) { m["format"] = "1"; }},
        {"no bundles", [](json& m) { m.erase("bundles"); }},
        {"version with a slash", [](json& m) { m["version"] = "1/2"; }},
        {"version ..", [](json& m) { m["version"] = ".."; }},
        {"package with a slash", [](json& m) { m["package"] = "a/b"; }},
        {"absolute file name", [](json& m) { m["bundles"][0]["file"] = "/etc/passwd"; }},
        {"file name with ..", [](json& m) { m["bundles"][0]["file"] = "../x.bundle"; }},
        {"file name with a backslash", [](json& m) { m["bundles"][0]["file"] = "a\\b.bundle"; }},
        {"file name with NUL", [](json& m) { m["bundles"][0]["file"] = std::string("a\0b", 3); }},
        {"empty segment", [](json& m) { m["bundles"][0]["file"] = "a//b"; }},
        {"repeated file name", [](json& m) { m["bundles"][1]["file"] = "login_1.bundle"; }},
        {"repeated bundle name", [](json& m) { m["bundles"][1]["name"] = "login"; }},
        {"negative size", [](json& m) { m["bundles"][0]["size"] = -1; }},
        {"size too large", [](json& m) { m["bundles"][0]["size"] = std::int64_t{1} << 40; }},
        {"size as text", [](json& m) { m["bundles"][0]["size"] = "10"; }},
        {"short digest", [](json& m) { m["bundles"][0]["sha256"] = "00"; }},
        {"upper-case digest", [](json& m) { m["bundles"][0]["sha256"] = std::string(64, 'A'); }},
        {"tag not a text", [](json& m) { m["bundles"][0]["tags"] = json::array({1}); }},
        {"repeated location", [](json& m) { m["bundles"][1]["assets"][0]["location"] = "ui/login"; }},
        {"unsafe asset file", [](json& m) { m["bundles"][1]["assets"][0]["file"] = "../a.txt"; }},
    };
    for (const Case& test : cases) {
        json document = ValidManifest();
        test.damage(document);
        EXPECT_THROW(ParseJson(document), pkg::PackageError) << test.what;
        // The refusal must also read the same from both readers, unless the quick one declines.
        ExpectReadersAgree(document.dump());
    }
    EXPECT_THROW(PackageManifest::Parse(AsBytes("{not json")), pkg::PackageError);
    // Text that is not JSON is declined by the quick reader, which leaves the error to the strict
    // one.
    EXPECT_FALSE(QuickOutcome("{not json"));
}

TEST(PackageManifestTest, ParsesOnlySignedBytesOfTheExpectedPackageAndVersion) {
    const auto keys = bingo::tools::ManifestSigner::Generate();
    const auto otherKeys = bingo::tools::ManifestSigner::Generate();
    // The signature covers exact bytes, so the text is written once and that same string is both
    // signed and checked.
    const std::string text = ParseJson(ValidManifest()).ToJson();
    const std::string signature = bingo::tools::ManifestSigner(keys.privateKeyPem).Sign(AsBytes(text));

    // A line break after the signature is tolerated.
    EXPECT_EQ(PackageManifest::ParseSigned(AsBytes(text), signature + "\n", keys.publicKeyHex, "ResPkg", "7")
                  .Version(),
              "7");
    std::string tampered = text;
    // The search finds the opening quote of "7", and one further is the digit. The result is still
    // a well-formed manifest, now of version 8, and no version is expected in the call below, so
    // only the signature can refuse it.
    tampered[tampered.find("\"7\"") + 1] = '8';
    EXPECT_THROW(PackageManifest::ParseSigned(AsBytes(tampered), signature, keys.publicKeyHex, "ResPkg"),
                 pkg::PackageError);
    // This key is well formed but belongs to another pair, unlike "not a key" further down.
    EXPECT_THROW(PackageManifest::ParseSigned(AsBytes(text), signature, otherKeys.publicKeyHex, "ResPkg"),
                 pkg::PackageError);
    EXPECT_THROW(
        PackageManifest::ParseSigned(AsBytes(text), "00" + signature.substr(2), keys.publicKeyHex, "ResPkg"),
        pkg::PackageError);
    EXPECT_THROW(PackageManifest::ParseSigned(AsBytes(text), "", keys.publicKeyHex, "ResPkg"),
                 pkg::PackageError);
    EXPECT_THROW(PackageManifest::ParseSigned(AsBytes(text), signature, "not a key", "ResPkg"),
                 pkg::PackageError);
    // Here and in the next check the signature is genuine. A signed manifest must still be refused
    // when it is for another package, or for version 7 where 6 was asked for.
    EXPECT_THROW(PackageManifest::ParseSigned(AsBytes(text), signature, keys.publicKeyHex, "ConfPkg"),
                 pkg::PackageError);
    EXPECT_THROW(PackageManifest::ParseSigned(AsBytes(text), signature, keys.publicKeyHex, "ResPkg", "6"),
                 pkg::PackageError);
}

TEST(PackageManifestTest, ChecksBundleContentBySizeAndDigest) {
    PackageManifest::Bundle bundle;
    bundle.file = "b.bundle";
    const std::string content = "payload";
    bundle.size = static_cast<std::int64_t>(content.size());
    bundle.sha256 = pkg::Integrity::Sha256Hex(AsBytes(content));
    // CheckContent reports a problem, so false means the content matches. "payloa" is 6 bytes
    // against the recorded 7 and differs in size; "Payload" has the right 7 bytes, so only the
    // digest tells it apart.
    EXPECT_FALSE(bundle.CheckContent(AsBytes(content)));
    EXPECT_TRUE(bundle.CheckContent(AsBytes("payloa")));
    EXPECT_TRUE(bundle.CheckContent(AsBytes("Payload")));
}

TEST(NameRulesTest, SafeRelativeNamesAndVersions) {
    // Two dots are refused only as a whole segment, which is why "a..b" passes and "a/../b" does
    // not. The NUL case gives its length of 2 so that the NUL stays in the string.
    const std::vector<std::pair<std::string, bool>> names = {
        {"a.bundle", true},
        {"dir/a.bundle", true},
        {"a..b", true},
        {"", false},
        {"/a", false},
        {"a/", false},
        {"./a", false},
        {"a/../b", false},
        {"..", false},
        {"a\\b", false},
        {std::string("a\0", 2), false},
        {std::string(256, 'a'), false},
    };
    for (const auto& [name, safe] : names) EXPECT_EQ(pkg::NameRules::IsSafeRelativeName(name), safe) << name;

    const std::vector<std::pair<std::string, bool>> versions = {
        {"1", true},    {"2024.10-rc_1", true},        {"", false}, {".", false}, {"1/2", false},
        {"1 2", false}, {std::string(65, '1'), false},
    };
    for (const auto& [version, safe] : versions)
        EXPECT_EQ(pkg::NameRules::IsSafeVersion(version), safe) << version;

    // The join yields a single slash whether or not the root already ends with one.
    EXPECT_EQ(pkg::NameRules::JoinUrl("http://a/b", "c"), "http://a/b/c");
    EXPECT_EQ(pkg::NameRules::JoinUrl("http://a/b/", "c"), "http://a/b/c");
}

TEST(BundleArchiveTest, ReadsTheFilesThePackerWrites) {
    const pkg::Bytes archive =
        bingo::tools::BundleWriter::Write({{"ui/login.json", pkg::Bytes{'{', '}'}}, {"empty.txt", {}}});
    EXPECT_EQ(archive,
              bingo::tools::BundleWriter::Write({{"ui/login.json", pkg::Bytes{'{', '}'}}, {"empty.txt", {}}}))
        << "the same files give the same bytes";
    const pkg::BundleArchive read = pkg::BundleArchive::Read(archive);
    EXPECT_EQ(read.EntryCount(), 2U);
    ASSERT_TRUE(read.Find("ui/login.json"));
    EXPECT_EQ(*read.Find("ui/login.json"), (pkg::Bytes{'{', '}'}));
    // An empty file is found and has no bytes, which must stay distinct from a name that is not in
    // the archive.
    EXPECT_TRUE(read.Find("empty.txt")->empty());
    EXPECT_FALSE(read.Find("missing"));
}

TEST(BundleArchiveTest, RefusesArchivesThatCouldEscapeOrAreNotArchives) {
    // The packer's writer is used to make the bad names too, so it is the reader that has to
    // refuse them.
    const std::vector<std::pair<const char*, pkg::Bytes>> cases = {
        {"escaping name", bingo::tools::BundleWriter::Write({{"../evil.txt", {'x'}}})},
        {"absolute name", bingo::tools::BundleWriter::Write({{"/evil.txt", {'x'}}})},
        {"repeated name", bingo::tools::BundleWriter::Write({{"a.txt", {'x'}}, {"a.txt", {'y'}}})},
        {"not an archive", pkg::Bytes(1024, 'z')},
    };
    // Reading throws for the archive as a whole; a bad entry is not left to be discovered by a
    // later Find.
    for (const auto& [what, bytes] : cases)
        EXPECT_THROW(pkg::BundleArchive::Read(bytes), pkg::PackageError) << what;

    pkg::Bytes cut = bingo::tools::BundleWriter::Write({{"a.txt", pkg::Bytes(4000, 'x')}});
    // 1024 bytes are fewer than the entry's 4000 bytes of content.
    cut.resize(1024);
    EXPECT_THROW(pkg::BundleArchive::Read(cut), pkg::PackageError) << "cut short";
}

}  // namespace
