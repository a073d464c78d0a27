/*
 * Turns text into a JSON tree by passing the parser's events through a depth guard and on to
 * nlohmann's tree builder. Both entry points go through `Build`, which gives a refusal as a text:
 * `Parse` throws it, `TryParse` returns none and hands it out on request. The tree grows in a
 * local root, so a half-built one never reaches the caller.
 */
#include "platform/engine/JsonText.h"

#include "platform/engine/JsonSyntaxError.h"

namespace engine {

namespace {

using nlohmann::json;

// nlohmann's own tree builder with the shared guard in front of it.
class GuardedBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // The tree is written straight into `root`, which must outlive the builder.
    explicit GuardedBuilder(json& root) : dom_(root, /*allow_exceptions=*/false) {}

    const JsonParseGuard& Guard() const { return guard_; }

    bool null() { return Scalar(dom_.null()); }
    bool boolean(bool value) { return Scalar(dom_.boolean(value)); }
    bool number_integer(number_integer_t value) { return Scalar(dom_.number_integer(value)); }
    bool number_unsigned(number_unsigned_t value) { return Scalar(dom_.number_unsigned(value)); }
    bool number_float(number_float_t value, const string_t& literal) {
        return Scalar(dom_.number_float(value, literal));
    }
    bool string(string_t& value) { return Scalar(dom_.string(value)); }
    bool binary(binary_t& value) { return Scalar(dom_.binary(value)); }
    // The guard is asked first: when it refuses, the tree builder never sees the container, and
    // the false result stops the parse.
    bool start_object(std::size_t elements) { return guard_.Open() && dom_.start_object(elements); }
    // A key opens no level and is not a value, so the guard is not told.
    bool key(string_t& name) { return dom_.key(name); }
    bool end_object() {
        guard_.Close();
        return dom_.end_object();
    }
    bool start_array(std::size_t elements) { return guard_.Open() && dom_.start_array(elements); }
    bool end_array() {
        guard_.Close();
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) {
        return guard_.Fail(position, error);
    }

private:
    // The tree builder has already taken the value when this runs, since the argument is evaluated
    // before the call.
    bool Scalar(bool accepted) {
        guard_.Value();
        return accepted;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    JsonParseGuard guard_;
};

// False with `failure` set when the text is refused.
bool Build(std::string_view text, json& root, std::string& failure) {
    GuardedBuilder builder(root);
    try {
        if (json::sax_parse(text, &builder)) return true;
        failure = builder.Guard().Failure();
    } catch (const json::exception& error) {  // not expected from a text; kept inside the family
        failure = "JSON error " + std::to_string(error.id);
    }
    // Keeps the promise that a refusal has a description, even if the parse stopped with none
    // noted.
    if (failure.empty()) failure = "unreadable";
    return false;
}

}  // namespace

json JsonText::Parse(std::string_view text, std::string_view where) {
    json root;
    std::string failure;
    if (!Build(text, root, failure)) throw JsonSyntaxError(where, std::move(failure));
    return root;
}

std::optional<json> JsonText::TryParse(std::string_view text, std::string* detail) {
    json root;
    std::string failure;
    if (Build(text, root, failure)) return root;
    if (detail != nullptr) *detail = std::move(failure);
    return std::nullopt;
}

}  // namespace engine
