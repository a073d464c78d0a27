#pragma once

#include <string_view>

#include <simdjson.h>

namespace engine {

// The quick road for JSON text from outside: simdjson's on-demand parser, which reads each value where
// it lies instead of building a document first. It gives no verdicts and no error texts. A reader on
// it reads only the texts it fully understands and declines all others (a `simdjson::simdjson_error`,
// or an answer of none), and the strict reader of that format (on `JsonText` or `JsonParseGuard`)
// then reads the text for its verdict: the depth rule, every check and every error text live there.
// On-demand parsing checks only what is read, so a quick reader reads every value it accepts.
//
//   engine::PlainJson json(text);
//   for (auto member : json.Document().get_object()) { ... }  // throws on anything malformed
//   if (!json.AtEnd()) return std::nullopt;                     // something follows the object
class PlainJson {
public:
    // Reads from a padded copy of `text`, as simdjson needs; throws `simdjson::simdjson_error` when the
    // text is refused outright.
    explicit PlainJson(std::string_view text);
    PlainJson(const PlainJson&) = delete;
    PlainJson& operator=(const PlainJson&) = delete;

    simdjson::ondemand::document& Document() { return document_; }
    // Whether the value read so far is all the text holds, blanks aside.
    bool AtEnd();

private:
    simdjson::padded_string padded_;
    simdjson::ondemand::parser parser_;
    simdjson::ondemand::document document_;
};

}  // namespace engine
