#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "net/CmdsReflection.h"
#include "net/CommonReflection.h"
#include "net/NexwireUtil.h"
#include "net/PacketReflection.h"
#include "net/Trace.h"
#include "net/VantorReflection.h"
#include "schema/sample.pb.h"

namespace bingo {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;

class NexwireUtilTest : public ::testing::Test {
protected:
    // Asks for the instance on every call, so a test may reset it midway and go on with the
    // current one.
    static NexwireUtil& Util() { return NexwireUtil::Instance(); }
};

// Every field set by reflection (two elements in a repeated one, nested messages one level deep).
void Fill(Message& message, int depth = 0) {
    const Descriptor* type = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* field = type->field(i);
        // Two elements let a round trip show lost or reordered entries where the values differ.
        const int copies = field->is_repeated() ? 2 : 1;
        for (int n = 0; n < copies; ++n) {
            switch (field->cpp_type()) {
                case FieldDescriptor::CPPTYPE_INT32:
                    field->is_repeated() ? reflection->AddInt32(&message, field, -7 - n)
                                         : reflection->SetInt32(&message, field, -7);
                    break;
                case FieldDescriptor::CPPTYPE_INT64:
                    // The value does not fit in 32 bits, so a field cut down on the way would no
                    // longer compare equal.
                    field->is_repeated() ? reflection->AddInt64(&message, field, 1LL << 40)
                                         : reflection->SetInt64(&message, field, 1LL << 40);
                    break;
                case FieldDescriptor::CPPTYPE_BOOL:
                    field->is_repeated() ? reflection->AddBool(&message, field, true)
                                         : reflection->SetBool(&message, field, true);
                    break;
                case FieldDescriptor::CPPTYPE_STRING: {
                    // The length is given because the text starts with a zero byte, where a plain
                    // literal would end. The two bytes after it are one valid UTF-8 character, as
                    // string fields require. The index keeps repeated elements apart.
                    const std::string text = field->name() + std::string("\0\xc3\xa9", 3) + std::to_string(n);
                    field->is_repeated() ? reflection->AddString(&message, field, text)
                                         : reflection->SetString(&message, field, text);
                    break;
                }
                case FieldDescriptor::CPPTYPE_MESSAGE:
                    // Stops after one level, so a type that contains itself cannot recurse without
                    // end; message fields further down stay unset.
                    if (depth < 1) {
                        Fill(field->is_repeated() ? *reflection->AddMessage(&message, field)
                                                  : *reflection->MutableMessage(&message, field),
                             depth + 1);
                    }
                    break;
                default:
                    // `FAIL` returns from the function, which therefore has to be void. A schema
                    // that gains a new kind of field ends up here instead of being tested with
                    // that field unset.
                    FAIL() << "a field type the schema does not use: " << field->full_name();
            }
        }
    }
}

TEST_F(NexwireUtilTest, EveryMessageOfTheWireSchemaRoundTripsThroughTheHelper) {
    Util().Init();
    int types = 0;
    for (const auto* file : {PacketReflection::Descriptor(), CommonReflection::Descriptor(),
                             CmdsReflection::Descriptor(), VantorReflection::Descriptor()}) {
        for (int i = 0; i < file->message_type_count(); ++i, ++types) {
            const std::string name = file->message_type(i)->full_name();
            SCOPED_TRACE(name);
            const Message* parser = Util().GetParser(name);
            ASSERT_NE(parser, nullptr);
            // `New` hands over an object that the caller owns, hence the smart pointer; the parser
            // itself is only borrowed.
            std::unique_ptr<Message> original(parser->New());
            Fill(*original);

            const RawProto wrapped = Util().GetRawPorto(*original);
            EXPECT_EQ(wrapped.MsgUri, name);
            EXPECT_EQ(wrapped.MsgRaw, original->SerializeAsString());
            EXPECT_EQ(wrapped.ProtoLog().rfind("name:" + name + ", body:{", 0), 0U);

            // Looks the type up by the wrapped name, as a receiver would, so a wrong name fails
            // here even if the bytes are right.
            std::unique_ptr<Message> back(Util().GetParser(wrapped.MsgUri)->New());
            ASSERT_TRUE(back->ParseFromString(wrapped.MsgRaw));
            EXPECT_TRUE(MessageDifferencer::Equals(*back, *original));
        }
    }
    // Guards against a loop that visits fewer types than it should. Only top-level messages are
    // counted, so adding one to these files means raising the number.
    EXPECT_EQ(types, 11);
}

TEST_F(NexwireUtilTest, CountersStartAtOneAndSkipOneWhenTheyWrap) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(Util().GetSequenceId(), 1);
    EXPECT_EQ(Util().GetSequenceId(), 2);
    Util().ResetSequenceId();
    EXPECT_EQ(Util().GetSequenceId(), 1);
    EXPECT_EQ(Util().NextRequestId(), 1);  // a counter of its own

    // The counters hold the number given last, so the next one is the maximum itself. After that
    // comes 2: neither zero, nor a negative number, nor the 1 that marks a fresh start.
    Util().SetCountersForTesting(kMax - 1, kMax - 1);
    EXPECT_EQ(Util().GetSequenceId(), kMax);
    EXPECT_EQ(Util().GetSequenceId(), 2);
    EXPECT_EQ(Util().NextRequestId(), kMax);
    EXPECT_EQ(Util().NextRequestId(), 2);
}

TEST_F(NexwireUtilTest, TokensAreTheTimeSince1970AndTheNextCorrelationNumber) {
    using namespace std::chrono;
    const auto day = sys_days{year{2026} / December / 18};
    struct Case {
        NexwireUtil::Clock::duration sinceMidnight;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {hours{9} + minutes{40} + microseconds{123456}, "20805.09:40:00.1234560_17"},
        {hours{9} + minutes{40}, "20805.09:40:00_17"},
        {nanoseconds{99}, "20805.00:00:00_17"},  // below 100 ns: no fraction
        {hours{23} + minutes{59} + seconds{59} + nanoseconds{9'999'999'00}, "20805.23:59:59.9999999_17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        NexwireUtil::ResetForTesting();
        Util().SetUtcNowForTesting([&] { return NexwireUtil::Clock::time_point(day + c.sinceMidnight); });
        Util().SetCountersForTesting(16, 0);
        EXPECT_EQ(Util().NextPassthrough(), c.expected);
    }
    // The longest token there is still fits in place.
    Util().SetUtcNowForTesting([] { return NexwireUtil::Clock::time_point::min(); });
    Util().SetCountersForTesting(std::numeric_limits<std::int32_t>::max() - 1, 0);
    EXPECT_EQ(Util().NextPassthrough(), "-106751.23:47:16.8547758_2147483647");
    Util().SetCountersForTesting(17, 0);
    Util().SetUtcNowForTesting([&] { return NexwireUtil::Clock::time_point(day); });
    // Within one clock tick the numbers still differ, consecutively.
    const std::string first = Util().NextPassthrough().ToString();
    const std::string second = Util().NextPassthrough().ToString();
    EXPECT_EQ(first.substr(0, first.find('_')), second.substr(0, second.find('_')));
    EXPECT_EQ(first.substr(first.find('_')), "_18");
    EXPECT_EQ(second.substr(second.find('_')), "_19");

    // A token given as text is held as it is, up to the capacity.
    EXPECT_EQ(PassthroughToken(std::string(PassthroughToken::kCapacity, '7')).View(),
              std::string(PassthroughToken::kCapacity, '7'));
    EXPECT_THROW(PassthroughToken(std::string(PassthroughToken::kCapacity + 1, '7')), std::length_error);
}

TEST_F(NexwireUtilTest, WithoutATestClockTokensCarryTheSystemTime) {
    using namespace std::chrono;
    const auto before = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    const std::string token = Util().NextPassthrough().ToString();
    const auto after = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    long long days = 0;
    int hh = 0, mm = 0, ss = 0;
    ASSERT_EQ(std::sscanf(token.c_str(), "%lld.%d:%d:%d", &days, &hh, &mm, &ss), 4) << token;
    const long long read = days * 86400 + hh * 3600 + mm * 60 + ss;
    // The clock read is a coarse one: a tick of a few milliseconds behind at the most.
    EXPECT_GE(read, before - 1) << token;
    EXPECT_LE(read, after) << token;
}

TEST_F(NexwireUtilTest, ParsersAreFoundByFullNameOnlyForRegisteredTypes) {
    EXPECT_EQ(Util().GetParser("msg.VantorReq"), nullptr);  // nothing before `Init`
    Util().Init();
    const Message* known = Util().GetParser("msg.VantorReq");
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->GetDescriptor(), ::msg::VantorReq::descriptor());
    for (const char* unknown :
         {"", "VantorReq", "msg.vantorreq", "msg.Nope", "sample.Outer", "sample.Outer.Inner"}) {
        EXPECT_EQ(Util().GetParser(unknown), nullptr) << unknown;
    }
    // Looked up again, and in turn with another name: the one found last is remembered, never mixed up.
    const Message* answer = Util().GetParser("msg.VantorResp");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetDescriptor(), ::msg::VantorResp::descriptor());
    EXPECT_EQ(Util().GetParser("msg.VantorReq"), known);
    EXPECT_EQ(Util().GetParser("msg.VantorReq"), known);
    EXPECT_EQ(Util().GetParser("msg.VantorResp"), answer);

    // A module's file is registered by the next `Init`, nested types included; the library's own are not.
    // (The registry is rebuilt then: what was found before must not be remembered past it.)
    Util().AddSchemaFile(::sample::Outer::descriptor()->file());
    Util().AddSchemaFile(google::protobuf::FileDescriptorProto::descriptor()->file());
    EXPECT_EQ(Util().GetParser("sample.Outer"), nullptr);
    Util().Init();
    ASSERT_NE(Util().GetParser("sample.Outer"), nullptr);
    const Message* nested = Util().GetParser("sample.Outer.Inner");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetDescriptor(), ::sample::Outer::Inner::descriptor());
    EXPECT_EQ(Util().GetParser("sample.Outer.TagsEntry"), nullptr);
    EXPECT_EQ(Util().GetParser("google.protobuf.FileDescriptorProto"), nullptr);
    EXPECT_NE(Util().GetParser("msg.VantorReq"), nullptr);
    EXPECT_THROW(Util().AddSchemaFile(nullptr), std::invalid_argument);
}

std::vector<HttpHeaderMap::Entry> Headers() { return NexwireUtil::Instance().HttpHeader().Entries(); }

TEST_F(NexwireUtilTest, TheHeaderSetHoldsTheCommonThenThePerRequestHeaders) {
    Util().Init();
    using Entries = std::vector<HttpHeaderMap::Entry>;
    // Entries come back in the order in which they were first added, and these comparisons depend
    // on it.
    EXPECT_EQ(Headers(), (Entries{{"Content-Type", "application/x-protobuf"}, {"Connection", "keep-alive"}}));

    HttpProtoRequest request =
        Util().GetHttpProtoRequest("https://lobby.example/api/auth", "abcde", web::Method::Post);
    EXPECT_EQ(request.State, ProtoHttpRequestState::None);
    EXPECT_EQ(request.SequenceId, 0);
    // A new request has no number yet; the caller fills in the number, name and send count before
    // asking for the headers that repeat them.
    request.SequenceId = 12;
    request.Uri = "msg.VantorReq";
    request.RequestCount = 1;
    const HttpHeaderMap& headers = Util().GetHttpRequestHeader(request, "tok");
    // `headers` refers to the shared set, so the next call changes what it shows. The checks
    // further down rely on that.
    EXPECT_EQ(&headers, &Util().HttpHeader());  // the shared set itself
    EXPECT_EQ(Headers(), (Entries{{"Content-Type", "application/x-protobuf"},
                                  {"Connection", "keep-alive"},
                                  {"x-vuk-user-token", "tok"},
                                  {"x-vuk-request-id", "12"},
                                  {"Content-Length", "5"},
                                  {"Debug-Uri", "msg.VantorReq"},
                                  {"Debug-RequestCount", "1"}}));

    // The next request overwrites the values in place.
    request.RequestCount = 2;
    // An empty body is announced as length 0, and the empty token below is kept as an empty value;
    // neither header is dropped. The size stays at 7, two common and five per request.
    request.SendData = "";
    Util().GetHttpRequestHeader(request, "");
    EXPECT_EQ(*headers.Get("debug-requestcount"), "2");
    EXPECT_EQ(*headers.Get("Content-Length"), "0");
    EXPECT_EQ(*headers.Get("x-vuk-user-token"), "");
    EXPECT_EQ(headers.Size(), 7U);
}

TEST_F(NexwireUtilTest, CustomHeadersMatchNamesWithoutCaseAndLastUntilTheNextInit) {
    Util().Init();
    using Entries = std::vector<HttpHeaderMap::Entry>;
    Util().SetCustomHeaderContent("", "ignored");
    // A match without case replaces the value but keeps the first spelling and the place in the
    // order.
    Util().SetCustomHeaderContent("connection", "close");
    Util().SetCustomHeaderContent("content-type", "application/octet-stream");
    Util().SetCustomHeaderContent("X-Game", "7");
    EXPECT_EQ(
        Headers(),
        (Entries{{"Content-Type", "application/octet-stream"}, {"Connection", "close"}, {"X-Game", "7"}}));
    // An empty value removes the header, and removing one that is not there does nothing. An empty
    // name, as above, is ignored.
    Util().SetCustomHeaderContent("x-game", "");
    Util().SetCustomHeaderContent("Not-There", "");
    EXPECT_EQ(Headers().size(), 2U);
    Util().SetCustomHeaderContent("X-Game", "8");
    Util().Init();
    EXPECT_EQ(Headers(), (Entries{{"Content-Type", "application/x-protobuf"}, {"Connection", "keep-alive"}}));
}

TEST_F(NexwireUtilTest, TheLogTextOfAMessageHidesCredentials) {
    ::sample::Outer outer;
    outer.set_name("visible");
    outer.set_session_id("s-123");
    outer.set_password("p@ss");
    outer.mutable_inner()->set_token("jwt.abc");
    outer.mutable_inner()->set_count(3);
    (*outer.mutable_tags())["apiKey"] = "k-9";
    (*outer.mutable_tags())["colour"] = "blue";
    const std::string log = Util().GetRawPorto(outer).ProtoLog();
    EXPECT_EQ(log.rfind("name:sample.Outer, body:", 0), 0U);
    for (const char* shown : {"visible", "\"count\":3", "blue"})
        EXPECT_NE(log.find(shown), std::string::npos) << shown;
    for (const char* hidden : {"s-123", "cEBzcw", "jwt.abc", "k-9"})
        EXPECT_EQ(log.find(hidden), std::string::npos) << hidden;

    ::msg::VantorReq request;  // an account id is no secret
    request.set_playerid("1234567");
    EXPECT_NE(Util().GetRawPorto(request).ProtoLog().find("1234567"), std::string::npos);

    RawProto byHand{"x.Unknown", "\x08\x01", PassthroughToken("t")};
    EXPECT_EQ(byHand.ProtoLog(), "name:x.Unknown, body:<2 bytes>");
    RawProto broken{"msg.VantorReq", "\xff\xff", PassthroughToken("t")};
    EXPECT_EQ(broken.ProtoLog(), "name:msg.VantorReq, body:<2 bytes that do not parse>");
}

TEST_F(NexwireUtilTest, BatchRecordsComeBackResetAndWriteTheirSendLogToTheTrace) {
    NexwireUtil::BatchRecord record = Util().GetRequestBatchRecord();
    record->SequenceID = 9;
    record->Requests["t1"] = "msg.VantorReq";
    record->SendLog.push_back("[HTTP][Send] first");
    record->SendLog.push_back("[HTTP][Send] second");
    // Hands the collected lines to the trace in order and empties the list, so a second call would
    // not write them again.
    record->TraceLog();
    EXPECT_TRUE(record->SendLog.empty());
    std::vector<std::string> lines;
    Trace::Instance().update(
        [&](Trace::TimePoint, ETracerLevel level, const std::string& text, const std::string&, int) {
            EXPECT_EQ(level, ETracerLevel::DEBUG);
            lines.push_back(text);
        });
    EXPECT_EQ(lines, (std::vector<std::string>{"[HTTP][Send] first", "[HTTP][Send] second"}));

    // Leaves the record dirty on purpose, to show that recycling or handing it out again clears
    // it.
    record->SendLog.push_back("left over");
    // Ownership moves away in the next call, so the address is kept to show that the same object
    // comes back.
    RequestBatchRecord* kept = record.get();
    Util().RecycleRequestBatch(std::move(record));
    const NexwireUtil::BatchRecord again = Util().GetRequestBatchRecord();
    EXPECT_EQ(again.get(), kept);
    EXPECT_EQ(again->SequenceID, 0);
    EXPECT_TRUE(again->Requests.empty());
    EXPECT_TRUE(again->SendLog.empty());
}

}  // namespace
}  // namespace bingo
