#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/layout/SourceTree.h"

// A class whose comment says it is kept to the main thread checks it where it is entered
// (`BINGO_MAIN_THREAD_ONLY`, in its header or its source). Read from the sources, so that the
// comment cannot be written without the check, however its lines happen to wrap.

namespace bingo::layout {
namespace {

std::string Normalized(const std::string& text) {
    std::string normalized;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            if (!normalized.empty() && normalized.back() != ' ') normalized += ' ';
        } else {
            normalized += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return normalized;
}

// The classes of `text` whose comment, read across its wrapped lines, says "main thread only".
std::vector<std::string> ClassesKeptToTheMainThread(const std::string& text) {
    static const std::regex kComment(R"(^\s*//(.*)$)");
    static const std::regex kTemplate(R"(^\s*template\s*<)");
    static const std::regex kClass(R"(^\s*(?:class|struct)\s+(\w+)[^;]*$)");
    std::vector<std::string> classes;
    std::string comment;
    std::istringstream lines(text);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, match, kComment)) {
            comment += match[1].str() + "\n";
            continue;
        }
        if (std::regex_search(line, kTemplate)) continue;  // the class follows on the next line
        if (std::regex_match(line, match, kClass) &&
            Normalized(comment).find("main thread only") != std::string::npos) {
            classes.push_back(match[1].str());
        }
        comment.clear();
    }
    return classes;
}

bool ChecksTheMainThread(const SourceFile& header) {
    const auto checks = [](const std::string& text) {
        return text.find("BINGO_MAIN_THREAD_ONLY(") != std::string::npos;
    };
    if (checks(header.text)) return true;
    const std::string stem = header.path.substr(0, header.path.size() - 2);
    const auto source = SourceAt(stem + ".cpp");
    return source && checks(source->text);
}

TEST(MainThreadCheckTest, EveryClassKeptToTheMainThreadChecksIt) {
    std::vector<std::string> unchecked;
    for (const std::string& folder : CodeFolders()) {
        for (const SourceFile& file : SourcesBelow(folder)) {
            if (!file.path.ends_with(".h")) continue;
            for (const std::string& name : ClassesKeptToTheMainThread(file.text)) {
                if (!ChecksTheMainThread(file)) unchecked.push_back(file.path + ": " + name);
            }
        }
    }
    std::string list;
    for (const std::string& entry : unchecked) list += "  " + entry + "\n";
    EXPECT_TRUE(unchecked.empty()) << "said to be main thread only, never checked:\n" << list;
}

TEST(MainThreadCheckTest, TheClassCommentIsReadAcrossItsWrappedLines) {
    const struct {
        const char* text;
        std::vector<std::string> classes;
    } cases[] = {
        {"// Counts things. Main thread only.\nclass Counter {\n", {"Counter"}},
        {"// Counts things, step by step. Main\n// thread only.\nclass Counter final : public Base {\n",
         {"Counter"}},
        {"// Main thread\n//   only.\ntemplate <class T>\nstruct Pool {\n", {"Pool"}},
        {"// Main thread only.\nclass Counter;\n", {}},  // a declaration, not the class
        {"// Any thread.\nclass Counter {\n    // Main thread only.\n    void Step();\n", {}},
        {"// Main thread only.\n\nclass Counter {\n", {}},  // a comment apart from the class
    };
    for (const auto& c : cases) EXPECT_EQ(ClassesKeptToTheMainThread(c.text), c.classes) << c.text;
}

}  // namespace
}  // namespace bingo::layout
