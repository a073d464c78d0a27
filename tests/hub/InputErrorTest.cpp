/*
 * Holds the readers of outside input to two promises: bad input is refused with an
 * engine::InputError, and the refusal of a malformed text does not repeat it. Each test walks a
 * table of named readers, so a new reader is covered by adding a row to both.
 */
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "assets/bundle/ResManifest.h"
#include "core/FormatError.h"
#include "hub/JsonNode.h"
#include "platform/engine/InputError.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/JsonText.h"
#include "platform/packages/PackageManifest.h"
#include "sdk/DynamicLinkResult.h"
#include "sdk/TQJson.h"
#include "updater/JsonRecord.h"
#include "updater/VersionManifestParser.h"

namespace bingo {
namespace {

// A view without a copy: the text must outlive the returned span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Every reader of outside input fails in the one family, so that a caller catches bad input one way.
TEST(InputErrorTest, EveryReadersRefusalIsAnInputError) {
    // The rows mix broken syntax with well-formed JSON of the wrong shape: a missing member, text
    // where a number is due, an array for an object. 2147483648 is one above the 32-bit signed
    // maximum. The last row throws FormatError directly to show that it belongs to the family.
    const struct {
        const char* reader;
        std::function<void()> read;
    } cases[] = {
        {"JsonText", [] { engine::JsonText::Parse("{\"a\": ", "sample"); }},
        {"JsonNode", [] { JsonNode::Parse("{\"a\": "); }},
        {"JsonNode member", [] { JsonNode::Parse("{}").Require("a"); }},
        {"TQJson", [] { tessaro::TQJson::ParseOrThrow("[1"); }},
        {"TQJson number", [] { tessaro::TQJson::ToInt64(nlohmann::json("12")); }},
        {"DynamicLinkResult", [] { DynamicLinkResult::Parse(R"({"error": {"code": 2147483648}})"); }},
        {"JsonRecord", [] { JsonRecord::ParseObject("[1]", "AppInfo"); }},
        {"JsonRecord text", [] { JsonRecord::ParseObject("{", "AppInfo"); }},
        {"JsonReader",
         [] {
             // The text parses, so the refusal comes from asking for an int where the member holds
             // a string.
             const nlohmann::json value = {{"n", "text"}};
             engine::JsonReader(value, "board").Require<int>("n");
         }},
        {"ResManifest",
         [] { tessaro::assetbundlemanager::runtime::ResManifest::FromJson("{\"Tables\": 1}"); }},
        {"PackageManifest", [] { pkg::PackageManifest::Parse(Bytes("{\"format\": 1}")); }},
        {"VersionManifestParser", [] { VersionManifestParser::Parse("{\"a\": 1}", ""); }},
        {"FormatError", [] { throw FormatError(); }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.read(), engine::InputError) << c.reader;
    }
}

// The texts of some peers carry tokens: no reader of a text quotes it in its refusal.
TEST(InputErrorTest, NoTextReaderQuotesTheText) {
    constexpr const char* kMarker = "SeCrEt";
    // The marker stands without quotes, so parsing breaks right at it, the spot that a parser's
    // own message would tend to quote.
    const std::string bad = std::string("{\"token\": ") + kMarker + "}";
    // The lambdas refer to the local text and are called only within this test.
    const struct {
        const char* reader;
        std::function<void()> read;
    } cases[] = {
        {"JsonText", [&] { engine::JsonText::Parse(bad, "sample"); }},
        {"JsonNode", [&] { JsonNode::Parse(bad); }},
        {"TQJson", [&] { tessaro::TQJson::ParseOrThrow(bad); }},
        {"JsonRecord", [&] { JsonRecord::ParseObject(bad, "AppInfo"); }},
        {"ResManifest", [&] { tessaro::assetbundlemanager::runtime::ResManifest::FromJson(bad); }},
        {"PackageManifest", [&] { pkg::PackageManifest::Parse(Bytes(bad)); }},
        {"VersionManifestParser", [&] { VersionManifestParser::Parse(bad, ""); }},
    };
    for (const auto& c : cases) {
        // EXPECT_THROW would check the type alone; the message is needed here. An exception
        // outside the family escapes the catch and fails the test.
        try {
            c.read();
            // Reached only when the reader did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.reader << " accepted the text";
        } catch (const engine::InputError& error) {
            EXPECT_EQ(std::string(error.what()).find(kMarker), std::string::npos)
                << c.reader << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace bingo
