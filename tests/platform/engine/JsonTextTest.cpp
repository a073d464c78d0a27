/*
 * Feeds texts to the JSON reader and checks which it accepts and how it words a refusal. Parse
 * throws an error that names the document, while TryParse answers an empty optional and hands out
 * the same detail, so the first test runs each text through both. The rest cover the limits on
 * depth and number size, and keep the text itself out of messages.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/InputError.h"
#include "platform/engine/JsonSyntaxError.h"
#include "platform/engine/JsonText.h"

namespace {

// Nested(2) gives "[[]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

const std::string kTooDeep = "nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";

TEST(JsonTextTest, ARefusedTextNamesTheDocumentTheKindAndTheOffset) {
    // Offsets count bytes from one. In "[1,]" the stray bracket is byte 4, and an end reached too
    // early counts as one past the last byte, so "{" fails at 2. A number out of range is reported
    // at its last byte: 5 for "1e400". In the last row the object itself adds the level that goes
    // over the limit.
    const struct {
        std::string text;
        std::string detail;
    } cases[] = {
        {"", "syntax error at byte 1"},
        {" \n\t", "syntax error at byte 4"},
        {"{", "syntax error at byte 2"},  // the end of the text counts as read
        {"[1,]", "syntax error at byte 4"},
        {"{'a':1}", "syntax error at byte 2"},
        {"[\"\xff\"]", "syntax error at byte 3"},
        {"{} x", "content after the value at byte 4"},
        {"[1] [2]", "content after the value at byte 5"},
        {"1e400", "number out of range at byte 5"},
        {"[-1e999]", "number out of range at byte 7"},
        {Nested(engine::kMaxJsonDepth + 1), kTooDeep},
        {"{\"a\":" + Nested(engine::kMaxJsonDepth), kTooDeep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        try {
            engine::JsonText::Parse(c.text, "the sample");
            ADD_FAILURE() << "accepted";
        } catch (const engine::JsonSyntaxError& error) {
            EXPECT_EQ(error.Detail(), c.detail);
            EXPECT_EQ(std::string(error.what()), "the sample is not valid JSON: " + c.detail);
        }
        std::string detail;
        EXPECT_EQ(engine::JsonText::TryParse(c.text, &detail), std::nullopt);
        EXPECT_EQ(detail, c.detail);
    }
}

TEST(JsonTextTest, TextsAtTheLimitsAreRead) {
    EXPECT_EQ(engine::JsonText::Parse(Nested(engine::kMaxJsonDepth), "deep").dump(),
              Nested(engine::kMaxJsonDepth));
    // The largest unsigned and the smallest signed 64-bit integers stay exact; the 30-digit number
    // fits neither and becomes a floating-point value.
    const nlohmann::json numbers = engine::JsonText::Parse(
        "[18446744073709551615, -9223372036854775808, 123456789012345678901234567890]", "n");
    EXPECT_EQ(numbers[0].get<std::uint64_t>(), 18446744073709551615U);
    EXPECT_EQ(numbers[1].get<std::int64_t>(), INT64_MIN);
    EXPECT_TRUE(numbers[2].is_number_float());
    // Duplicate keys keep the last, as the library's own parse does.
    EXPECT_EQ(engine::JsonText::Parse(R"({"a":1,"a":2})", "dup"), nlohmann::json({{"a", 2}}));
    EXPECT_EQ(engine::JsonText::Parse(" \"t\\u00e9\" \n", "s"), nlohmann::json("t\xc3\xa9"));
    // A JSON null is a value, so the optional is filled; only a refused text leaves it empty.
    EXPECT_TRUE(engine::JsonText::TryParse("null").has_value());
}

// Some texts carry tokens: a refusal never quotes the text, wherever the fault is.
TEST(JsonTextTest, NoMessageCarriesTheText) {
    const std::string marker = "SeCrEt";
    // Puts the marker where each kind of refusal could pick it up: as a bare word, after a
    // finished value, beside a bad byte, after a number out of range and next to nesting that is
    // too deep.
    for (const std::string& text :
         {"{\"token\": " + marker + "}", "{} " + marker, "[\"" + marker + "\xff\"]", "t" + marker,
          "1e999" + marker, "[{\"k\":\"" + marker + "\",\"d\":" + Nested(engine::kMaxJsonDepth) + "}]"}) {
        try {
            engine::JsonText::Parse(text, "the document");
            ADD_FAILURE() << "accepted";
        } catch (const engine::InputError& error) {
            EXPECT_EQ(std::string(error.what()).find(marker), std::string::npos) << error.what();
        }
    }
}

}  // namespace
