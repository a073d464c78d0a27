#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The folders' dependencies point one way: the platform knows nothing above it, core uses only the
// platform, and the subsystems call each other only as the design allows. Read from the quoted
// includes of the sources, which are rooted at the repository.

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTopFolders = {"platform", "core",   "hub",      "shell",   "net",
                                              "ui",       "assets", "sdk",      "updater", "app",
                                              "game",     "tools",  "devserver"};
const std::vector<std::string> kSubsystems = {"hub", "shell", "net", "ui", "assets", "sdk", "updater"};

// Every subsystem reaches the shell's hub and event bus, and the shell drives them all: these are
// the edges that close cycles by design. Any other cycle between subsystem folders is new.
bool IsCallIntoTheHub(const std::string& from, const std::string& to) {
    return (to == "shell" || to == "hub") && from != to;
}

struct Include {
    std::string file;  // relative to the repository
    std::string target;
};

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

// The quoted includes of every source below `folder`.
std::vector<Include> IncludesOf(const std::string& folder) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const fs::path root(BINGO_SOURCE_DIR);
    std::vector<Include> includes;
    if (!fs::exists(root / folder)) return includes;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, kInclude)) {
                includes.push_back({fs::relative(entry.path(), root).generic_string(), match[1].str()});
            }
        }
    }
    return includes;
}

bool IsRepositoryFolder(const std::string& name) {
    return std::find(kTopFolders.begin(), kTopFolders.end(), name) != kTopFolders.end();
}

std::vector<std::string> IncludesLeaving(const std::string& folder, const std::set<std::string>& allowed) {
    std::vector<std::string> wrong;
    for (const Include& include : IncludesOf(folder)) {
        const std::string target = TopFolder(include.target);
        if (include.target.find('/') != std::string::npos && IsRepositoryFolder(target) &&
            !allowed.contains(target)) {
            wrong.push_back(include.file + " includes " + include.target);
        }
    }
    return wrong;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
}

using Graph = std::map<std::string, std::set<std::string>>;

Graph SubsystemGraph() {
    Graph graph;
    for (const std::string& from : kSubsystems) {
        graph[from];
        for (const Include& include : IncludesOf(from)) {
            const std::string to = TopFolder(include.target);
            const bool isSubsystem =
                std::find(kSubsystems.begin(), kSubsystems.end(), to) != kSubsystems.end();
            if (isSubsystem && to != from && !IsCallIntoTheHub(from, to)) graph[from].insert(to);
        }
    }
    return graph;
}

// A cycle of the graph as "a -> b -> a", or empty when it has none.
std::string FindCycle(const Graph& graph) {
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    const auto visit = [&](const auto& self, const std::string& node) -> bool {
        state[node] = 1;
        path.push_back(node);
        for (const std::string& next : graph.at(node)) {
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

TEST(IncludeDirectionTest, ThePlatformIncludesNothingAboveIt) {
    const auto wrong = IncludesLeaving("platform", {"platform"});
    EXPECT_TRUE(wrong.empty()) << "platform/ must know nothing above it:\n" << Lines(wrong);
}

TEST(IncludeDirectionTest, CoreIncludesOnlyThePlatform) {
    const auto wrong = IncludesLeaving("core", {"core", "platform"});
    EXPECT_TRUE(wrong.empty()) << "core/ uses only platform/:\n" << Lines(wrong);
}

TEST(IncludeDirectionTest, SubsystemsFormNoCycleBeyondTheCallsIntoTheHub) {
    const std::string cycle = FindCycle(SubsystemGraph());
    EXPECT_TRUE(cycle.empty()) << "a new cycle between subsystem folders: " << cycle;
}

TEST(IncludeDirectionTest, TheCycleCheckFindsACycle) {
    const Graph graph{{"ui", {"assets"}}, {"assets", {"sdk", "ui"}}, {"sdk", {}}};
    EXPECT_EQ(FindCycle(graph), "assets -> ui -> assets");
    EXPECT_EQ(FindCycle(Graph{{"ui", {"sdk"}}, {"sdk", {}}}), "");
}

}  // namespace
