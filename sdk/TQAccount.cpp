/*
 * Sends account operations to Java as static calls through wrapper_, and turns the SDK's named
 * callbacks into calls on an IDelegate. SetDelegate registers the delegate together with the table
 * from AccountRoutes, whose keys are callback names and whose entries read the JSON values the
 * delegate method takes. A reader that throws ends its entry before the delegate is reached, so a
 * delegate method runs with its full set of arguments or not at all.
 */
#include "sdk/TQAccount.h"

#include "platform/engine/JsonReadError.h"
#include "sdk/TQCallback.h"
#include "sdk/TQCallbackProxy.h"
#include "sdk/TQJson.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

namespace {

using D = TQAccount::IDelegate;
using C = TQCallback;
using Routes = TQCallback::Routes<D>;

// "social_detail": one entry per bound account type, the type's text mapped to
// {"social_id", "nick_name"}; the entry may also arrive as a JSON text.
std::vector<TQSocialInfo> ReadSocialDetail(const C& callback) {
    std::vector<TQSocialInfo> details;
    // An absent or null key means an empty list, while a value that is present but not an object
    // throws.
    if (!callback.Has("social_detail")) return details;
    // A copy, because a value that arrives as JSON text is replaced by its parsed form; text that
    // does not parse becomes null and fails the object check below.
    nlohmann::json detail = callback.Json().at("social_detail");
    if (detail.is_string()) detail = TQJson::Parse(detail.get<std::string>()).value_or(nlohmann::json());
    if (!detail.is_object()) throw engine::JsonReadError("'social_detail' is not a JSON object");
    // The default JSON object keeps its keys sorted, so entries come out in key order, "facebook"
    // before "google", whatever the order in the text.
    for (const auto& [typeText, account] : detail.items()) {
        TQSocialInfo info;
        info.AccountType = TQAccountTypeFromText(typeText);
        // An account that is not an object still yields an entry, with only its type set.
        if (account.is_object()) {
            info.SnsId = TQJson::ToText(account.value("social_id", nlohmann::json()));
            info.SnsName = TQJson::ToText(account.value("nick_name", nlohmann::json()));
        }
        details.push_back(std::move(info));
    }
    return details;
}

// Takes both forms of the value: "facebook" and 2 each give QPAccountTypeFacebook. A text is
// looked up as a name, not as a number; an absent key falls through to GetInt, which throws.
TQAccountType ReadAccountType(const C& callback, std::string_view key) {
    const auto& value = callback.Json().find(key);
    if (value != callback.Json().end() && value->is_string())
        return TQAccountTypeFromText(value->get<std::string>());
    return TQAccountTypeFromInt(callback.GetInt(key));
}

// The callback's session, or null; the optional keeps it alive for the call.
template <class Call>
void WithSession(const C& callback, Call call) {
    const std::optional<TQSession> session = callback.GetSession();
    // The pointer refers to the local above, so a delegate that needs the session after it returns
    // must copy it.
    call(session ? &*session : nullptr);
}

// Built on first use and shared from then on. Names match exactly, case included, and the
// string_view keys stay valid because they refer to literals.
const Routes& AccountRoutes() {
    static const Routes routes{
        {"OnLoginSuccess",
         [](D& d, const C& c) { WithSession(c, [&](const TQSession* s) { d.OnLoginSuccess(s); }); }},
        {"OnBindAccountSuccess",
         [](D& d, const C& c) { WithSession(c, [&](const TQSession* s) { d.OnBindAccountSuccess(s); }); }},
        {"OnBindOrLoginSuccess",
         [](D& d, const C& c) {
             const bool isBind = c.GetBool("isbind");
             WithSession(c, [&](const TQSession* s) { d.OnBindOrLoginSuccess(isBind, s); });
         }},
        {"OnLoginError", [](D& d, const C& c) { d.OnLoginError(c.GetError()); }},
        {"OnBindAccountError", [](D& d, const C& c) { d.OnBindAccountError(c.GetError()); }},
        {"OnBindOrLoginError", [](D& d, const C& c) { d.OnBindOrLoginError(c.GetError()); }},
        {"OnGetBindInfoError", [](D& d, const C& c) { d.OnGetBindInfoError(c.GetError()); }},
        {"OnResetPasswordError", [](D& d, const C& c) { d.OnResetPasswordError(c.GetError()); }},
        {"OnResetMobilePasswordError", [](D& d, const C& c) { d.OnResetMobilePasswordError(c.GetError()); }},
        {"OnSendSmsCodeError", [](D& d, const C& c) { d.OnSendSmsCodeError(c.GetError()); }},
        {"OnCountryCallingCodeError", [](D& d, const C& c) { d.OnCountryCallingCodeError(c.GetError()); }},
        {"OnLogout", [](D& d, const C&) { d.OnLogout(); }},
        {"OnCloseUserCenter", [](D& d, const C&) { d.OnCloseUserCenter(); }},
        {"OnSendSmsCodeSuccess", [](D& d, const C&) { d.OnSendSmsCodeSuccess(); }},
        {"OnBindOrLoginWithAgainConfirm",
         [](D& d, const C& c) { d.OnBindOrLoginWithAgainConfirm(c.GetText("qpid")); }},
        {"OnResetPasswordSuccess", [](D& d, const C& c) { d.OnResetPasswordSuccess(c.GetText("qpid")); }},
        {"OnResetMobilePasswordSuccess",
         [](D& d, const C& c) { d.OnResetMobilePasswordSuccess(c.GetText("qpid")); }},
        {"OnGetBindInfoSuccess",
         [](D& d, const C& c) {
             d.OnGetBindInfoSuccess(c.GetText("qpid"), ReadSocialDetail(c), c.GetText("email"));
         }},
        {"OnCountryCallingCodeSuccess",
         [](D& d, const C& c) { d.OnCountryCallingCodeSuccess(c.GetText("message")); }},
        {"OnSwitchPGSAccountStatus",
         [](D& d, const C& c) {
             // The status, the account type and "needlogout" throw when absent; the two ids become
             // empty texts instead.
             d.OnSwitchPGSAccountStatus(static_cast<TQSwitchAccountStatus>(c.GetInt("TQSwitchAccountStatus")),
                                        ReadAccountType(c, "TQAccountType"), c.GetBool("needlogout"),
                                        c.GetText("currentQpid"), c.GetText("toQpid"));
         }},
    };
    return routes;
}

}  // namespace

TQAccount::TQAccount() : wrapper_(kJavaClass) {}

void TQAccount::SetDelegate(IDelegate* delegate) {
    TQCallbackProxy::Register(wrapper_, "TQAccount", delegate, AccountRoutes(),
                              " `sdkDelegate` must not be null.");
}

// Also false when the Java class was not found.
bool TQAccount::IsUserLoggedIn() { return wrapper_.Call<bool>("isUserLoggedIn"); }

// The enumerator's number is what crosses the bridge: QPAccountTypeFacebook is sent as 2.
void TQAccount::Login(TQAccountType accountType) {
    wrapper_.Call("login", static_cast<std::int32_t>(accountType));
}

void TQAccount::Logout() { wrapper_.Call("logout"); }

void TQAccount::GetBindInfo() { wrapper_.Call("getBindSocialInfo"); }

void TQAccount::BindOrLogin(TQAccountType accountType) {
    wrapper_.Call("bindOrLogin", static_cast<std::int32_t>(accountType));
}

}  // namespace tessaro
