/*
 * Checks how metadata documents are judged and which of them are recorded. The helper passes a
 * string's bytes to SupplementaryMetadata::Load, and the tests compare the result code and then
 * ask LibraryOf what was kept. The records are shared by the whole process, so the fixture clears
 * them on both sides of each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/hotupdate/SupplementaryMetadata.h"

namespace hotupdate {
namespace {

// The span only views the string, so the text must live until the call returns.
LoadMetadataResult Load(const std::string& text, MetadataMode mode = MetadataMode::SuperSet) {
    return SupplementaryMetadata::Load(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), mode);
}

class SupplementaryMetadataTest : public ::testing::Test {
protected:
    SupplementaryMetadataTest() { SupplementaryMetadata::ResetForTesting(); }
    ~SupplementaryMetadataTest() override { SupplementaryMetadata::ResetForTesting(); }
};

TEST_F(SupplementaryMetadataTest, ChecksEachDocumentAndRecordsTheGoodOnes) {
    // The order matters: the first document must be recorded for the second to be a duplicate. An
    // unknown format number in a well-formed document is told apart from a format of the wrong
    // type, which is no metadata at all.
    const struct {
        const char* text;
        LoadMetadataResult result;
    } cases[] = {
        {R"({"format": 1, "assembly": "Main.Runtime", "library": "libbingo.so"})", LoadMetadataResult::OK},
        {R"({"format": 1, "assembly": "Main.Runtime", "library": "libother.so"})",
         LoadMetadataResult::Duplicate},
        {R"({"format": 2, "assembly": "Later", "library": "liblater.so"})",
         LoadMetadataResult::UnsupportedFormat},
        {R"({"format": "1", "assembly": "Text", "library": "libtext.so"})", LoadMetadataResult::NotMetadata},
        {R"({"format": 1, "assembly": "", "library": "libempty.so"})", LoadMetadataResult::NotMetadata},
        {R"({"format": 1, "assembly": "NoLibrary"})", LoadMetadataResult::NotMetadata},
        {R"([1, 2])", LoadMetadataResult::NotMetadata},
        {"\x7f"
         "ELF binary",
         LoadMetadataResult::NotMetadata},
        {"", LoadMetadataResult::NotMetadata},
    };
    // Names are compared rather than codes, so that a failure prints something readable.
    for (const auto& c : cases) EXPECT_EQ(NameOf(Load(c.text)), NameOf(c.result)) << c.text;
    // The duplicate named libother.so, so this also shows that the first record is not
    // overwritten.
    EXPECT_EQ(SupplementaryMetadata::LibraryOf("Main.Runtime"), "libbingo.so");
    EXPECT_EQ(SupplementaryMetadata::LibraryOf("Later"), std::nullopt);
}

TEST_F(SupplementaryMetadataTest, OnlyConsistentModeWantsTheLibraryInTheProcess) {
    const std::string absent =
        R"({"format": 1, "assembly": "Absent", "library": "libnot-in-this-process.so"})";
    // The refusal must leave no record, or the SuperSet load of the same document below would come
    // back as Duplicate.
    EXPECT_EQ(Load(absent, MetadataMode::Consistent), LoadMetadataResult::LibraryNotLoaded);
    EXPECT_EQ(Load(R"({"format": 1, "assembly": "C", "library": "libc.so.6"})", MetadataMode::Consistent),
              LoadMetadataResult::OK);
    EXPECT_EQ(Load(absent, MetadataMode::SuperSet), LoadMetadataResult::OK);
    EXPECT_EQ(NameOf(MetadataMode::SuperSet), "SuperSet");
}

}  // namespace
}  // namespace hotupdate
