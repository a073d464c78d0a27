/*
 * Reads the repository's own sources for the layout tests. Paths from callers are resolved against
 * the root compiled in as BINGO_SOURCE_DIR, and the files returned carry paths relative to that
 * root. CodeFolders is a fixed list while BuiltFolders looks at the disk on each call, so a test
 * can hold both against its rules.
 */
#include "tests/layout/SourceTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bingo::layout {

namespace {

namespace fs = std::filesystem;

const fs::path& Root() {
    static const fs::path root(BINGO_SOURCE_DIR);
    return root;
}

bool IsSource(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

SourceFile Read(const fs::path& path) {
    std::ifstream in(path);
    // A file that cannot be opened gives an empty text and no error.
    std::ostringstream text;
    text << in.rdbuf();
    // The generic form has "/" on every platform, which the include test needs to cut a path at
    // its first slash.
    return {fs::relative(path, Root()).generic_string(), text.str()};
}

}  // namespace

const std::vector<std::string>& CodeFolders() {
    static const std::vector<std::string> folders = {"platform", "core",      "hub",    "sdk",     "updater",
                                                     "ui",       "net",       "assets", "startup", "app",
                                                     "game",     "devserver", "tools"};
    return folders;
}

std::vector<std::string> BuiltFolders() {
    std::vector<std::string> folders;
    for (const auto& top : fs::directory_iterator(Root())) {
        if (top.is_directory() && fs::is_regular_file(top.path() / "CMakeLists.txt"))
            folders.push_back(top.path().filename().string());
    }
    // Directory iteration has no set order; sorting keeps results repeatable.
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::vector<SourceFile> SourcesBelow(const std::string& folder) {
    std::vector<SourceFile> files;
    // The recursive iterator would throw on a missing folder.
    if (!fs::is_directory(Root() / folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(Root() / folder)) {
        if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(Read(entry.path()));
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

std::optional<SourceFile> SourceAt(const std::string& path) {
    if (!fs::is_regular_file(Root() / path)) return std::nullopt;
    return Read(Root() / path);
}

}  // namespace bingo::layout
