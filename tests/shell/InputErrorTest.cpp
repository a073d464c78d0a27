#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/FormatError.h"
#include "platform/engine/InputError.h"
#include "platform/ui/JsonReader.h"
#include "shell/JsonNode.h"
#include "updater/JsonRecord.h"

namespace bingo {
namespace {

// Every reader of outside input fails in the one family, so that a caller catches bad input one way.
TEST(InputErrorTest, EveryReadersRefusalIsAnInputError) {
    const struct {
        const char* reader;
        std::function<void()> read;
    } cases[] = {
        {"JsonNode", [] { JsonNode::Parse("{\"a\": "); }},
        {"JsonNode member", [] { JsonNode::Parse("{}").Require("a"); }},
        {"JsonRecord", [] { JsonRecord::ParseObject("[1]", "AppInfo"); }},
        {"JsonReader",
         [] {
             const nlohmann::json value = {{"n", "text"}};
             engine::ui::JsonReader(value, "board").Require<int>("n");
         }},
        {"FormatError", [] { throw FormatError(); }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.read(), engine::InputError) << c.reader;
    }
}

}  // namespace
}  // namespace bingo
