#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/StartupFixture.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempDir.h"

namespace bingo::testing {
namespace {

namespace fs = std::filesystem;

// Every file the program writes lies under its data folder. A link planted at one of those paths,
// to a file outside, must never be written through: whatever the writer, the start-up replaces or
// refuses the link and the outside stays as it was.
class PlantedLinksTest : public StartupFixture {
protected:
    // The files under the data folder, relative to it.
    std::vector<fs::path> FilesWritten() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(DataDir())) {
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), DataDir()));
        }
        return files;
    }
    void EmptyTheDataFolder() const {
        for (const auto& entry : fs::directory_iterator(DataDir())) fs::remove_all(entry.path());
    }
};

TEST_F(PlantedLinksTest, AStartUpWritesNothingThroughALinkPlantedWhereItWrites) {
    Launch();
    ASSERT_TRUE(RunToTheGame()) << Screens();
    Quit();
    const std::vector<fs::path> written = FilesWritten();
    ASSERT_GE(written.size(), 5u);

    for (const bool targetsExist : {true, false}) {
        SCOPED_TRACE(targetsExist ? "links to files outside" : "links to nothing outside");
        const TempDir outside;
        EmptyTheDataFolder();
        std::map<fs::path, std::string> held;  // what each outside file holds
        for (std::size_t i = 0; i < written.size(); ++i) {
            const fs::path target = outside.Path() / ("target-" + std::to_string(i));
            if (targetsExist) {
                held[target] = "outside the data folder: " + written[i].string();
                WriteFileBytes(target, Bytes(held[target]));
            }
            fs::create_directories((DataDir() / written[i]).parent_path());
            fs::create_symlink(target, DataDir() / written[i]);
        }
        const int before = static_cast<int>(Lines().size());
        Launch();
        EXPECT_TRUE(RunToTheGame(before)) << Screens();
        Quit();
        std::vector<std::string> expected;
        for (const auto& [target, text] : held) {
            EXPECT_EQ(Text(ReadFileBytes(target)), text) << target;
            expected.push_back(target.filename().string());
        }
        EXPECT_EQ(FileNames(outside.Path()), expected);
    }
}

}  // namespace
}  // namespace bingo::testing
