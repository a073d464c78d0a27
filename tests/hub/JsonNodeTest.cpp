/*
 * Checks JsonNode by parsing short literal texts and reading the resulting tree back through its
 * accessors. A lookup gives a pointer that is null when nothing matches, while a text that cannot
 * be read makes Parse throw engine::JsonReadError instead of returning a node. The tests share no
 * state, so their order does not matter.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hub/JsonNode.h"
#include "platform/engine/JsonParseGuard.h"
#include "platform/engine/JsonReadError.h"

namespace bingo {
namespace {

TEST(JsonNodeTest, TheFirstOfDuplicateKeysCountsAndMembersKeepTheirOrder) {
    const JsonNode document =
        JsonNode::Parse(R"({"id":"first","b":1,"id":"second","inner":{"k":[1,{"k":2}]}})");
    ASSERT_TRUE(document.IsObject());
    ASSERT_NE(document.Find("id"), nullptr);
    EXPECT_EQ(document.Find("id")->Text(), "first");
    EXPECT_EQ(document.Keys(), (std::vector<std::string>{"id", "b", "id", "inner"}));
    EXPECT_EQ(document.Find("ID"), nullptr);            // exact, case-sensitive
    EXPECT_EQ(document.Find("b")->Find("x"), nullptr);  // a number has no members
    // The path runs from "inner" to its "k", an array whose element 1 is an object with a "k" of
    // its own. The ASSERT below ends the test on null, where an EXPECT would carry on and
    // dereference it.
    const JsonNode* inner = document.Find("inner")->Find("k");
    ASSERT_TRUE(inner != nullptr && inner->IsArray());
    ASSERT_EQ(inner->Elements().size(), 2U);
    EXPECT_EQ(inner->Elements()[1].Find("k")->LowInt32(), 2);
}

TEST(JsonNodeTest, AnIntegerLiteralReadsAsItsLow32Bits) {
    struct Case {
        const char* json;
        std::optional<std::int32_t> value;
    };
    // Values wrap modulo 2^32 and are then taken as signed: 2147483648 is 2^31 and becomes the
    // minimum, 4294967297 is 2^32 + 1 and gives 1, and -4294967295 is 1 - 2^32 and gives 1 too.
    const std::vector<Case> cases = {
        {"42", 42},
        {"-1", -1},
        {"0", 0},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"2147483648", std::numeric_limits<std::int32_t>::min()},
        {"4294967297", 1},
        {"-4294967295", 1},
        {"18446744073709551615", -1},                    // the largest 64-bit unsigned
        {"123456789012345678901234567890", 1312754386},  // beyond 64 bits: still the low 32
        {"-123456789012345678901234567890", -1312754386},
        {"1.0", std::nullopt},  // a decimal point: not an integer
        {"1e2", std::nullopt},
        {"\"5\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(JsonNode::Parse(c.json).LowInt32(), c.value);
    }
}

TEST(JsonNodeTest, KindsAndScalarValues) {
    const JsonNode document = JsonNode::Parse(R"([true,false,null,"t\u00e9\n",1.5])");
    const auto& e = document.Elements();
    ASSERT_EQ(e.size(), 5U);
    EXPECT_TRUE(e[0].IsBool() && e[0].IsTrue());
    EXPECT_TRUE(e[1].IsBool() && !e[1].IsTrue());
    EXPECT_TRUE(e[2].IsNull());
    EXPECT_EQ(e[3].Text(), "t\xc3\xa9\n");
    EXPECT_TRUE(e[4].IsNumber());
    EXPECT_EQ(e[4].Text(), "1.5");
}

TEST(JsonNodeTest, MalformedTextIsAReadError) {
    const std::string deep(engine::kMaxJsonDepth + 1, '[');
    // The inputs range from an empty text and an unclosed object to a trailing comma, text after
    // the value, single quotes and the byte FF, which cannot occur in UTF-8.
    for (const std::string& text : {std::string(), std::string("{"), std::string("[1,]"), std::string("{} x"),
                                    std::string("{'a':1}"), std::string("[\"\xff\"]"), deep}) {
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_THROW(JsonNode::Parse(text), engine::JsonReadError);
    }
    // Exactly the limit is fine.
    const std::string atLimit =
        std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
    EXPECT_NO_THROW(JsonNode::Parse(atLimit));
}

}  // namespace
}  // namespace bingo
