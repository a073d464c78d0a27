#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// A JSON document model for remote documents whose readers need more than a plain map: an object
// keeps every member in document order and a look-up finds the first of duplicate keys, and a number
// keeps its literal text, so an integer of any length can be read for its low 32 bits.
class JsonNode {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // Reads a whole JSON text; malformed text (invalid UTF-8 in strings included), trailing content
    // and nesting beyond `engine::kMaxJsonDepth` throw `engine::JsonSyntaxError` naming `where`.
    static JsonNode Parse(std::string_view text, std::string_view where = "the JSON document");

    JsonNode() = default;

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // The first member named exactly `key`; null when there is none or this is not an object.
    const JsonNode* Find(std::string_view key) const;
    // The same for a member a reader cannot do without: absent, it throws `engine::JsonReadError` naming it.
    const JsonNode& Require(std::string_view key) const;
    // The elements of an array, or the member values of an object, in document order.
    const std::vector<JsonNode>& Elements() const { return children_; }
    // The keys of an object, parallel to `Elements`.
    const std::vector<std::string>& Keys() const { return keys_; }

    // The value of a string, the literal text of a number; empty for the other kinds.
    const std::string& Text() const { return text_; }
    // true only for the JSON literal `true`.
    bool IsTrue() const { return kind_ == Kind::Bool && boolValue_; }
    // For a number written as an integer (an optional minus and digits, no point, no exponent): its
    // low 32 bits as a signed value, as a two's-complement cast would give; none for anything else.
    std::optional<std::int32_t> LowInt32() const;

private:
    friend class JsonTreeBuilder;

    Kind kind_ = Kind::Null;
    bool boolValue_ = false;
    std::string text_;
    std::vector<std::string> keys_;
    std::vector<JsonNode> children_;
};

}  // namespace bingo
