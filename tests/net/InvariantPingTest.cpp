#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "hub/IEnumeratorTool.h"
#include "net/InvariantPing.h"
#include "tests/support/EngineFixture.h"

namespace bingo {
namespace {

// Look-ups and pings that answer after a number of polls, as planned per host and address.
struct Plan {
    struct Answer {
        int pollsUntilDone;  // -1: never
        std::string value;   // the address of a look-up
    };
    std::map<std::string, Answer> lookups;
    std::map<std::string, int> pings;  // polls until the reply; -1: never
    std::vector<std::string> asked;
};

// The seams hold a reference to the plan, so it must outlive the ping. A host or address missing
// from the plan makes at() throw std::out_of_range.
InvariantPing::Seams FakeSeams(Plan& plan) {
    return InvariantPing::Seams{
        [&plan](const std::string& host) -> InvariantPing::LookupPoll {
            plan.asked.push_back("lookup " + host);
            // The counter is shared, so copies of the returned function go on counting together;
            // each new look-up starts again from zero.
            auto polls = std::make_shared<int>(0);
            const Plan::Answer answer = plan.lookups.at(host);
            return [answer, polls]() -> std::optional<std::string> {
                // The answer comes on the poll whose number equals the planned one: with 3, two
                // polls return nothing and the third returns the value. A negative number never
                // answers.
                if (answer.pollsUntilDone < 0 || ++*polls < answer.pollsUntilDone) return std::nullopt;
                return answer.value;
            };
        },
        [&plan](const std::string& address) -> InvariantPing::PingPoll {
            plan.asked.push_back("ping " + address);
            auto polls = std::make_shared<int>(0);
            const int until = plan.pings.at(address);
            return [until, polls]() -> std::optional<int> {
                if (until < 0 || ++*polls < until) return std::nullopt;
                return 12;
            };
        },
    };
}

class InvariantPingTest : public testing::EngineFixture {
protected:
    InvariantPingTest() {
        BLog::RegisterCallback([this](ELogLevel, const std::string& text) { logs_.push_back(text); });
        Engine().CreateObject("IEnumeratorTool").AddComponent<IEnumeratorTool>();
    }
    ~InvariantPingTest() override {
        BLog::ResetForTesting();  // the recorder holds this fixture
    }
    // Runs the check to its end (at most 200 frames of 0.02 s).
    std::optional<bool> Check(Plan& plan) {
        InvariantPing::Settings settings;
        settings.firstHost = "first.example";
        settings.secondHost = "second.example";
        InvariantPing ping(settings, FakeSeams(plan));
        std::optional<bool> result;
        int calls = 0;
        ping.PingUrl([&](bool reachable) {
            result = reachable;
            ++calls;
        });
        for (int i = 0; i < 200 && !result; ++i) Step(0.02);
        // Twenty further frames after the result would expose a second callback, which the count
        // below rejects. If the callback never came, the returned optional is empty.
        StepFrames(20);
        EXPECT_LE(calls, 1);
        return result;
    }

    std::vector<std::string> logs_;
};

TEST_F(InvariantPingTest, TheFirstHostsReplyIsEnoughAndTheSecondIsNeverAsked) {
    // The look-up answers on poll 2 and the ping on poll 3. The second host has no entry in the
    // plan, so asking for it would throw.
    Plan plan{{{"first.example", {2, "10.0.0.1"}}}, {{"10.0.0.1", 3}}, {}};
    EXPECT_EQ(Check(plan), true);
    EXPECT_EQ(plan.asked, (std::vector<std::string>{"lookup first.example", "ping 10.0.0.1"}));
    EXPECT_NE(std::find(logs_.begin(), logs_.end(), "connect time: 12"), logs_.end());
}

TEST_F(InvariantPingTest, NoReplyWithinTenWaitsMovesOnToTheSecondHost) {
    struct Case {
        const char* name;
        int secondPing;
        bool reachable;
    };
    // The first host's reply is planned for poll 12, beyond the ten waits, so each row moves on to
    // the second host. The same 12 makes the second host too late, whereas 1 is in time.
    for (const Case& c : {Case{"second replies", 1, true}, Case{"second silent", -1, false},
                          Case{"second too late", 12, false}}) {
        SCOPED_TRACE(c.name);
        Plan plan{{{"first.example", {1, "10.0.0.1"}}, {"second.example", {1, "10.0.0.2"}}},
                  {{"10.0.0.1", 12}, {"10.0.0.2", c.secondPing}},
                  {}};
        EXPECT_EQ(Check(plan), c.reachable);
        EXPECT_EQ(plan.asked, (std::vector<std::string>{"lookup first.example", "ping 10.0.0.1",
                                                        "lookup second.example", "ping 10.0.0.2"}));
    }
}

TEST_F(InvariantPingTest, AFailedOrSlowLookUpEndsTheCheckUnreachable) {
    for (const Plan::Answer& lookup :
         {Plan::Answer{1, ""}, Plan::Answer{-1, "10.0.0.1"}, Plan::Answer{90, "10.0.0.1"}}) {
        SCOPED_TRACE(lookup.pollsUntilDone);
        // The ping would answer on its first poll, but it must not be asked: a look-up that fails
        // or times out ends the check without trying the second host.
        Plan plan{{{"first.example", lookup}}, {{"10.0.0.1", 1}}, {}};
        EXPECT_EQ(Check(plan), false);  // 90 polls of 0.02 s outlast the 1.5 s wait
        EXPECT_EQ(plan.asked, (std::vector<std::string>{"lookup first.example"}));
    }
}

}  // namespace
}  // namespace bingo
