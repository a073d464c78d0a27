/*
 * Pins the protobuf schema and its encoding, so that a change visible to a peer fails a test. The
 * first tests compare descriptors and the generated registry with names written out by hand.
 * SamplePacket and kSamplePacketBytes then describe one packet twice, as an object and as bytes,
 * and are checked against each other in both directions. The remaining tests cover default values,
 * enum numbers outside the table, unknown fields and the JSON text. No test changes shared state,
 * so they can run in any order.
 */
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "net/CmdsReflection.h"
#include "net/CommonReflection.h"
#include "net/PacketReflection.h"
#include "net/VantorReflection.h"

namespace bingo {
namespace {

using namespace std::string_literals;
using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;
using google::protobuf::MessageFactory;
using google::protobuf::util::MessageDifferencer;

// Walks the top-level messages in declaration order, which makes the comparison sensitive to
// reordering as well as to renaming. Nested message types are not part of this count.
std::vector<std::string> MessageNames(const FileDescriptor* file) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(file->message_type_count()));
    for (int i = 0; i < file->message_type_count(); ++i) names.push_back(file->message_type(i)->full_name());
    return names;
}

TEST(WireSchemaTest, EachFileHoldsItsMessagesInOrderUnderTheirFullNames) {
    struct Case {
        const FileDescriptor* file;
        std::string name;
        std::string package;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {PacketReflection::Descriptor(),
         "netutils/packet.proto",
         "netutils",
         {"netutils.RawPacket", "netutils.RawAny"}},
        {CommonReflection::Descriptor(),
         "netutils/common.proto",
         "netutils",
         {"netutils.NormalAck", "netutils.Ping", "netutils.PingAck", "netutils.ErrorResponse"}},
        {CmdsReflection::Descriptor(),
         "netutils/cmds.proto",
         "netutils",
         {"netutils.CmdPing", "netutils.CmdPingAck", "netutils.CmdCheckup"}},
        {VantorReflection::Descriptor(), "msg/vantor.proto", "msg", {"msg.VantorReq", "msg.VantorResp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.file->name(), c.name);
        EXPECT_EQ(c.file->package(), c.package);
        EXPECT_EQ(c.file->syntax(), FileDescriptor::SYNTAX_PROTO3);
        // No schema file may import another.
        EXPECT_EQ(c.file->dependency_count(), 0);
        EXPECT_EQ(MessageNames(c.file), c.messages);
    }
    const FileDescriptor* common = CommonReflection::Descriptor();
    // ASSERT rather than EXPECT, because the two lookups below index into the enum list and need
    // both entries to exist.
    ASSERT_EQ(common->enum_type_count(), 2);
    EXPECT_EQ(common->enum_type(0)->full_name(), "netutils.ErrorCode");
    EXPECT_EQ(common->enum_type(1)->full_name(), "netutils.MetadataKey");
}

// A registry that looks types up by full name must find every one of them, with a prototype to parse into.
TEST(WireSchemaTest, EveryMessageTypeIsRegisteredByItsFullName) {
    for (const char* name :
         {"netutils.RawPacket", "netutils.RawAny", "netutils.NormalAck", "netutils.Ping", "netutils.PingAck",
          "netutils.ErrorResponse", "netutils.CmdPing", "netutils.CmdPingAck", "netutils.CmdCheckup",
          "msg.VantorReq", "msg.VantorResp"}) {
        SCOPED_TRACE(name);
        // The generated pool knows a type only if its generated code is linked in and registered,
        // so a null here means that a schema is absent from the binary or carries another name.
        const auto* descriptor = DescriptorPool::generated_pool()->FindMessageTypeByName(name);
        ASSERT_NE(descriptor, nullptr);
        // The factory owns the prototype; it must not be deleted.
        const google::protobuf::Message* prototype =
            MessageFactory::generated_factory()->GetPrototype(descriptor);
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(prototype->GetDescriptor()->full_name(), name);
    }
}

netutils::RawPacket SamplePacket() {
    netutils::RawPacket packet;
    packet.set_version(1);
    packet.set_sequenceid(7);
    // Four separate elements of a repeated field, with keys and values alternating, not a map.
    for (const char* text : {"AppVersion", "1.2.3", "Channel", "kp-online"}) packet.add_metadata(text);
    msg::VantorReq request;
    request.set_playerid("7");
    netutils::RawAny* first = packet.add_rawany();
    // The uri is the payload type's full name, and raw holds the payload already serialised. A
    // reader therefore picks the type by uri before it can parse raw.
    first->set_uri(msg::VantorReq::descriptor()->full_name());
    first->set_raw(request.SerializeAsString());
    first->set_passthrough("t-1");
    netutils::Ping ping;
    // 300 needs two varint bytes: the low seven bits, 0x2c, with the continuation bit give 0xac,
    // and the remaining 2 gives 0x02.
    ping.set_timestamp(300);
    // This one leaves passThrough unset, so the expected bytes also show that an empty string is
    // not written.
    netutils::RawAny* second = packet.add_rawany();
    second->set_uri(netutils::Ping::descriptor()->full_name());
    second->set_raw(ping.SerializeAsString());
    return packet;
}

// The standard proto3 encoding, byte for byte: the peers are not ours.
const std::string kSamplePacketBytes =
    "\x08\x01"  // Version 1
    "\x10\x07"  // SequenceID 7
    "\x9a\x01\x0a"s
    "AppVersion"  // metadata (19), one record per element
    "\x9a\x01\x05"s
    "1.2.3"
    "\x9a\x01\x07"s
    "Channel"
    "\x9a\x01\x09"s
    "kp-online"
    "\xa2\x01\x19"s  // rawAny (20), 25 bytes
    "\x0a\x0d"s
    "msg.VantorReq"  //   uri
    "\x12\x03\x0a\x01"s
    "7"  //   raw: VantorReq{PlayerID "7"}
    "\x1a\x03"s
    "t-1"            //   passThrough
    "\xa2\x01\x14"s  // rawAny (20), 20 bytes
    "\x0a\x0d"s
    "netutils.Ping"           //   uri
    "\x12\x03\x08\xac\x02"s;  //   raw: Ping{timestamp 300}; no passThrough

TEST(WireSchemaTest, PacketWithMetadataAndTwoMessagesHasTheStandardEncoding) {
    const netutils::RawPacket packet = SamplePacket();
    // The record lengths can be checked by hand. The first RawAny is 2+13 for the uri, 2+3 for raw
    // and 2+3 for passThrough, 25 in all (0x19); the second lacks passThrough and comes to 20
    // (0x14). Field 20 with wire type 2 has the tag 20*8+2 = 162, written as 0xa2 0x01.
    EXPECT_EQ(packet.SerializeAsString(), kSamplePacketBytes);
    EXPECT_EQ(packet.ByteSizeLong(), kSamplePacketBytes.size());

    netutils::RawPacket parsed;
    ASSERT_TRUE(parsed.ParseFromString(kSamplePacketBytes));
    EXPECT_TRUE(MessageDifferencer::Equals(parsed, packet));
    // Guards the access to element 1 below.
    ASSERT_EQ(parsed.rawany_size(), 2);
    netutils::Ping ping;
    ASSERT_TRUE(ping.ParseFromString(parsed.rawany(1).raw()));
    EXPECT_EQ(ping.timestamp(), 300);
}

TEST(WireSchemaTest, MessagesAtTheirDefaultsAreEmptyOnTheWire) {
    // Proto3 does not write a scalar field that has its default value, so an untouched message
    // takes no bytes, and parsing no bytes succeeds and gives the defaults back.
    EXPECT_EQ(netutils::RawPacket().SerializeAsString(), "");
    EXPECT_EQ(netutils::NormalAck().SerializeAsString(), "");
    netutils::RawPacket parsed;
    ASSERT_TRUE(parsed.ParseFromString(""));
    EXPECT_EQ(parsed.rawany_size(), 0);
    EXPECT_EQ(parsed.version(), 0);

    msg::VantorReq request;  // as the shell builds it: Language is never set
    request.set_playerid("1234567");
    request.set_appversion("1.4.0");
    request.set_channel("kp-online");
    request.set_vantorid("doc-1");
    // The tags 0x0a, 0x12, 0x22 and 0x2a are fields 1, 2, 4 and 5; 0x1a, for field 3, must not
    // appear. The literals are split after each hex escape because an escape takes in all hex
    // digits that follow: "\x07" joined to "1234567" would be read as one long escape.
    EXPECT_EQ(request.SerializeAsString(),
              "\x0a\x07"s
              "1234567"
              "\x12\x05"s
              "1.4.0"
              "\x22\x09"s
              "kp-online"
              "\x2a\x05"s
              "doc-1");
}

TEST(WireSchemaTest, AnErrorCodeOutsideTheTableIsKept) {
    netutils::ErrorResponse error;
    ASSERT_TRUE(error.ParseFromString("\x08\x63"s));  // code 99
    // Proto3 enums are open: a number without a name is kept as it is, neither rejected nor turned
    // into 0, and is written out again unchanged.
    EXPECT_EQ(error.code(), 99);
    EXPECT_EQ(error.SerializeAsString(), "\x08\x63"s);
}

TEST(WireSchemaTest, UnknownFieldsSurviveParseCopyAndReserialisation) {
    // A RawAny from a peer that knows a field 7 (varint 5), written before the known fields.
    const std::string rawAnyBytes =
        "\x38\x05"s
        "\x0a\x01"s
        "u"
        "\x12\x01"s
        "r"
        "\x1a\x01"s
        "p";
    netutils::RawAny any;
    // 0x38 is 7*8+0, field 7 as a varint. RawAny does not know that field, yet parsing must
    // succeed and keep it.
    ASSERT_TRUE(any.ParseFromString(rawAnyBytes));
    EXPECT_EQ(any.uri(), "u");
    // Known fields first, then the unknown record, which counts in the size.
    const std::string rewritten =
        "\x0a\x01"s
        "u"
        "\x12\x01"s
        "r"
        "\x1a\x01"s
        "p"
        "\x38\x05"s;
    EXPECT_EQ(any.SerializeAsString(), rewritten);
    EXPECT_EQ(any.ByteSizeLong(), rewritten.size());

    // Copying and merging take separate paths through the generated code, and each must carry the
    // unknown record along.
    const netutils::RawAny copy = any;
    EXPECT_EQ(copy.SerializeAsString(), rewritten);
    netutils::RawAny merged;
    merged.MergeFrom(any);
    EXPECT_EQ(merged.SerializeAsString(), rewritten);

    // Nested: a packet that carries that RawAny and an unknown field of its own passes through intact.
    const std::string packetBytes = "\x90\x03\x2a"s + "\xa2\x01"s + char(rawAnyBytes.size()) + rawAnyBytes;
    netutils::RawPacket packet;
    ASSERT_TRUE(packet.ParseFromString(packetBytes));
    // Reordering happens at both levels: inside the RawAny and in the packet, whose unknown field
    // 50 (0x90 0x03 is 400 = 50*8, value 42) moves behind rawAny. The length fits one char because
    // the RawAny is 11 bytes, below the 128 at which a varint needs a second byte.
    EXPECT_EQ(packet.SerializeAsString(), "\xa2\x01"s + char(rewritten.size()) + rewritten + "\x90\x03\x2a"s);
}

TEST(WireSchemaTest, MessagesThatDifferOnlyInUnknownFieldsAreNotEqual) {
    netutils::RawAny plain;
    ASSERT_TRUE(
        plain.ParseFromString("\x0a\x01"s
                              "u"));
    netutils::RawAny withUnknown;
    ASSERT_TRUE(
        withUnknown.ParseFromString("\x0a\x01"s
                                    "u"
                                    "\x38\x05"s));
    // The known fields agree, so the unknown record alone makes the difference.
    EXPECT_FALSE(MessageDifferencer::Equals(plain, withUnknown));
    netutils::RawAny same;
    ASSERT_TRUE(
        same.ParseFromString("\x0a\x01"s
                             "u"
                             "\x38\x05"s));
    // The counterpart: equal unknown records do compare equal, so the result above is not caused
    // by their mere presence.
    EXPECT_TRUE(MessageDifferencer::Equals(same, withUnknown));
}

TEST(WireSchemaTest, TheJsonTextForLogsLeavesDefaultsOutAndWritesBytesInBase64) {
    netutils::RawAny any;
    any.set_uri("msg.VantorResp");
    any.set_raw(
        "\x0a\x01"s
        "x");
    std::string json;
    ASSERT_TRUE(google::protobuf::util::MessageToJsonString(any, &json).ok());
    // The bytes 0a 01 78 become "CgF4". The unset passThrough does not appear at all.
    EXPECT_EQ(json, R"({"uri":"msg.VantorResp","raw":"CgF4"})");
}

}  // namespace
}  // namespace bingo
