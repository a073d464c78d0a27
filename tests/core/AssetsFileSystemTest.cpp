/*
 * Checks how asset paths are put together from the engine's directories, for files shipped with
 * the application and for files it writes. The engine's paths are cached statically on first use,
 * so each test starts and ends with a reset. Shipped paths that leave their root raise an
 * exception, while refused write paths give an empty optional and must leave no trace on disk.
 * Expected values are mostly built from the engine's current paths, so they hold wherever the test
 * directory lies.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AssetsFileSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using bingo::AssetsFileSystem;
namespace fs = std::filesystem;

class AssetsFileSystemTest : public bingo::testing::EngineFixture {
protected:
    // Runs once the base class is constructed, so paths cached earlier are dropped before a test
    // asks for this engine's.
    AssetsFileSystemTest() { AssetsFileSystem::ResetForTesting(); }
    ~AssetsFileSystemTest() override { AssetsFileSystem::ResetForTesting(); }

    // The generic form uses forward slashes on every platform, which the string comparisons rely
    // on.
    std::string P() { return Engine().GetApplication().persistentDataPath.generic_string(); }
    std::string S() { return Engine().GetApplication().streamingAssetsPath.generic_string(); }
    fs::path Root() { return Engine().GetApplication().persistentDataPath / "assets"; }
};

TEST_F(AssetsFileSystemTest, NamesAndEnginePaths) {
    EXPECT_EQ(AssetsFileSystem::AppInfoFileName, "app_info.x");
    EXPECT_EQ(AssetsFileSystem::AppDataResManifestName, "res_data.json");
    EXPECT_EQ(AssetsFileSystem::VessaABFileName, "file_list.x");
    EXPECT_EQ(AssetsFileSystem::RemoteVessaResManifestPattern, "res_{0}-{1}.json");
    EXPECT_EQ(AssetsFileSystem::VessaResManifestName(), "res_android.json");
    EXPECT_EQ(AssetsFileSystem::GetPlatformStringForConfig(), "android");
    EXPECT_EQ(AssetsFileSystem::GetPlatformStr(), "/Android/");
    EXPECT_EQ(AssetsFileSystem::ConfigInfoClient, nullptr);

    EXPECT_EQ(AssetsFileSystem::PersistentDataPath(), P());
    EXPECT_EQ(AssetsFileSystem::RootFolder(), P() + "/assets");
    EXPECT_EQ(AssetsFileSystem::StreamingAssetsUrl(), S() + "/");
}

// Changing the engine's paths has no effect on values already read. Only a reset makes them be
// read again.
TEST_F(AssetsFileSystemTest, EnginePathsAreCachedOnFirstUse) {
    const std::string first = AssetsFileSystem::StreamingAssetsUrl();
    const std::string persistent = AssetsFileSystem::PersistentDataPath();
    Engine().GetApplication().streamingAssetsPath = "/elsewhere";
    Engine().GetApplication().persistentDataPath = "/elsewhere";
    EXPECT_EQ(AssetsFileSystem::StreamingAssetsUrl(), first);
    EXPECT_EQ(AssetsFileSystem::PersistentDataPath(), persistent);
    AssetsFileSystem::ResetForTesting();
    EXPECT_EQ(AssetsFileSystem::StreamingAssetsUrl(), "/elsewhere/");
}

// With loadAB false the path lies under the streaming assets folder; with true it points inside
// the package file, after "!assets/". A missing extension and an empty one both add nothing.
TEST_F(AssetsFileSystemTest, ShippedPaths) {
    Engine().GetApplication().dataPath = "/data/app/base.apk";
    EXPECT_EQ(AssetsFileSystem::GetStreamingAssetsPath("file_list.x", std::nullopt, false),
              S() + "/file_list.x");
    EXPECT_EQ(AssetsFileSystem::GetStreamingAssetsPath("file_list", ".x", false), S() + "/file_list.x");
    EXPECT_EQ(AssetsFileSystem::GetStreamingAssetsPath("ui/main", ".x", true),
              "/data/app/base.apk!assets/ui/main.x");
    EXPECT_EQ(AssetsFileSystem::GetStreamingAssetsPath("a.json", "", false), S() + "/a.json");
    for (const bool loadAB : {false, true}) {
        EXPECT_THROW(AssetsFileSystem::GetStreamingAssetsPath("../outside", ".x", loadAB),
                     std::invalid_argument);
        // The check covers name and extension joined: "a/../../outside" goes down one folder and
        // up two, so it ends outside the root.
        EXPECT_THROW(AssetsFileSystem::GetStreamingAssetsPath("a/", "../../outside", loadAB),
                     std::invalid_argument);
        // The explicit length of 3 keeps the zero character in the string, where a plain literal
        // would end at "a".
        EXPECT_THROW(AssetsFileSystem::GetStreamingAssetsPath(std::string("a\0b", 3), std::nullopt, loadAB),
                     std::invalid_argument);
    }
}

// The last segment counts as the file and only the folders before it are created. The cases run in
// order on one directory, so lua/gen already exists when b.bytes is asked for.
TEST_F(AssetsFileSystemTest, WritePathsJoinAndCreateTheirFolders) {
    struct Case {
        std::string path;
        bool createFolder;
        std::optional<std::string> ext;
        std::string expected;              // after the persistent data path
        std::vector<std::string> folders;  // that exist afterwards, under the writable root
    };
    const std::vector<Case> cases{
        {"app_info.x", false, std::nullopt, "/assets/app_info.x", {}},
        {"lua/gen/a.bytes", true, std::nullopt, "/assets/lua/gen/a.bytes", {"lua", "lua/gen"}},
        {"lua/gen/b.bytes", false, std::nullopt, "/assets/lua/gen/b.bytes", {}},
        {"single.bytes", true, std::nullopt, "/assets/single.bytes", {}},
        {"/single.bytes", true, std::nullopt, "/assets//single.bytes", {}},
        {"/lead/file", true, std::nullopt, "/assets/lead/file", {"lead"}},
        {"trail/dir/", true, std::nullopt, "/assets/trail/dir", {"trail"}},
        {"double//sep/file", true, std::nullopt, "/assets/double/sep/file", {"double", "double/sep"}},
        {"file_list", false, ".x", "/assets/file_list.x", {}},
        {"no_ext", false, "", "/assets/no_ext", {}},
        {"a/..b/c", true, std::nullopt, "/assets/a/..b/c", {"a", "a/..b"}},
    };
    for (const auto& test : cases) {
        const auto result = AssetsFileSystem::GetWritePath(test.path, test.createFolder, test.ext);
        ASSERT_TRUE(result) << test.path;
        EXPECT_EQ(*result, P() + test.expected) << test.path;
        for (const auto& folder : test.folders) EXPECT_TRUE(fs::is_directory(Root() / folder)) << folder;
    }
    EXPECT_FALSE(fs::exists(Root() / "lua/gen/b.bytes"));  // files themselves are never made
    EXPECT_FALSE(fs::exists(Root() / "trail/dir"));
}

// Each name is tried with and without folder creation, since a refusal must come before anything
// is made on disk.
TEST_F(AssetsFileSystemTest, WritePathsRefuseEmptyAndEscapingNamesAndCreateNothing) {
    // "lua/../../outside.x" climbs above the root, while "g_caches/.." ends at the root itself,
    // which is no file name and is refused too.
    const std::vector<std::string> refused{"",
                                           "..",
                                           "../app_info.x",
                                           "lua/../../outside.x",
                                           "g_caches/..",
                                           "/..//etc/passwd",
                                           std::string("a\0b", 3)};
    for (const auto& path : refused) {
        for (const bool createFolder : {false, true}) {
            EXPECT_FALSE(AssetsFileSystem::GetWritePath(path, createFolder, ".x")) << path;
        }
    }
    // The extension is joined before the check, so "lua" with "/.." becomes "lua/.." and is
    // refused like a bad name.
    for (const char* ext : {"/../../outside.x", "/.."}) {
        EXPECT_FALSE(AssetsFileSystem::GetWritePath("lua", true, ext)) << ext;
    }
    EXPECT_FALSE(AssetsFileSystem::GetWritePath("lua", true, std::string_view("\0x", 2)));
    // Not even the writable root exists, although some of the calls asked for folders.
    EXPECT_FALSE(fs::exists(Root()));
    EXPECT_FALSE(fs::exists(Engine().GetApplication().persistentDataPath / "outside.x"));
}

TEST_F(AssetsFileSystemTest, AFileInTheWayOfAFolderIsAnError) {
    // This call makes the writable root even without folder creation. The stream below needs it,
    // because opening a file does not create its folder.
    ASSERT_TRUE(AssetsFileSystem::GetWritePath("x", false, std::nullopt));
    std::ofstream(Root() / "taken") << "a file";
    // No folder can be made at a path held by a regular file, and this failure is thrown rather
    // than returned as an empty result.
    EXPECT_THROW(AssetsFileSystem::GetWritePath("taken/inner/file", true, std::nullopt),
                 fs::filesystem_error);
}

TEST_F(AssetsFileSystemTest, NoPersistentDataPathWritesNothing) {
    Engine().GetApplication().persistentDataPath.clear();
    // The reset makes the cleared path be read again. An empty base gives no result, where joining
    // it would yield a path outside the application's data.
    AssetsFileSystem::ResetForTesting();
    EXPECT_FALSE(AssetsFileSystem::GetWritePath("app_info.x", true, std::nullopt));
}

}  // namespace
