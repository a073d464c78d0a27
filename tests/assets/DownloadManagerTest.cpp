#include <gtest/gtest.h>

#include "hub/IntEventSystem.h"
#include "platform/packages/AssetPackageSystem.h"
#include "tests/assets/PackageManagerFixture.h"

namespace bingo {
namespace {

using testing::PackageManagerFixture;

class DownloadManagerTest : public PackageManagerFixture {
protected:
    void SetUp() override {
        // The contents add up to 5000 + 20000 + 70000 = 95000 bytes; the packed files are a little
        // larger, hence the "greater than" check on the total.
        Pack("ConfPkg", "1", {{"conf", {"conf"}, {{"conf/table", std::string(5000, 'c')}}}});
        Pack("ResPkg", "1",
             {{"login", {"login"}, {{"ui/login", std::string(20000, 'l')}}},
              {"code", {"code"}, {{"hotCode/Game", std::string(70000, 'g')}}}});
        InitPackagesSucceeded();
    }
    // Events carry payloads of several kinds, so those that are not a float are passed over.
    std::vector<float> Fractions() const {
        std::vector<float> fractions;
        for (const auto& payload : payloads) {
            if (const float* fraction = EventPayloadAs<float>(payload)) fractions.push_back(*fraction);
        }
        return fractions;
    }
    DownloadManager download;
};

TEST_F(DownloadManagerTest, TheFirstDownloadReportsItsShareThenItsEnd) {
    ASSERT_TRUE(download.NeedDownload({"login", "conf", "code"}));
    download.AddTask({"login", "conf", "code"});
    // Starting at -1 proves that Progress writes both values, even at zero.
    std::int64_t current = -1;
    std::int64_t total = -1;
    EXPECT_EQ(download.Progress(current, total), 0.0F);
    EXPECT_EQ(current, 0);
    EXPECT_GT(total, 95000);
    StepUntil([&] { return !events.empty() && events.back() == Event::DownloadOver; });
    EXPECT_EQ(events.back(), Event::DownloadOver);
    EXPECT_EQ(std::count(events.begin(), events.end(), Event::DownloadError), 0);
    const std::vector<float> fractions = Fractions();
    ASSERT_FALSE(fractions.empty());
    EXPECT_EQ(fractions.back(), 1.0F);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_EQ(download.Progress(current, total), 1.0F);
    EXPECT_EQ(current, total);
    EXPECT_FALSE(download.NeedDownload({"login", "conf", "code"}));

    EXPECT_TRUE(Logged("DownloadManager::OnDownloadOver"));
    EXPECT_EQ(CountLogs("DownloadManager::OnStartDownloadFile filename=code, size="), 1);
    // Every fetch the run announced was taken off the record queue again.
    EXPECT_FALSE(BLog::GetAbnormalDownload());
}

TEST_F(DownloadManagerTest, AFailedFileSendsTheErrorOnlyAndARetryStartsANewRun) {
    const auto list = pkg::AssetPackageSystem::GetPackage("ConfPkg").GetDownloadListByTags({"conf"});
    // Both addresses must fail, or the fallback would rescue the file.
    server.Fail(list->front().mainUrl);
    server.Fail(list->front().fallbackUrl);
    download.AddTask({"login", "conf", "code"});
    StepUntil([&] { return !events.empty() && events.back() == Event::DownloadError; });
    // One more frame, so that an end event sent after the error would be seen.
    Step();
    EXPECT_EQ(std::count(events.begin(), events.end(), Event::DownloadOver), 0);
    EXPECT_TRUE(Logged("DownloadManager::OnDownloadError erro=" + list->front().fallbackUrl +
                       ": HTTP 503, filename=conf"));
    // One first attempt and three retries make 4 requests.
    EXPECT_EQ(server.CountRequests(list->front().fileName), 4) << "3 retries";

    // Lifts the failure of the main address alone, which is enough for the retry to succeed.
    server.Fail(list->front().mainUrl, 0);
    events.clear();
    download.AddTask({"login", "conf", "code"});
    StepUntil([&] { return !events.empty() && events.back() == Event::DownloadOver; });
    EXPECT_FALSE(download.NeedDownload({"login", "conf", "code"}));
}

TEST_F(DownloadManagerTest, ProgressEventsComeOncePerTenthOfAPercent) {
    download.AddTask({"login", "conf", "code"});  // not stepped: only the calls below report
    std::int64_t current = 0;
    std::int64_t total = 0;
    download.Progress(current, total);
    const std::int64_t step = total / 4000;  // a quarter of 0.1 %
    for (int i = 1; i <= 3; ++i) download.OnDownloadProgress(3, 0, total, step * i);
    EXPECT_TRUE(Fractions().empty());
    // Three quarters of a step stay silent. The 4 extra bytes make up for the rounding down in
    // total / 4000, so this call surely passes 0.1 %.
    download.OnDownloadProgress(3, 0, total, step * 4 + 4);
    ASSERT_EQ(Fractions().size(), 1U);
    EXPECT_FLOAT_EQ(Fractions().front(), static_cast<float>(step * 4 + 4) / static_cast<float>(total))
        << "the overall share, not the step";
    download.OnDownloadProgress(3, 1, total, total);
    EXPECT_EQ(Fractions().back(), 1.0F);
}

TEST_F(DownloadManagerTest, NothingToFetchEndsWithoutAShare) {
    // No file carries this tag, so the run ends at once and without an error.
    download.AddTask({"none"});
    StepUntil([&] { return !events.empty(); });
    EXPECT_EQ(events, std::vector<Event>{Event::DownloadOver});
    download.OnDownloadProgress(0, 0, 0, 0);
    EXPECT_EQ(events.size(), 1U) << "no fraction of zero bytes";
    EXPECT_EQ(download.Progress(), 0.0F);
}

TEST_F(DownloadManagerTest, WithoutAJobProgressIsNothingAndLateCallbacksAreIgnored) {
    std::int64_t current = -1;
    std::int64_t total = -1;
    EXPECT_EQ(download.Progress(current, total), 0.0F);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(total, 0);
    download.OnDownloadProgress(3, 1, 100, 100);
    EXPECT_TRUE(events.empty());

    download.AddTask({"code"});
    // One frame gets the job under way before Shutdown drops it.
    Step();
    download.Shutdown();
    EXPECT_FALSE(download.HasJob());
    StepFrames(5);
    EXPECT_TRUE(events.empty()) << "the dropped job reports nothing";
    EXPECT_EQ(download.Progress(), 0.0F);
}

TEST(DownloadManagerRoundingTest, ThreePlacesHalfToEven) {
    // 0.0625 and 0.1875 are exact in binary, so they are true ties: 62.5 goes down to the even 62,
    // and 187.5 up to the even 188.
    const std::vector<std::pair<float, float>> cases = {
        {0.0F, 0.0F},       {1.0F, 1.0F},    {0.0625F, 0.062F}, {0.1875F, 0.188F},
        {0.12345F, 0.123F}, {0.9999F, 1.0F}, {0.5F, 0.5F},
    };
    for (const auto& [fraction, rounded] : cases)
        EXPECT_EQ(DownloadManager::RoundProgress(fraction), rounded) << fraction;
}

}  // namespace
}  // namespace bingo
