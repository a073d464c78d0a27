#include "hub/JsonNode.h"

#include <algorithm>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonParseGuard.h"
#include "platform/engine/JsonReadError.h"
#include "platform/engine/JsonSyntaxError.h"

namespace bingo {

// Builds the tree from the parser's events. Keeping the order of members ourselves is what lets a
// look-up prefer the first of duplicate keys, where nlohmann's own tree keeps the last.
class JsonTreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonNode TakeRoot() { return std::move(root_); }
    const engine::JsonParseGuard& Guard() const { return guard_; }

    bool null() override { return AddScalar(JsonNode{}); }
    bool boolean(bool value) override {
        JsonNode node;
        node.kind_ = JsonNode::Kind::Bool;
        node.boolValue_ = value;
        return AddScalar(std::move(node));
    }
    bool number_integer(number_integer_t value) override { return AddNumber(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return AddNumber(std::to_string(value)); }
    bool number_float(number_float_t /*value*/, const string_t& literal) override {
        return AddNumber(literal);
    }
    bool string(string_t& value) override {
        JsonNode node;
        node.kind_ = JsonNode::Kind::String;
        node.text_ = std::move(value);
        return AddScalar(std::move(node));
    }
    bool binary(binary_t& /*value*/) override { return false; }  // never produced by a text
    bool start_object(std::size_t /*elements*/) override { return Open(JsonNode::Kind::Object); }
    bool key(string_t& name) override {
        pendingKey_ = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override { return Open(JsonNode::Kind::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) override {
        return guard_.Fail(position, error);
    }

private:
    bool AddNumber(std::string literal) {
        JsonNode node;
        node.kind_ = JsonNode::Kind::Number;
        node.text_ = std::move(literal);
        return AddScalar(std::move(node));
    }
    bool AddScalar(JsonNode node) {
        guard_.Value();
        Place(std::move(node));
        return true;
    }
    // Puts a value where the parser is: the root, an array's next element or an object's member.
    JsonNode* Place(JsonNode node) {
        if (open_.empty()) {
            root_ = std::move(node);
            return &root_;
        }
        JsonNode& parent = *open_.back();
        if (parent.kind_ == JsonNode::Kind::Object) parent.keys_.push_back(std::move(pendingKey_));
        parent.children_.push_back(std::move(node));
        return &parent.children_.back();
    }
    bool Open(JsonNode::Kind kind) {
        if (!guard_.Open()) return false;
        JsonNode node;
        node.kind_ = kind;
        // Only the innermost open container grows, so the pointers to its ancestors stay valid.
        open_.push_back(Place(std::move(node)));
        return true;
    }
    bool Close() {
        guard_.Close();
        open_.pop_back();
        return true;
    }

    JsonNode root_;
    std::vector<JsonNode*> open_;
    std::string pendingKey_;
    engine::JsonParseGuard guard_;
};

JsonNode JsonNode::Parse(std::string_view text, std::string_view where) {
    JsonTreeBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text, &builder);
    } catch (const nlohmann::json::exception& error) {  // not expected from a text; kept inside the family
        throw engine::JsonSyntaxError(where, "JSON error " + std::to_string(error.id));
    }
    if (!ok) builder.Guard().Raise(where);
    return builder.TakeRoot();
}

const JsonNode* JsonNode::Find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    return it == keys_.end() ? nullptr : &children_[static_cast<std::size_t>(it - keys_.begin())];
}

const JsonNode& JsonNode::Require(std::string_view key) const {
    const JsonNode* node = Find(key);
    if (node == nullptr) throw engine::JsonReadError("\"" + std::string(key) + "\" is absent");
    return *node;
}

std::optional<std::int32_t> JsonNode::LowInt32() const {
    if (kind_ != Kind::Number) return std::nullopt;
    std::string_view digits = text_;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Folding modulo 2^32 keeps exactly the low 32 bits, whatever the length of the literal.
    std::uint32_t low = 0;
    for (const char c : digits) low = low * 10U + static_cast<std::uint32_t>(c - '0');
    if (negative) low = 0U - low;
    return static_cast<std::int32_t>(low);
}

}  // namespace bingo
