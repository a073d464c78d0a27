/*
 * Checks how manifest texts are read, compared, updated and written back, using small JSON objects
 * whose keys are file names and whose values have the form "remote name#size#hash". Parsed entries
 * are compared by field, by serialized text or by pointer, the last where ownership matters. The
 * later tests cover the URL form of remote names, the path check for entry names and the table
 * built from a manifest. Entries come from a pool shared by the whole process, so the pool test
 * clears it before counting.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FormatError.h"
#include "updater/ABConfigInfoClient.h"
#include "updater/InvalidVersionStringException.h"
#include "updater/ManifestName.h"
#include "updater/VersionManifest.h"
#include "updater/VersionManifestParser.h"
#include "updater/VersionManifestQuickReader.h"
#include "updater/VersionManifestStrictReader.h"

namespace bingo {
namespace {

VersionManifest Parse(std::string_view text) { return VersionManifestParser::Parse(text, ""); }

// Copies the names out of the borrowed pointers in list order, so a whole difference, order
// included, can be compared with one expected list.
std::vector<std::string> Names(const std::vector<const FileDesc*>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const FileDesc* entry : entries) names.push_back(entry->N);
    return names;
}

TEST(VersionManifestParserTest, ReadsMembersInDocumentOrder) {
    // The raw string passes \t to the parser as a JSON escape, so the tab in the second key exists
    // only after decoding and must be trimmed then. The second value has an empty hash part, which
    // is allowed as long as its '#' is there.
    const VersionManifest manifest =
        Parse(R"({"b/z.bundle":"b/z.bundle#2048#9f1c","  a.txt \t":"x#0#","c":"c#7#H#extra"})");
    ASSERT_EQ(manifest.Count(), 3);
    const auto& z = *manifest.Datas()[0];
    EXPECT_EQ(z.N, "b/z.bundle");
    EXPECT_EQ(z.S, 2048);
    EXPECT_EQ(z.H, "9f1c");
    EXPECT_EQ(z.RN, "b/z.bundle#2048#9f1c");
    const auto& a = *manifest.Datas()[1];
    EXPECT_EQ(a.N, "a.txt");  // the key is trimmed, the value kept as it is
    EXPECT_EQ(a.RN, "x#0#");
    EXPECT_EQ(a.S, 0);
    EXPECT_EQ(a.H, "");
    // The value "c#7#H#extra" has a fourth part; the hash ends at the third '#', so the rest does
    // not leak into it.
    EXPECT_EQ(manifest.Datas()[2]->H, "H");
    // Unicode spaces are trimmed from names as well.
    EXPECT_EQ(Parse(R"({"\u00a0d.txt\u3000":"d#1#h"})").Datas()[0]->N, "d.txt");
    // The sum of the three sizes: 2048 + 0 + 7.
    EXPECT_EQ(manifest.GetTotalSize(), 2055U);
}

// Both entries stay in the list, but a lookup by name must give the second. Its hash "new" equals
// the remote one, so there is no difference; a lookup that gave the first would compare "old" with
// "new" and report "a".
TEST(VersionManifestParserTest, KeepsANameGivenTwiceAndIndexesTheLaterOne) {
    VersionManifest local = Parse(R"({"a":"a#1#old","a":"a#2#new"})");
    ASSERT_EQ(local.Count(), 2);
    const VersionManifest remote = Parse(R"({"a":"a#2#new"})");
    EXPECT_FALSE(local.CalculateDifference(remote).has_value());
}

TEST(VersionManifestParserTest, EmptyObjectIsAnEmptyManifest) {
    EXPECT_EQ(Parse("{}").Count(), 0);
    EXPECT_EQ(Parse(" { } ").GetTotalSize(), 0U);
}

TEST(VersionManifestParserTest, RejectsBadManifests) {
    // In order: broken JSON or a top level that is not a single object, values that are not
    // strings, values with fewer than three parts, sizes that are not plain digits within a 32-bit
    // signed integer, names that fail the path check, and a byte that is not valid UTF-8. The size
    // 2147483648 is one above the largest accepted.
    const char* rejected[] = {
        "",
        "not json",
        R"({"a":"a#1#h")",
        R"(["a#1#h"])",
        R"("a#1#h")",
        R"({"a":"a#1#h"} {})",
        R"({"a":1})",
        R"({"a":null})",
        R"({"a":["a#1#h"]})",
        R"({"a":{"b":"b#1#h"}})",
        R"({"a":"a#1"})",
        R"({"a":"a"})",
        R"({"a":"a##h"})",
        R"({"a":"a#x#h"})",
        R"({"a":"a#-5#h"})",
        R"({"a":"a#+5#h"})",
        R"({"a":"a# 5#h"})",
        R"({"a":"a#5 #h"})",
        R"({"a":"a#2147483648#h"})",
        R"({"a":"a#99999999999#h"})",
        R"({"../a":"a#1#h"})",
        R"({"a/../../b":"a#1#h"})",
        R"({"/etc/passwd":"a#1#h"})",
        R"({"app_info.x":"a#1#h"})",
        R"({"g_caches/x_tmp":"a#1#h"})",
        R"({"   ":"a#1#h"})",
        R"({"a\u0000b":"a#1#h"})",
        R"({"a\\b":"a#1#h"})",
        "{\"a\":\"a#1#\xFF\"}",
    };
    for (const char* text : rejected) {
        EXPECT_THROW(Parse(text), FormatError) << text;
        // The quick reader reports a text it will not take by an empty optional, not by an
        // exception.
        EXPECT_FALSE(VersionManifestQuickReader::TryRead(text)) << "left to the strict reader: " << text;
    }
}

TEST(VersionManifestParserTest, PlainTextsTakeTheQuickReaderAndReadAsStrictly) {
    const char* plain[] = {
        "{}",
        " {\n\t} ",
        R"({"b/z.bundle":"b/z.bundle#2048#9f1c","  a.txt \t":"x#0#","c":"c#7#H#extra"})",
        R"({"a":"a#1#old","a":"a#2#new"})",
        R"({"q\"uote":"q\"#4#d","\u00a0d\u002etxt\u3000":"d\u00e9#1#h"})",
    };
    for (const char* text : plain) {
        const std::optional<VersionManifest> quick = VersionManifestQuickReader::TryRead(text);
        // Must be an ASSERT, because the next statement dereferences the optional.
        ASSERT_TRUE(quick) << "declined: " << text;
        // Comparing the serialized texts checks names, values and order of both readers at once,
        // including the name given twice.
        EXPECT_EQ(VersionManifestParser::Serialize(*quick),
                  VersionManifestParser::Serialize(VersionManifestStrictReader::Read(text)))
            << text;
    }
    // A byte-order mark is the strict reader's, which reads it as it always has.
    EXPECT_FALSE(VersionManifestQuickReader::TryRead("\xEF\xBB\xBF{\"a\":\"a#1#h\"}"));
    // Parse still accepts the text that the quick reader declined, and the mark does not become
    // part of the name.
    EXPECT_EQ(Parse("\xEF\xBB\xBF{\"a\":\"a#1#h\"}").Datas()[0]->N, "a");
}

TEST(VersionManifestParserTest, EntriesComeFromTheSharedPool) {
    auto& pool = VersionManifestParser::Pools();
    // Earlier tests in the same process may have left entries in the pool; without this the counts
    // below would depend on the order of the tests.
    pool.Clear();
    auto given = std::make_shared<FileDesc>();
    given->N = "stale";
    given->H = "stale";
    pool.Recycle(given);
    EXPECT_EQ(pool.ToString(), "ResourcePool<FileDesc> cache count : 1");

    const VersionManifest manifest = Parse(R"({"a":"a#1#h"})");
    // Compares pointers: the parser must take the recycled object, not make a new one. The test
    // keeps its own reference, so it can see the same object being refilled.
    EXPECT_EQ(manifest.Datas()[0], given);
    // The stale name and hash must not survive reuse.
    EXPECT_EQ(given->N, "a");
    EXPECT_EQ(given->H, "h");
    EXPECT_EQ(pool.Count(), 0);
}

TEST(VersionManifestParserTest, LargestSizeIsAccepted) {
    EXPECT_EQ(Parse(R"({"a":"a#2147483647#h"})").Datas()[0]->S, 2147483647);
}

TEST(VersionManifestParserTest, SerializesEveryEntryInListOrder) {
    // The name "z" appears twice with "a" between, so sorting or merging by name would change the
    // text. The escaped quote in the last key must be escaped again on writing.
    const std::string text = R"({"z":"z#1#a","a":"a#2#b","z":"z#3#c","q\"uote":"q#4#d"})";
    const VersionManifest manifest = Parse(text);
    EXPECT_EQ(VersionManifestParser::Serialize(manifest), text);
    EXPECT_EQ(VersionManifestParser::Serialize(VersionManifest()), "{}");

    // The name is written as trimmed, so this text does not come back unchanged, unlike the one
    // above.
    const VersionManifest trimmed = Parse(R"({ " a " : "a#1#h" })");
    EXPECT_EQ(VersionManifestParser::Serialize(trimmed), R"({"a":"a#1#h"})");
}

TEST(VersionManifestTest, DifferenceListsNewAndChangedEntriesOfTheOther) {
    // "b" differs from the remote entry in nothing but the case of its hash, which counts as a
    // change. "only.local" is missing from the remote manifest and must not be reported.
    VersionManifest local = Parse(R"({"a":"a#1#aaaa","b":"b#1#bbbb","only.local":"x#1#x"})");
    const VersionManifest remote = Parse(R"({"new":"n#5#n","b":"b#1#BBBB","a":"a#1#aaaa","c":"c#2#c"})");
    const auto difference = local.CalculateDifference(remote);
    ASSERT_TRUE(difference.has_value());
    // The order is that of the remote list: "new", "b", "c", with the unchanged "a" left out.
    EXPECT_EQ(Names(*difference), (std::vector<std::string>{"new", "b", "c"}));
    // The very entries of the remote manifest, not copies.
    EXPECT_EQ((*difference)[1], remote.Datas()[1].get());
}

TEST(VersionManifestTest, DifferenceOfEqualManifestsIsNone) {
    VersionManifest local = Parse(R"({"a":"a#1#h","b":"b#2#i"})");
    // The sizes of "b" are 2 and 9 but the hashes agree, so the hash alone decides. The remote
    // manifest is a temporary, which is enough here because the result is not used after this
    // statement.
    EXPECT_FALSE(local.CalculateDifference(Parse(R"({"b":"b#9#i","a":"a#1#h"})")).has_value());
    EXPECT_FALSE(local.CalculateDifference(VersionManifest()).has_value());
    // With nothing on the local side, all entries of the other manifest are new. The pointers lead
    // into local, which outlives the statement.
    EXPECT_EQ(Names(*VersionManifest().CalculateDifference(local)), (std::vector<std::string>{"a", "b"}));
}

TEST(VersionManifestTest, UpdateInnerFileOverwritesInPlaceOrAppendsACopy) {
    VersionManifest local = Parse(R"({"a":"a#1#h1","b":"b#2#h2"})");
    VersionManifest remote = Parse(R"({"b":"b#20#h20","c":"c#3#h3"})");
    const auto difference = local.CalculateDifference(remote);
    ASSERT_TRUE(difference.has_value());
    // The difference points into remote, so changing local inside the loop does not disturb the
    // entries being read. "b" is overwritten at index 1 and "c" is appended at index 2.
    for (const FileDesc* entry : *difference) local.UpdateInnerFile(*entry);

    ASSERT_EQ(local.Count(), 3);
    EXPECT_EQ(local.Datas()[1]->N, "b");
    EXPECT_EQ(local.Datas()[1]->S, 20);
    EXPECT_EQ(local.Datas()[1]->RN, "b#20#h20");
    EXPECT_EQ(local.Datas()[2]->N, "c");
    // The local manifest holds its own copies: the remote one may go first.
    EXPECT_NE(local.Datas()[2].get(), remote.Datas()[1].get());
    // Drops the entries remote held; the hash read next must come from local's own copy.
    remote = VersionManifest();
    EXPECT_EQ(local.Datas()[2]->H, "h3");
    // Asking again after the update shows that lookups by name see both the overwritten "b" and
    // the appended "c".
    EXPECT_FALSE(local.CalculateDifference(Parse(R"({"b":"b#20#h20","c":"c#3#h3"})")).has_value());
    EXPECT_EQ(VersionManifestParser::Serialize(local), R"({"a":"a#1#h1","b":"b#20#h20","c":"c#3#h3"})");
}

TEST(VersionManifestTest, UpdateInnerFileBeforeAnyLookupStillFindsTheEntry) {
    VersionManifest local = Parse(R"({"a":"a#1#h1"})");
    FileDesc changed;
    changed.N = "a";
    changed.S = 4;
    changed.H = "h4";
    changed.RN = "a#4#h4";
    // No difference has been calculated on local yet, so the update cannot rely on an earlier call
    // having prepared the lookup by name. If "a" were not found, it would be appended and the
    // count would be 2.
    local.UpdateInnerFile(changed);
    ASSERT_EQ(local.Count(), 1);
    EXPECT_EQ(local.Datas()[0]->H, "h4");
    // The total follows the new size 4, not the parsed size 1.
    EXPECT_EQ(local.GetTotalSize(), 4U);
}

TEST(FileDescTest, RemoteNameInUrlForm) {
    FileDesc entry;
    entry.RN = "a#1#b";
    // In a URL a bare '#' starts the fragment, which is not sent to the server, so both separators
    // have to be escaped. Slashes stay, as they separate path segments.
    EXPECT_EQ(entry.GetRNUTF8(), "a%231%23b");
    entry.RN = "dir/x y.bundle#12#ff";
    EXPECT_EQ(entry.GetRNUTF8(), "dir/x%20y.bundle%2312%23ff");
    entry.RN = "a?b/100%/c#1#h";  // a name with these could never be fetched
    EXPECT_EQ(entry.GetRNUTF8(), "a%3Fb/100%25/c%231%23h");
}

TEST(FileDescTest, CloneAndCopyToCopyTheFourFields) {
    FileDesc entry;
    entry.N = "n";
    entry.S = 3;
    entry.H = "h";
    entry.RN = "n#3#h";
    const auto clone = entry.Clone();
    EXPECT_EQ(clone->N, "n");
    EXPECT_EQ(clone->S, 3);
    EXPECT_EQ(clone->H, "h");
    EXPECT_EQ(clone->RN, "n#3#h");
    FileDesc target;
    entry.CopyTo(target);
    EXPECT_EQ(target.RN, "n#3#h");
}

TEST(ManifestNameTest, SafeRelativePaths) {
    // Near misses of the rejected names: dots are refused only as a whole path segment, and the
    // reserved names only at the top level and in full, so "sub/app_info.x" and "g_cachesx/a"
    // pass.
    const char* safe[] = {"a",
                          "a/b/c.bundle",
                          "lua/gen/Config.bytes",
                          "..a",
                          "a..",
                          ".hidden",
                          "a/.b",
                          "app_info.x.bak",
                          "sub/app_info.x",
                          "g_cachesx/a",
                          "res_data.json.old",
                          "名前/ファイル"};
    for (const char* name : safe) EXPECT_TRUE(IsSafeRelativePath(name)) << name;

    // The explicit length keeps the zero byte and the "b" after it. Built from a plain C string,
    // the name would end at "a", which is accepted.
    const std::string withNul("a\0b", 3);
    // Reserved names are matched without regard to case, and "g_caches" is refused both as a name
    // and as a folder.
    const std::string unsafe[] = {"",
                                  "/a",
                                  "a/",
                                  "a//b",
                                  "./a",
                                  "a/./b",
                                  "..",
                                  "../a",
                                  "a/..",
                                  "a/../b",
                                  "a\\b",
                                  withNul,
                                  "app_info.x",
                                  "APP_INFO.X",
                                  "res_data.json",
                                  "res_android.json",
                                  "res_deferred_local.json",
                                  "g_caches",
                                  "g_caches/a_tmp",
                                  "G_Caches/a"};
    for (const std::string& name : unsafe) EXPECT_FALSE(IsSafeRelativePath(name)) << name;
}

TEST(ABConfigInfoClientTest, RowsFromAManifestAndALazyVersion) {
    const VersionManifest manifest = Parse(R"({"a":"a#1#h1","b":"b#2#h2"})");
    ABConfigInfoClient table(&manifest);
    ASSERT_EQ(table.List.size(), 2U);
    EXPECT_EQ(table.List[1].N, "b");
    EXPECT_EQ(table.List[1].RN, "b#2#h2");
    EXPECT_FALSE(table.List[1].R);
    EXPECT_TRUE(ABConfigInfoClient(nullptr).List.empty());

    // The version text is parsed on the first GetVersion call, not when it is assigned. A failed
    // parse leaves nothing behind, so a corrected text works on the next call.
    table.Ver = "bad";
    EXPECT_THROW(table.GetVersion(), InvalidVersionStringException);
    table.Ver = "2.0.1";
    const Version& version = table.GetVersion();
    EXPECT_EQ(version.GetVersionString(), "2.0.1");
    table.Ver = "3.0.0";
    // Once parsed, the version is kept: a later change of Ver has no effect, and the reference
    // taken earlier still names the same object.
    EXPECT_EQ(&table.GetVersion(), &version);
    EXPECT_EQ(table.GetVersion().GetVersionString(), "2.0.1");
}

}  // namespace
}  // namespace bingo
