#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tessaro {

// The Facebook user of the session. Its text form leaves the access token out.
class TQSocialUser {
public:
    std::string Uid;
    std::string Pic;
    std::string Name;
    std::string Gender;
    std::string Email;
    std::string AccessToken;

    // The user of a user text ("uid", "pic", "name", "gender", "email", "access_token"); none when the
    // text is not a JSON object.
    static std::optional<TQSocialUser> FromMessage(std::string_view text);
    // "[uid={0}, pic={1}, name={2}, gender={3}, email={4}]"
    std::string ToString() const;
    friend std::ostream& operator<<(std::ostream& out, const TQSocialUser& user) {
        return out << user.ToString();
    }
};

}  // namespace tessaro
