#include "platform/engine/PlainJson.h"

namespace engine {

PlainJson::PlainJson(std::string_view text) : padded_(text), document_(parser_.iterate(padded_)) {}

bool PlainJson::AtEnd() {
    // The parser's position is out of bounds only once every token of the text has been read.
    return document_.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

}  // namespace engine
