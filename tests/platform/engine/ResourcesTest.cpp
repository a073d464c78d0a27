/*
 * Loads files by name from a temporary folder and checks how names turn into paths. A name may
 * leave out its extension, must stay below the root, and is looked up in the overlay folder first
 * if there is one. A missing file gives an empty result, whereas a file with broken JSON throws.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "tests/support/TempDir.h"

namespace {

using bingo::testing::TempDir;

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        std::filesystem::create_directories(dir_.Path() / "data");
        std::ofstream(dir_.Path() / "data" / "gamedata_board.json") << R"({"boards": [1, 2]})";
        std::ofstream(dir_.Path() / "data" / "broken.json") << R"({"boards": [)";
        std::ofstream(dir_.Path() / "note.txt") << "hello";
    }
    // Declared before resources_, which is built from its path. Both exist before the
    // constructor's body writes the files, so the files must be found at the time of the call.
    TempDir dir_;
    engine::Resources resources_{dir_.Path()};
};

TEST_F(ResourcesTest, NamesResolveWithOrWithoutTheirExtension) {
    EXPECT_EQ(resources_.LoadText("note"), "hello");
    EXPECT_EQ(resources_.LoadText("note.txt"), "hello");
    const auto bytes = resources_.LoadBytes("note");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 5U);
    const auto json = resources_.LoadJson("data/gamedata_board");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["boards"].size(), 2U);
    EXPECT_FALSE(resources_.LoadText("missing"));
}

TEST_F(ResourcesTest, BadJsonIsAnErrorAndNamesStayInsideTheRoot) {
    EXPECT_THROW(resources_.LoadJson("data/broken"), engine::ResourceError);
    // "data/../note" would lead back to a file that exists, and is refused all the same: the form
    // of the name decides, not where it ends up.
    for (const char* name : {"../etc/passwd", "/etc/passwd", "data/../note", "", "data\\gamedata_board"}) {
        EXPECT_FALSE(resources_.Find(name)) << name;
    }
}

TEST_F(ResourcesTest, AnOverlayFileReplacesTheBuiltInOneOfItsName) {
    TempDir overlay;
    std::ofstream(overlay.Path() / "note.json") << "overlaid";
    const engine::Resources withOverlay{dir_.Path(), overlay.Path()};
    // Found first, whatever the extension of the built-in file; other names still come from the root.
    EXPECT_EQ(withOverlay.LoadText("note"), "overlaid");
    // The overlay holds note.json only, so the full name "note.txt" is not replaced.
    EXPECT_EQ(withOverlay.LoadText("note.txt"), "hello");
    EXPECT_TRUE(withOverlay.LoadJson("data/gamedata_board"));
    EXPECT_FALSE(withOverlay.Find("../note.json"));
}

TEST(BuiltinResources, TheShippedDataFolderIsTheDefaultRoot) {
    engine::Resources resources{BINGO_DATA_DIR};
    EXPECT_EQ(resources.Root(), std::filesystem::path(BINGO_DATA_DIR));
}

}  // namespace
