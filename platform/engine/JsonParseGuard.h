#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// How deep the containers of a JSON text from outside may nest. Freeing, writing and walking a value
// recurse once per level, so a deeper text could exhaust the stack; no document we read comes close.
inline constexpr int kMaxJsonDepth = 128;

// The checks every reader of JSON text shares, driven from its SAX events: the depth rule, and a
// description of a failure by kind and byte offset only.
class JsonParseGuard {
public:
    // A container opens; false, with the failure noted, when it would nest beyond `kMaxJsonDepth`.
    bool Open();
    void Close();
    // A scalar value was read.
    void Value();
    // Notes the parser's error; always false, to stop the parse.
    bool Fail(std::size_t position, const nlohmann::detail::exception& error);

    // The parser's error by kind and byte offset; `afterValue` when the text's value was complete.
    static std::string Describe(std::size_t position, const nlohmann::detail::exception& error,
                                bool afterValue);

    // Empty until a check or the parser failed.
    const std::string& Failure() const { return failure_; }
    // Throws `JsonSyntaxError` for the document `where` with the noted failure.
    [[noreturn]] void Raise(std::string_view where) const;

private:
    int depth_ = 0;
    bool complete_ = false;
    std::string failure_;
};

}  // namespace engine
