/*
 * Resolves host names and pings addresses, waiting with a time limit for each answer. Both objects
 * are started first and asked afterwards, through Wait, IsDone and the result.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "platform/engine/HostLookup.h"
#include "platform/engine/Ping.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(HostLookupTest, NumericAddressesAnswerAtOnceAndNamesOnTheirThread) {
    struct Case {
        const char* host;
        bool found;
    };
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"::1", true}, Case{"", false},
                          Case{"localhost", true}, Case{"no-such-host.invalid", false}}) {
        SCOPED_TRACE(c.host);
        const auto lookup = HostLookup::Start(c.host);
        // A failed lookup is finished too: Wait succeeds and only the empty address tells that
        // nothing was found.
        ASSERT_TRUE(lookup->Wait(10s));
        EXPECT_TRUE(lookup->IsDone());
        EXPECT_EQ(!lookup->FirstAddress().empty(), c.found);
    }
    EXPECT_EQ(HostLookup::Start("127.0.0.1")->FirstAddress(), "127.0.0.1");
}

TEST(PingTest, TheLoopbackAddressReplies) {
    Ping ping("127.0.0.1");
    // Some systems do not let a process send ICMP, so the test is skipped there.
    if (!ping.Error().empty()) GTEST_SKIP() << "no ICMP here: " << ping.Error();
    ASSERT_TRUE(ping.Wait(5s));
    EXPECT_TRUE(ping.IsDone());
    EXPECT_GE(ping.Time(), 0);
}

TEST(PingTest, SomethingThatIsNoAddressIsNeverDone) {
    Ping ping("not an address");
    EXPECT_FALSE(ping.Error().empty());
    EXPECT_FALSE(ping.IsDone());
    EXPECT_FALSE(ping.Wait(10ms));
    // -1 stands for no reply, since a measured time may be 0.
    EXPECT_EQ(ping.Time(), -1);
}

}  // namespace
}  // namespace engine
