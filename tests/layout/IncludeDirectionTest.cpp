#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/layout/SourceTree.h"

// The folders' dependencies point one way: platform < core < hub < {sdk, updater, ui, net, assets} <
// startup < app, with only the arrows among the middle five that the table lists; the development
// server, the tools and the sample game module have rows of their own. Read from the quoted includes
// of the sources, which are rooted at the repository. There is no exemption: an include of a folder
// outside its row fails.

namespace bingo::layout {
namespace {

using Rules = std::map<std::string, std::set<std::string>>;

// What the code of each folder may include besides its own folder.
const Rules& MayInclude() {
    static const Rules rules = {
        {"platform", {}},
        {"core", {"platform"}},
        {"hub", {"platform", "core"}},
        // The subsystems, and the arrows among them that remain.
        {"sdk", {"platform", "core", "hub"}},
        {"updater", {"platform", "core", "hub"}},
        {"ui", {"platform", "core", "hub", "sdk"}},
        {"net", {"platform", "core", "hub", "sdk", "ui"}},
        {"assets", {"platform", "core", "hub", "ui", "updater"}},
        {"startup", {"platform", "core", "hub", "sdk", "updater", "ui", "net", "assets"}},
        {"app", {"platform", "core", "hub", "sdk", "updater", "ui", "net", "assets", "startup", "devserver"}},
        // The sample game module uses the library as any game module would.
        {"game", {"platform", "core", "hub", "sdk", "updater", "ui", "net", "assets", "startup"}},
        // The development server speaks the wire schema and nothing else of the system.
        {"devserver", {"platform", "core", "net"}},
        {"tools", {"platform"}},
    };
    return rules;
}

struct Include {
    std::string file;  // relative to the repository
    std::string target;
};

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

std::vector<Include> IncludesOf(const std::string& folder) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> includes;
    for (const SourceFile& file : SourcesBelow(folder)) {
        std::istringstream lines(file.text);
        std::string line;
        std::smatch match;
        while (std::getline(lines, line)) {
            if (std::regex_search(line, match, kInclude)) includes.push_back({file.path, match[1].str()});
        }
    }
    return includes;
}

// The includes that leave their folder for one its row does not list.
std::vector<std::string> Violations(const std::vector<Include>& includes) {
    static const std::vector<std::string> repository = BuiltFolders();
    const std::set<std::string> folders(repository.begin(), repository.end());
    std::vector<std::string> wrong;
    for (const Include& include : includes) {
        const std::string from = TopFolder(include.file);
        const std::string to = TopFolder(include.target);
        if (include.target.find('/') == std::string::npos || to == from || !folders.contains(to)) continue;
        if (!MayInclude().at(from).contains(to))
            wrong.push_back(include.file + " includes " + include.target);
    }
    return wrong;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
}

// A cycle of the rules as "a -> b -> a", or empty when they have none.
std::string FindCycle(const Rules& graph) {
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    const auto visit = [&](const auto& self, const std::string& node) -> bool {
        state[node] = 1;
        path.push_back(node);
        const auto edges = graph.find(node);
        for (const std::string& next : edges != graph.end() ? edges->second : std::set<std::string>{}) {
            if (state[next] == 1) {
                for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at)
                    cycle += *at + " -> ";
                cycle += next;
                return true;
            }
            if (state[next] == 0 && self(self, next)) return true;
        }
        path.pop_back();
        state[node] = 2;
        return false;
    };
    for (const auto& [node, edges] : graph) {
        if (state[node] == 0 && visit(visit, node)) return cycle;
    }
    return {};
}

TEST(IncludeDirectionTest, EveryFolderOfCodeHasARow) {
    for (const std::string& folder : CodeFolders()) EXPECT_TRUE(MayInclude().contains(folder)) << folder;
    for (const std::string& folder : BuiltFolders()) {
        const bool known =
            MayInclude().contains(folder) || folder == "tests" || folder == "bench" || folder == "fuzz";
        EXPECT_TRUE(known) << folder << "/ is built, but the layout has no row for it";
    }
}

TEST(IncludeDirectionTest, NoIncludeRunsAgainstTheOrder) {
    for (const std::string& folder : CodeFolders()) {
        const auto wrong = Violations(IncludesOf(folder));
        EXPECT_TRUE(wrong.empty()) << folder << "/ includes what its row does not list:\n" << Lines(wrong);
    }
}

TEST(IncludeDirectionTest, TheOrderHasNoCycle) { EXPECT_EQ(FindCycle(MayInclude()), ""); }

TEST(IncludeDirectionTest, AnUpwardIncludeIsCaught) {
    const struct {
        Include include;
        bool wrong;
    } cases[] = {
        {{"ui/board/WindowBoard.cpp", "startup/Entry.h"}, true},
        {{"hub/GameEntity.cpp", "sdk/VendorMan.h"}, true},
        {{"sdk/VendorMan.cpp", "ui/board/WindowBoard.h"}, true},
        {{"core/BLog.cpp", "hub/IntEventSystem.h"}, true},
        {{"startup/Login.cpp", "app/FirstScene.h"}, true},
        {{"devserver/Lobby.cpp", "hub/Vantor.h"}, true},
        {{"ui/board/WindowBoard.cpp", "sdk/AccountId.h"}, false},
        {{"startup/Entry.cpp", "assets/PackageManager.h"}, false},
        {{"net/msg/Schema.cpp", "net/msg/vantor.pb.h"}, false},
        {{"hub/Vantor.cpp", "nlohmann/json.hpp"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Violations({c.include}).empty(), !c.wrong) << c.include.file << " -> " << c.include.target;
    }
}

TEST(IncludeDirectionTest, TheCycleCheckFindsACycle) {
    EXPECT_EQ(FindCycle(Rules{{"ui", {"assets"}}, {"assets", {"sdk", "ui"}}, {"sdk", {}}}),
              "assets -> ui -> assets");
    EXPECT_EQ(FindCycle(Rules{{"ui", {"sdk"}}, {"sdk", {}}}), "");
}

}  // namespace
}  // namespace bingo::layout
