/*
 * Checks how AdjustPlaytime counts seconds of active play and when it reports them. Each step
 * advances the clock by one second, with or without a simulated press, and the reports are read
 * back from the calls recorded by the simulated SDK.
 */
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sdk/AdjustPlaytime.h"
#include "tests/sdk/SdkFixture.h"

namespace bingo {
namespace {

using Sdk = android::SimulatedVessaSdk;

// One frame per second of the test clock.
class AdjustPlaytimeTest : public testing::SdkFixture {
protected:
    AdjustPlaytimeTest() : playtime_(Engine().CreateObject("Launcher").AddComponent<AdjustPlaytime>()) {}

    void Press() { Engine().GetInput().PressPointer({10.0F, 10.0F}); }
    // Runs `seconds` frames, pressing at the start of each frame whose number is a multiple of `every`.
    void Play(int seconds, int every) {
        for (int i = 0; i < seconds; ++i) {
            // frame_ carries on between calls, so the rhythm does too: after Play(300, 10) the
            // next frame is number 300 and gets a press. An `every` of 0 means no presses, and
            // testing it first avoids a division by zero.
            if (every > 0 && frame_ % every == 0) Press();
            Step(1.0);
            ++frame_;
        }
    }
    // Filters all calls since the start of the test, so the number of reports only grows.
    std::vector<Sdk::Call> Reports() {
        std::vector<Sdk::Call> reports;
        for (const auto& call : Sdk().Calls()) {
            if (call.method == "traceData") reports.push_back(call);
        }
        return reports;
    }

    AdjustPlaytime& playtime_;
    int frame_ = 0;
};

TEST_F(AdjustPlaytimeTest, ReportsAfterMoreThan300CountedSecondsAndEvery300After) {
    Play(300, 10);
    EXPECT_FLOAT_EQ(playtime_.CountedSeconds(), 300.0F);
    EXPECT_TRUE(Reports().empty());  // 300 s is not more than 300 s
    Play(1, 10);
    ASSERT_EQ(Reports().size(), 1U);

    const Sdk::Call report = Reports()[0];
    ASSERT_EQ(report.args.size(), 3U);
    EXPECT_EQ(std::get<std::string>(report.args[0]), "pl4ytm");
    EXPECT_EQ(std::get<std::int32_t>(report.args[2]), 16);
    // ordered_json keeps the keys as they were written, which lets the test check their order; the
    // plain json type would sort them.
    const auto payload = nlohmann::ordered_json::parse(std::get<std::string>(report.args[1]));
    std::vector<std::string> keys;
    for (const auto& [key, value] : payload.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ID", "Session", "TimeStamp", "EventVersion"}));
    EXPECT_EQ(payload["ID"], "");
    EXPECT_EQ(payload["Session"], playtime_.SessionId());
    EXPECT_EQ(payload["EventVersion"], "2");
    EXPECT_TRUE(std::regex_match(payload["TimeStamp"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}[+-]\d\d:\d\d)")));

    // The first report came at second 301. Another 300 seconds, 601 in all, are not enough; second
    // 602 brings the next report.
    Play(300, 10);
    EXPECT_EQ(Reports().size(), 1U);
    Play(1, 10);
    EXPECT_EQ(Reports().size(), 2U);
    // The token is a setting of the build and stays out of the log.
    for (const auto& line : LogLines()) EXPECT_EQ(line.find("pl4ytm"), std::string::npos) << line;
}

TEST_F(AdjustPlaytimeTest, CountingStopsAfter30SecondsWithoutAPress) {
    Play(1, 1);   // the press frame counts
    Play(40, 0);  // counted until 30 s after the press, then not
    // 1 second for the press frame and 30 of the 40 that follow make 31; the last 10 do not count.
    EXPECT_FLOAT_EQ(playtime_.CountedSeconds(), 31.0F);
    Play(1, 1);
    EXPECT_FLOAT_EQ(playtime_.CountedSeconds(), 32.0F);
}

TEST_F(AdjustPlaytimeTest, PauseAndResumeNeedANewPress) {
    Play(5, 1);
    EXPECT_FLOAT_EQ(playtime_.CountedSeconds(), 5.0F);
    Engine().SendPause(true);
    Play(5, 0);
    Engine().SendPause(false);
    // Only 10 seconds have passed since the last press, well within the 30, yet none count: the
    // pause has ended the effect of that press.
    Play(5, 0);
    EXPECT_FLOAT_EQ(playtime_.CountedSeconds(), 5.0F);
    Play(1, 1);
    EXPECT_FLOAT_EQ(playtime_.CountedSeconds(), 6.0F);
}

TEST(AdjustPlaytimeGuidTest, SessionIdsAreRandomGuids) {
    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        const std::string id = AdjustPlaytime::NewGuid();
        // The fixed 4 and the [89ab] are the version and variant digits of a random GUID.
        EXPECT_TRUE(std::regex_match(
            id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 100U);
}

}  // namespace
}  // namespace bingo
