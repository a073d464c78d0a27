/*
 * Reads a user leniently from JSON text: a missing field becomes an empty string, and the user is
 * refused only when the text is not a JSON object.
 */
#include "sdk/TQSocialUser.h"

#include <nlohmann/json.hpp>

#include "sdk/TQJson.h"

namespace tessaro {

std::optional<TQSocialUser> TQSocialUser::FromMessage(std::string_view text) {
    const auto document = TQJson::Parse(text);
    if (!document || !document->is_object()) return std::nullopt;
    // Values go through TQJson::ToText with no check here that they are strings.
    const auto read = [&](const char* key) {
        const auto found = document->find(key);
        return found != document->end() ? TQJson::ToText(*found) : std::string();
    };
    TQSocialUser user;
    user.Uid = read("uid");
    user.Pic = read("pic");
    user.Name = read("name");
    user.Gender = read("gender");
    user.Email = read("email");
    user.AccessToken = read("access_token");
    return user;
}

std::string TQSocialUser::ToString() const {
    return "[uid=" + Uid + ", pic=" + Pic + ", name=" + Name + ", gender=" + Gender + ", email=" + Email +
           "]";
}

}  // namespace tessaro
