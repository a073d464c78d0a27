/*
 * Tests the conversion of a property's text into a typed value and the reading of a whole remote
 * table from JSON. A property carries its type as text, and GetValue picks the variant alternative
 * from it; Describe turns that alternative into a tagged string so that the cases can be plain
 * tables. Conversion errors are thrown to the caller, while RemoteTable::Parse returns an empty
 * optional and writes a console line.
 */
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hub/RemoteTable.h"
#include "tests/support/EngineFixture.h"

namespace bingo {
namespace {

using Value = RemoteTableProperty::Value;

// Works for both number lists, since it needs no more than size() and Get(). The numbers 1, 2, 3
// give "[1,2,3]", and an empty list gives "[]".
template <class List>
std::string DescribeList(const List& list) {
    std::ostringstream out;
    out << "[";
    for (int i = 0; i < list.size(); ++i) out << (i > 0 ? "," : "") << list.Get(i);
    out << "]";
    return out.str();
}

template <class List>
std::string DescribeRows(const std::vector<List>& rows) {
    std::string text = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) text += (i > 0 ? "," : "") + DescribeList(rows[i]);
    return text + "]";
}

// A value as "kind:content", so that a table of cases can say what it expects.
std::string Describe(const Value& value) {
    // The overload that runs shows which alternative the variant holds. An int 42 gives "int:42"
    // and a text 42 would give "text:42", so a value of the wrong kind cannot pass for the right
    // one.
    struct {
        std::string operator()(const std::string& v) const { return "text:" + v; }
        std::string operator()(std::int32_t v) const { return "int:" + std::to_string(v); }
        std::string operator()(float v) const {
            std::ostringstream out;
            out << "float:" << v;
            return out.str();
        }
        std::string operator()(const RemoteTableProperty::IntList& v) const {
            return "ints:" + DescribeList(v);
        }
        std::string operator()(const RemoteTableProperty::FloatList& v) const {
            return "floats:" + DescribeList(v);
        }
        std::string operator()(const RemoteTableProperty::TextList& v) const {
            std::string text = "texts:";
            // Texts are joined with "|" because they may contain commas or blanks themselves. "a,
            // b" splits at the comma into "a" and " b" and prints as "texts:a| b", which shows
            // that the blank is kept.
            for (int i = 0; i < v.size(); ++i) text += (i > 0 ? "|" : "") + v.Get(i);
            return text;
        }
        std::string operator()(const std::vector<RemoteTableProperty::IntList>& v) const {
            return "ints2d:" + DescribeRows(v);
        }
        std::string operator()(const std::vector<RemoteTableProperty::FloatList>& v) const {
            return "floats2d:" + DescribeRows(v);
        }
    } visitor;
    return std::visit(visitor, value);
}

// Leaves isList2D untouched, so the flag that the tests read afterwards is the work of GetValue.
RemoteTableProperty Property(std::string type, std::string value) {
    RemoteTableProperty property;
    property.type = std::move(type);
    property.value = std::move(value);
    return property;
}

TEST(RemoteTablePropertyTest, ConvertsByTypeText) {
    struct Case {
        const char* type;
        const char* value;
        const char* expected;
        bool list2D;
    };
    // The type is matched without regard to case, and a type that names no known kind, such as
    // "bool" or an empty one, hands the text through unchanged. Numbers tolerate surrounding
    // blanks and a plus sign. The float values are exact in binary, so they print without rounding
    // digits.
    const std::vector<Case> cases{
        {"Int32", "42", "int:42", false},
        {"int32", " +7 ", "int:7", false},
        {"int32", "-2147483648", "int:-2147483648", false},
        {"repeated int32", "1, 2,3", "ints:[1,2,3]", false},
        {"repeated repeated int32", "[[1, 2], [3]]", "ints2d:[[1,2],[3]]", true},
        {"REPEATED REPEATED INT32", "[[4],[5, 6]]", "ints2d:[[4],[5,6]]", true},
        {"string", "a, b", "text:a, b", false},
        {"repeated string", "a, b", "texts:a| b", false},
        {"float", "1.5", "float:1.5", false},
        {"repeated float", "0.5,2", "floats:[0.5,2]", false},
        {"repeated repeated float", "[[0.5], [1.25, 2]]", "floats2d:[[0.5],[1.25,2]]", true},
        {"bool", "true", "text:true", false},
        {"", "anything", "text:anything", false},
        // "int32" is tested before "string": a type naming both is a number.
        {"int32 string", "9", "int:9", false},
    };
    for (const Case& c : cases) {
        RemoteTableProperty property = Property(c.type, c.value);
        // GetValue has to run before isList2D is read, as the conversion sets the flag.
        EXPECT_EQ(Describe(property.GetValue("table")), c.expected) << c.type << " / " << c.value;
        EXPECT_EQ(property.isList2D, c.list2D) << c.type;
    }
}

TEST(RemoteTablePropertyTest, NumbersThatDoNotReadFail) {
    struct Case {
        const char* type;
        const char* value;
        bool outOfRange;
    };
    // A readable number that does not fit is told apart from one that does not read: 99999999999
    // exceeds the int32 maximum of 2147483647, and 1e99 the float range. An empty list text counts
    // as one empty element and fails instead of giving an empty list. The spellings of NaN and
    // infinity are refused too.
    const std::vector<Case> cases{
        {"int32", "abc", false},       {"int32", "", false},
        {"int32", "1.5", false},       {"int32", "99999999999", true},
        {"float", "1,5", false},  // "." is the decimal point on every device
        {"float", "1e99", true},       {"repeated int32", "1,,2", false},
        {"repeated int32", "", false}, {"repeated repeated int32", "[[1], [x]]", false},
        {"float", "nan", false},       {"float", "-inf", false},
        {"float", "infinity", false},  {"repeated float", "1,NaN", false},
    };
    for (const Case& c : cases) {
        RemoteTableProperty property = Property(c.type, c.value);
        // The two exception types are siblings under std::logic_error, so neither expectation
        // would accept the other's error.
        if (c.outOfRange) {
            EXPECT_THROW(property.GetValue(), std::out_of_range) << c.type << " / " << c.value;
        } else {
            EXPECT_THROW(property.GetValue(), std::invalid_argument) << c.type << " / " << c.value;
        }
    }
}

// Parse reports failures on the engine's console, so these tests need a running engine, unlike the
// property tests above.
class RemoteTableParseTest : public testing::EngineFixture {};

TEST_F(RemoteTableParseTest, MapsMembersByName) {
    auto table = RemoteTable::Parse(R"({
        "name": "shop",
        "rows": [
            {"id": 7, "props": [{"name": "price", "value": "1, 2", "type": "repeated int32", "isList2D": false}]},
            {"id": -1}
        ],
        "unknown": true
    })");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->name, "shop");
    ASSERT_EQ(table->rows.size(), 2U);
    EXPECT_EQ(table->rows[0].id, 7);
    ASSERT_EQ(table->rows[0].props.size(), 1U);
    EXPECT_EQ(table->rows[0].props[0].name, "price");
    EXPECT_EQ(Describe(table->rows[0].props[0].GetValue()), "ints:[1,2]");
    // The second row has no "props" and gets an empty list. Absent members fall back to defaults
    // and unknown ones are ignored, so "{}" is a valid, empty table.
    EXPECT_EQ(table->rows[1].id, -1);
    EXPECT_TRUE(table->rows[1].props.empty());

    const auto empty = RemoteTable::Parse("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->name.empty());
    EXPECT_TRUE(empty->rows.empty());
}

TEST_F(RemoteTableParseTest, BadDocumentsGiveNoneAndAConsoleLine) {
    // Apart from the first, these are all well-formed JSON with a member of the wrong kind or
    // range. The id 2147483648 is one above the int32 maximum and is refused here, not wrapped.
    const std::vector<const char*> documents{
        "not json",
        "[]",
        R"({"name": 5})",
        R"({"rows": {"id": 1}})",
        R"({"rows": [{"id": "1"}]})",
        R"({"rows": [{"id": 2147483648}]})",
        R"({"rows": [{"id": 1, "props": [{"value": 3}]}]})",
        R"({"rows": [{"id": 1, "props": [{"isList2D": "yes"}]}]})",
    };
    for (const char* document : documents) {
        EXPECT_FALSE(RemoteTable::Parse(document).has_value()) << document;
    }
    // The line is written at the Log level although its text says "Error". Comparing with the
    // number of documents shows that each failure is reported exactly once.
    EXPECT_EQ(CountConsole(engine::LogType::Log, "<color=#EE4400>Error: "),
              static_cast<int>(documents.size()));
}

TEST_F(RemoteTableParseTest, AMalformedDocumentsLineNamesTheFaultNotTheText) {
    EXPECT_FALSE(RemoteTable::Parse(R"({"name": SeCrEt})").has_value());
    EXPECT_EQ(
        CountConsole(engine::LogType::Log, "the remote table is not valid JSON: syntax error at byte 10"), 1);
    EXPECT_EQ(CountConsole(engine::LogType::Log, "SeCrEt"), 0);
}

}  // namespace
}  // namespace bingo
