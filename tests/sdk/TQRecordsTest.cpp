/*
 * Checks the readers that turn SDK texts into errors, sessions, social users, account types and
 * graphics versions, and the JSON helpers under them. Most tests are tables that pair an input
 * with its expected result, including broken input. A text that cannot be read gives a fixed
 * result, code 9999 for an error and no value for a session or user, instead of an exception.
 * Secrets must stay out of log lines and error texts, and nesting beyond a fixed depth is refused.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/JsonParseGuard.h"
#include "sdk/GraphicAPIVersion.h"
#include "sdk/TQAccountType.h"
#include "sdk/TQError.h"
#include "sdk/TQJson.h"
#include "sdk/TQSession.h"
#include "sdk/TQSocialUser.h"
#include "tests/sdk/SdkFixture.h"

namespace bingo {
namespace {

using namespace tessaro;

// Adds nothing of its own; it gives these tests the engine console whose lines several of them
// count. Tests that need no engine use plain TEST.
class TQRecordsTest : public testing::SdkFixture {};

TEST_F(TQRecordsTest, ErrorTexts) {
    struct Case {
        const char* text;
        std::int64_t code;
        std::optional<std::string> extra;
    };
    // The code must be a JSON number, so the string "101" is as unreadable as a missing key. An
    // "extra" that is an object is kept as its JSON text, and null counts as absent.
    const std::vector<Case> cases{
        {R"({"errorCode":101})", 101, std::nullopt},
        {R"({"errorCode":7,"extra":"boom"})", 7, "boom"},
        {R"({"errorCode":7,"extra":null})", 7, std::nullopt},
        // The key decides, not the quoted word somewhere in a value.
        {R"({"errorCode":5,"note":"see \"extra\""})", 5, std::nullopt},
        {R"({"errorCode":5,"extra":{"id":1}})", 5, R"({"id":1})"},
        {"not json", 9999, std::nullopt},
        {"", 9999, std::nullopt},
        {"[1,2]", 9999, std::nullopt},
        {R"({"extra":"no code"})", 9999, std::nullopt},
        {R"({"errorCode":"101"})", 9999, std::nullopt},
    };
    for (const Case& c : cases) {
        const TQError error = TQError::FromMessage(c.text);
        EXPECT_EQ(error.ErrorCode, c.code) << c.text;
        EXPECT_EQ(error.extra, c.extra) << c.text;
    }
    // The plain text and the empty one both fail to parse. [1,2] is valid JSON and fails only
    // because it is not an object, so it adds no syntax error.
    EXPECT_GE(CountConsole(engine::LogType::Log, "[tq]  JSON parse error: syntax error at byte"), 2);
}

// A number beyond the 64-bit range has no integer value: the text is unreadable, as any other bad value.
TEST_F(TQRecordsTest, NumbersOutsideTheIntegerRangeAreUnreadable) {
    // A signed 64-bit integer ends near 9.22e18, so 9.3e18 is just outside on either side and
    // 1e300 far outside. Converting such a floating-point value to an integer is undefined in C++,
    // so the range has to be checked first.
    for (const char* text : {R"({"errorCode":1e300})", R"({"errorCode":-9.3e18})", R"({"errorCode":9.3e18})",
                             // an integer literal above the signed range once wrapped to a negative code
                             R"({"errorCode":9300000000000000000})"}) {
        EXPECT_EQ(TQError::FromMessage(text).ErrorCode, TQError::kUnreadable) << text;
    }
    // A number written with a point or an exponent is accepted when its value is in range: 101.0
    // reads as 101, and 1.7e9 below as 1700000000.
    EXPECT_EQ(TQError::FromMessage(R"({"errorCode":101.0})").ErrorCode, 101);
    EXPECT_FALSE(TQSession::FromMessage(R"({"qpid":"1","session_key":"k","expire_on":1e300})").has_value());
    const auto session = TQSession::FromMessage(R"({"qpid":"1","session_key":"k","expire_on":1.7e9})");
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->ExpireOn, 1700000000);
}

TEST_F(TQRecordsTest, ErrorJsonLeavesOutAnEmptyExtra) {
    EXPECT_EQ(TQError(101).ToJsonString(), R"({"errorCode":101})");
    // An empty text is treated like no extra at all, so the key is left out and not written as "".
    EXPECT_EQ(TQError(101, "").ToJsonString(), R"({"errorCode":101})");
    EXPECT_EQ(TQError(3, "x").ToJsonString(), R"({"errorCode":3,"extra":"x"})");
}

TEST(TQAccountTypeTest, TextsMapInLowerCase) {
    using enum TQAccountType;
    // Upper and lower case make no difference, and several spellings share a type, such as FB,
    // fb-business and Facebook. A text that is not known, the empty one included, gives
    // NotSpecified, while no text at all gives Unknown.
    const std::vector<std::pair<std::optional<std::string>, TQAccountType>> cases{
        {"express", QPAccountTypeExpress},       {"Email", QPAccountTypeEmail},
        {"FB", QPAccountTypeFacebook},           {"fb-business", QPAccountTypeFacebook},
        {"Facebook", QPAccountTypeFacebook},     {"vk", QPAccountTypeVK},
        {"wechat", QPAccountTypeWechat},         {"googleplus", QPAccountTypeGooglePlus},
        {"GC", QPAccountTypeGameCenter},         {"gamecenter", QPAccountTypeGameCenter},
        {"mobile", QPAccountTypeMobile},         {"naver", QPAccountTypeNaver},
        {"google", QPAccountTypeGoogle},         {"cache", QPAccountTypeCache},
        {"apple", QPAccountTypeApple},           {"twitter", QPAccountTypeTwitter},
        {"huawei", QPAccountTypeHuawei},         {"tqid", QPAccountTypeTqid},
        {"google-pgs", QPAccountTypeGooglePgs},  {"GooglePgs", QPAccountTypeGooglePgs},
        {"platform", QPAccountTypeNotSpecified}, {"myspace", QPAccountTypeNotSpecified},
        {"", QPAccountTypeNotSpecified},         {std::nullopt, QPAccountTypeUnknown},
    };
    for (const auto& [text, type] : cases) {
        // The view points into the string held by the table, which outlives the call. A missing
        // text has to stay a null optional, because an empty view would give NotSpecified instead
        // of Unknown.
        const std::optional<std::string_view> view =
            text ? std::optional<std::string_view>(*text) : std::nullopt;
        EXPECT_EQ(TQAccountTypeFromText(view), type) << text.value_or("<null>");
    }
    EXPECT_EQ(TQAccountTypeName(QPAccountTypeFacebook), "QPAccountTypeFacebook");
    EXPECT_EQ(TQAccountTypeName(QPAccountTypeUnknown), "QPAccountTypeUnknown");
    EXPECT_EQ(TQAccountTypeText(QPAccountTypeGooglePgs), "google-pgs");
    EXPECT_EQ(TQAccountTypeFromInt(17), QPAccountTypeGooglePgs);
    // No type has the number 99, so it falls back to NotSpecified like an unknown text.
    EXPECT_EQ(TQAccountTypeFromInt(99), QPAccountTypeNotSpecified);
}

TEST_F(TQRecordsTest, SessionsNeedAnAccountIdAndAKey) {
    // The account type is read as FB but written back in its standard form, facebook. Fields that
    // were not given, here the platform and the mobile number, are written as null. The access
    // token does not appear in the written text, while the session key does.
    const auto full = TQSession::FromMessage(
        R"({"qpid":"42","session_key":"sk-1","account_type":"FB","expire_on":1700000000,"email":"a@b.c",)"
        R"("sns_id":"s1","sns_name":"Ann","sns_access_token":"at-1"})");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->Qpid, "42");
    EXPECT_EQ(full->AccountType, TQAccountType::QPAccountTypeFacebook);
    EXPECT_EQ(full->ExpireOn, 1700000000);
    EXPECT_EQ(full->Email, "a@b.c");
    EXPECT_EQ(full->SnsName, "Ann");
    EXPECT_FALSE(full->Mobile.has_value());
    EXPECT_EQ(
        full->ToJsonString(),
        R"({"account_type":"facebook","qpid":"42","email":"a@b.c","session_key":"sk-1","sns_platform":null,)"
        R"("sns_id":"s1","sns_name":"Ann","expire_on":1700000000,"mobile":null})");

    // Only the id and the key are required. A missing type or expiry leaves the session usable and
    // logs one line each; the full session above had both, so the counts are 1.
    const auto bare = TQSession::FromMessage(R"({"qpid":"42","session_key":"sk-2"})");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->AccountType, TQAccountType::QPAccountTypeUnknown);
    EXPECT_EQ(CountConsole(engine::LogType::Log, "[tq]  Lack of the `account_type` field in session."), 1);
    EXPECT_EQ(CountConsole(engine::LogType::Log, "[tq]  Lack of the `expire_on` field in session."), 1);

    // In order: no id, no key, an id that is a number, a text that is not JSON, and an array. Each
    // gives no session and one line, five in all.
    for (const char* bad : {R"({"session_key":"sk-3"})", R"({"qpid":"42"})",
                            R"({"qpid":42,"session_key":"sk-4"})", "{not json sk-5", "[]"}) {
        EXPECT_FALSE(TQSession::FromMessage(bad).has_value()) << bad;
    }
    EXPECT_EQ(CountConsole(engine::LogType::Log, "[tq]  Could not create session: "), 5);
    for (const auto& line : ConsoleLines()) {
        // The keys from the rejected texts must not appear in the lines that report them, even
        // when the text could not be parsed.
        for (const char* secret : {"sk-3", "sk-4", "sk-5"}) {
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
        }
    }
}

TEST(TQSocialUserTest, TextFormLeavesTheTokenOut) {
    const auto user = TQSocialUser::FromMessage(
        R"({"uid":"u1","pic":"p","name":"Ann","gender":"f","email":"a@b.c","access_token":"at-secret"})");
    ASSERT_TRUE(user.has_value());
    // The token can still be read from the field; only the text form, which may end up in a log,
    // omits it.
    EXPECT_EQ(user->AccessToken, "at-secret");
    EXPECT_EQ(user->ToString(), "[uid=u1, pic=p, name=Ann, gender=f, email=a@b.c]");
    EXPECT_FALSE(TQSocialUser::FromMessage("oops").has_value());
}

TEST(TQJsonTest, RedactsSecretsAtAnyDepthAndInsideJsonTexts) {
    struct Case {
        const char* text;
        const char* redacted;
    };
    // Redaction parses the text and writes it again, which is why qpid comes before session_key in
    // the first result and why white space before a nested text is gone. Strings that hold JSON
    // are redacted inside and stay strings. A nested string that does not parse is kept as it is,
    // but a whole text that does not parse is replaced by its size, here 15 bytes.
    const std::vector<Case> cases{
        {R"({"session_key":"k","qpid":"1"})", R"({"qpid":"1","session_key":"***"})"},
        {R"({"session":"{\"session_key\":\"k\",\"sns_access_token\":\"t\"}"})",
         R"({"session":"{\"session_key\":\"***\",\"sns_access_token\":\"***\"}"})"},
        {R"({"message":"{\"user\":{\"access_token\":\"t\"}}"})",
         R"({"message":"{\"user\":{\"access_token\":\"***\"}}"})"},
        {R"({"list":[{"pushToken":"p"}],"n":3})", R"({"list":[{"pushToken":"***"}],"n":3})"},
        {R"({"message":"{not json session_key"})", R"({"message":"{not json session_key"})"},
        // The JSON reader skips white space before a nested text, so the redaction must too.
        {R"({"session":" \n\t{\"session_key\":\"k\"}"})", R"({"session":"{\"session_key\":\"***\"}"})"},
        {R"({"message":"\r\n[{\"access_token\":\"t\"}]"})", R"({"message":"[{\"access_token\":\"***\"}]"})"},
        {"session_key=abc", "<15 bytes, not JSON>"},
    };
    for (const Case& c : cases) EXPECT_EQ(TQJson::Redact(c.text), c.redacted) << c.text;
}

// Writing a JSON value recurses once per level, so a text from outside nested deeply enough would
// overflow the stack of whichever thread logs or reads it.
TEST_F(TQRecordsTest, DeeplyNestedTextsAreRefused) {
    // For example, nested(2) gives [[]], so the depth equals the argument.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const std::string deep = nested(200000);
    std::string error;
    EXPECT_FALSE(TQJson::Parse(deep, &error).has_value());
    EXPECT_EQ(error, "nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels");
    EXPECT_EQ(TQJson::Redact(deep), "<400000 bytes, not JSON>");
    // The outer object is shallow and its string does not parse within the limit, so it comes back
    // unchanged. The 14 extra characters are the 12 of {"message":" and the 2 that close it.
    EXPECT_EQ(TQJson::Redact(R"({"message":")" + deep + R"("})").size(), deep.size() + 14);
    EXPECT_EQ(TQError::FromMessage(R"({"errorCode":1,"extra":)" + deep + "}").ErrorCode,
              TQError::kUnreadable);
    EXPECT_FALSE(
        TQSession::FromMessage(R"({"qpid":"1","session_key":"k","email":)" + deep + "}").has_value());
    // The limit itself is still allowed; only a deeper text is refused.
    EXPECT_TRUE(TQJson::Parse(nested(engine::kMaxJsonDepth)).has_value());
}

TEST(TQJsonTest, ParseErrorsNameKindAndOffsetOnly) {
    std::string error;
    // The value has no quotes, which makes it a syntax error right at the secret. The message may
    // give the kind of error and the byte, but must not quote the text there.
    EXPECT_FALSE(TQJson::Parse(R"({"session_key": sk-secret})", &error).has_value());
    EXPECT_EQ(error.find("sk-secret"), std::string::npos);
    EXPECT_NE(error.find("syntax error at byte"), std::string::npos);
}

TEST(GraphicAPIVersionTest, FromDeviceTypeAndVersionText) {
    using engine::GraphicsDeviceType;
    using enum GraphicAPIVersion;
    struct Case {
        GraphicsDeviceType type;
        const char* version;
        GraphicAPIVersion expected;
    };
    // OpenGL ES 3 and Vulkan need a minor version that is known, so "OpenGL ES 3" and 1.3.200 both
    // give Other. For Direct3D 11 the feature level in brackets decides: 11.0 with level 11.1
    // gives DirectX11_1, and with level 10.0 gives Other. OpenGL ES 2 and Metal are settled by the
    // device type, as the texts "anything" and "" show.
    const std::vector<Case> cases{
        {GraphicsDeviceType::OpenGLES3, "OpenGL ES 3.2 v1", OpenGLES3_2},
        {GraphicsDeviceType::OpenGLES3, "OpenGL ES 3.1", OpenGLES3_1},
        {GraphicsDeviceType::OpenGLES3, "OpenGL ES 3.0", OpenGLES3_0},
        {GraphicsDeviceType::OpenGLES3, "OpenGL ES 3", Other},
        {GraphicsDeviceType::OpenGLES2, "anything", OpenGLES2_0},
        {GraphicsDeviceType::Metal, "", Metal},
        {GraphicsDeviceType::Vulkan, "Vulkan 1.0.61", Vulkan1_0},
        {GraphicsDeviceType::Vulkan, "Vulkan 1.2.131", Vulkan1_2},
        {GraphicsDeviceType::Vulkan, "Vulkan 1.3.200", Other},
        {GraphicsDeviceType::Direct3D11, "Direct3D 11.0 [level 11.1]", DirectX11_1},
        {GraphicsDeviceType::Direct3D11, "Direct3D 11.0 [level 10.0]", Other},
        {GraphicsDeviceType::OpenGLCore, "4.5", OpenGL},
        {GraphicsDeviceType::Null, "", Other},
    };
    for (const Case& c : cases) EXPECT_EQ(GraphicAPIVersionOf(c.type, c.version), c.expected) << c.version;
    EXPECT_EQ(GraphicAPIVersionName(Vulkan1_1), "Vulkan1_1");
}

}  // namespace
}  // namespace bingo
