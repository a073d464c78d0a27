/*
 * Checks which relative names are accepted as staying below a root folder: dots inside a part are
 * fine, but empty, "." and ".." parts are not.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/SafeName.h"

namespace {

TEST(SafeNameTest, OnlyNamesThatStayBelowTheirRootPass) {
    struct Case {
        std::string name;
        bool safe;
    };
    // The last name gives its length, since otherwise it would end at the zero byte and read as
    // "a".
    const Case cases[] = {
        {"a", true},
        {"hotCode/Game", true},
        {"data/lang_en.json", true},
        {"..a/b..", true},
        {"", false},
        {"/etc/passwd", false},
        {"a/../b", false},
        {"..", false},
        {"./a", false},
        {"a//b", false},
        {"a/", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsSafeRelativeName(c.name), c.safe) << c.name;
}

}  // namespace
