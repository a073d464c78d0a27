#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "sdk/TQError.h"
#include "sdk/TQSession.h"

namespace tessaro {

// One callback text of the SDK, parsed on the main thread, with readers for the keys the delegates
// take. A reader of a required key throws std::invalid_argument naming the key (never its value).
class TQCallback {
public:
    static constexpr std::string_view kNameKey = "callback_function_name";

    // The callback of a text, or none when the text is not a JSON object with a name; the reason,
    // without any of the text's content, goes to `error`.
    static std::optional<TQCallback> Parse(const std::string& text, std::string* error);

    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }
    const nlohmann::json& Json() const { return json_; }

    bool Has(std::string_view key) const;
    // The text under the key ("" when it is absent or null); non-text values in their JSON form.
    std::string GetText(std::string_view key) const;
    std::int64_t GetInt(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    // The error text under the key, read by `TQError::FromMessage`.
    TQError GetError(std::string_view key = "error") const;
    // The session text under "session"; none when it is absent or cannot be read.
    std::optional<TQSession> GetSession() const;

    // Parses a callback text, logs it (without secrets) and hands it to the route of its name; a
    // name without a route is ignored. Never throws: a text that is not a callback and an error of
    // the route are logged.
    template <class Delegate>
    using Routes = std::unordered_map<std::string_view, std::function<void(Delegate&, const TQCallback&)>>;
    template <class Delegate>
    static void Dispatch(const std::string& text, Delegate& delegate, const Routes<Delegate>& routes) {
        Route(text, [&](const TQCallback& callback) {
            if (const auto found = routes.find(callback.Name()); found != routes.end()) {
                found->second(delegate, callback);
            }
        });
    }

    // The same for receivers that take the whole text unparsed (remote configuration, dynamic links).
    static void DispatchText(const std::string& text, std::string_view receiver,
                             const std::function<void(const std::string&)>& handle);

private:
    TQCallback(std::string text, nlohmann::json json, std::string name)
        : text_(std::move(text)), json_(std::move(json)), name_(std::move(name)) {}
    const nlohmann::json& Required(std::string_view key) const;
    static void Route(const std::string& text, const std::function<void(const TQCallback&)>& handle);

    std::string text_;
    nlohmann::json json_;
    std::string name_;
};

}  // namespace tessaro
