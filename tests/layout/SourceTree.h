#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bingo::layout {

// One C++ file of the repository, read whole.
struct SourceFile {
    std::string path;  // relative to the repository, with "/"
    std::string text;
};

// The repository's top folders of code, the ones the layout rules speak of, from the bottom up.
const std::vector<std::string>& CodeFolders();

// Every top folder of the repository that the build descends into (it has a CMakeLists.txt), so
// neither data nor a build folder inside the tree.
std::vector<std::string> BuiltFolders();

// Every .h and .cpp file below `folder` (relative to the repository), in path order; none when the
// folder does not exist.
std::vector<SourceFile> SourcesBelow(const std::string& folder);

// The file at `path` (relative to the repository), or none when there is no such file.
std::optional<SourceFile> SourceAt(const std::string& path);

}  // namespace bingo::layout
