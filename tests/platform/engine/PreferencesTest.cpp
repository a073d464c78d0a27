/*
 * Exercises the preferences store in two ways. Tests on the engine fixture write through the
 * engine's own store, and one restarts the engine to see what was persisted. The others construct
 * a store directly, so they decide what lies at its path before it opens: damaged text, or a link
 * to somewhere else.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using bingo::testing::EngineFixture;
using bingo::testing::TempDir;

class PreferencesTest : public EngineFixture {};

TEST_F(PreferencesTest, ValuesSurviveAReopen) {
    auto& prefs = Engine().GetPreferences();
    prefs.SetString("TEST_SERVER_ID", "test1");
    prefs.SetInt("PUPPLCS", 1);
    prefs.SetFloat("volume", 0.1F);
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");

    RestartEngine();
    // The store is fetched again because the earlier reference came from the engine before its
    // restart.
    auto& reopened = Engine().GetPreferences();
    EXPECT_EQ(reopened.GetString("TEST_SERVER_ID"), "test1");
    EXPECT_EQ(reopened.GetInt("PUPPLCS"), 1);
    // The comparison is exact, so the float must come back unchanged, not merely close to 0.1.
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1F);
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST_F(PreferencesTest, MissingKeysAndOtherTypesAnswerTheDefault) {
    auto& prefs = Engine().GetPreferences();
    prefs.SetString("text", "12");
    prefs.SetInt("number", 7);
    // The text "12" would convert to a number, yet the answer is -1: a value of another type
    // counts as absent and is not converted.
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetString("number", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("number", 2.5F), 2.5F);
    EXPECT_EQ(prefs.GetString("missing", "test1"), "test1");
    prefs.SetInt("text", 3);  // a key changes type when rewritten
    EXPECT_EQ(prefs.GetInt("text"), 3);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("number"));
}

TEST(PreferencesFile, ADamagedStoreIsAClearError) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.sqlite";
    std::ofstream(file) << "this is not a preferences store, just some text that fills a page of bytes......";
    try {
        engine::Preferences prefs(file);
        FAIL() << "a damaged store opened";
    } catch (const engine::PreferencesError& error) {
        EXPECT_NE(std::string(error.what()).find("prefs.sqlite"), std::string::npos);
    }
}

// SQLite follows a link at the store's path and keeps its journal beside the target: a planted one
// would have the store written outside the data folder.
TEST(PreferencesFile, ALinkAtTheStoresPathIsReplacedByAFreshStore) {
    const TempDir dir;
    const TempDir outside;
    const auto file = dir.Path() / "prefs.sqlite";
    const auto held = outside.Path() / "held";
    std::ofstream(held) << "outside the data folder";
    // One target exists and could be overwritten; the other does not, and opening through the link
    // could create it.
    for (const auto& target : {held, outside.Path() / "missing"}) {
        SCOPED_TRACE(target.string());
        std::filesystem::remove(file);
        std::filesystem::create_symlink(target, file);
        {
            // The inner scope closes the store before its file is inspected and opened again.
            engine::Preferences prefs(file);
            prefs.SetString("key", "value");
        }
        // symlink_status looks at the path itself, where status would follow a link and hide it.
        EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(file)));
        EXPECT_EQ(engine::Preferences(file).GetString("key"), "value");
    }
    // A lone "held" shows that neither the missing target nor a journal was created there.
    EXPECT_EQ(bingo::testing::FileNames(outside.Path()), std::vector<std::string>{"held"});
    EXPECT_EQ(bingo::testing::Text(bingo::testing::ReadFileBytes(held)), "outside the data folder");
}

TEST(PreferencesFile, KeysAreDataNotStatements) {
    engine::Preferences prefs({});
    const std::string key = "a'); DROP TABLE prefs; --";
    prefs.SetString(key, "v");
    EXPECT_EQ(prefs.GetString(key), "v");
    prefs.SetString("b", "w");
    EXPECT_EQ(prefs.GetString("b"), "w");
}

}  // namespace
