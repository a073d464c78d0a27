#include <atomic>
#include <deque>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/BLog.h"

namespace bingo {
namespace {

struct Line {
    ELogLevel level;
    std::string text;
    friend bool operator==(const Line&, const Line&) = default;
};

class BLogTest : public ::testing::Test {
protected:
    BLogTest() {
        BLog::ResetForTesting();
        BLog::RegisterCallback([this](ELogLevel level, const std::string& text) {
            lines_.push_back({level, text});
        });
    }
    // The sink captures this, so it has to be unregistered here, while lines_ still exists;
    // members are destroyed only after this body has run.
    ~BLogTest() override { BLog::ResetForTesting(); }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& line : lines_) texts.push_back(line.text);
        return texts;
    }
    std::vector<Line> lines_;
};

struct Point {
    int x;
    int y;
    friend std::ostream& operator<<(std::ostream& out, const Point& p) {
        return out << "(" << p.x << "," << p.y << ")";
    }
};

TEST_F(BLogTest, EachCallHandsItsLevelAndTextUnchanged) {
    BLog::Log("plain");
    BLog::LogDev("dev");
    BLog::Warning("careful");
    BLog::Error("broken");
    BLog::LogXul("x");
    BLog::LogFormat("{0} of {1}", 3, "four");
    BLog::Log(Point{1, 2});
    const Point point{3, 4};
    // A pointer is logged as the object it points to, which gives "(3,4)" and not an address.
    BLog::Log(&point);
    const std::vector<Line> expected = {
        {ELogLevel::Log, "plain"},    {ELogLevel::Log, "dev"},        {ELogLevel::Warning, "careful"},
        {ELogLevel::Error, "broken"}, {ELogLevel::Log, "XULTEST: x"}, {ELogLevel::Log, "3 of four"},
        {ELogLevel::Log, "(1,2)"},    {ELogLevel::Log, "(3,4)"},
    };
    EXPECT_EQ(lines_, expected);
    const Point* none = nullptr;
    EXPECT_THROW(BLog::Log(none), std::invalid_argument);
    const char* noText = nullptr;
    EXPECT_THROW(BLog::Log(noText), std::invalid_argument);
    // The count is unchanged, so the two null arguments were rejected before any sink was called.
    EXPECT_EQ(lines_.size(), expected.size());
}

TEST_F(BLogTest, AnExceptionCarriesItsTypeAndMessage) {
    BLog::Exception(std::runtime_error("disk full"), "x");
    ASSERT_EQ(lines_.size(), 1U);
    EXPECT_EQ(lines_[0].level, ELogLevel::Exception);
    EXPECT_EQ(lines_[0].text, "x\nEx = std::runtime_error: disk full: disk full");
    EXPECT_EQ(BLog::ExToString(std::logic_error("bad")), "Ex = std::logic_error: bad: bad");

    lines_.clear();
    BLog::Exception(std::exception_ptr(), "nothing caught");  // a missing error is still one line
    ASSERT_EQ(lines_.size(), 1U);
    EXPECT_EQ(lines_[0].text, "nothing caught\nEx = no error: no error");
}

TEST_F(BLogTest, SinksRunInRegistrationOrderAndLinesBeforeTheFirstAreLost) {
    // This also drops the fixture's own sink, so lines_ receives nothing here and only the two
    // sinks below are called. They refer to the local vector, so nothing may be logged once the
    // test body has ended.
    BLog::ResetForTesting();
    BLog::Log("lost");
    std::vector<std::string> order;
    BLog::RegisterCallback([&](ELogLevel, const std::string& text) { order.push_back("first " + text); });
    BLog::RegisterCallback([&](ELogLevel, const std::string& text) { order.push_back("second " + text); });
    BLog::Log("kept");
    EXPECT_EQ(order, (std::vector<std::string>{"first kept", "second kept"}));
}

TEST_F(BLogTest, ASinkThatLogsLeavesTheLineOfTheOtherSinksAlone) {
    BLog::ResetForTesting();
    std::vector<std::string> seen;
    BLog::RegisterCallback([&](ELogLevel, const std::string& text) {
        seen.push_back("first " + text);
        if (text == "outer") BLog::Log("inner");
    });
    BLog::RegisterCallback([&](ELogLevel, const std::string& text) { seen.push_back("second " + text); });
    BLog::Log("outer");
    BLog::Log(std::string(10000, 'x'));  // longer than the reused buffer keeps
    BLog::Log("after");
    // "outer" makes four entries, as it and "inner" each reach two sinks; the long line and
    // "after" add two each.
    ASSERT_EQ(seen.size(), 8U);
    // "inner" is logged from within the first sink, so both sinks get it before the second one
    // gets "outer". The second sink must still see "outer", although another line was formatted in
    // between.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4),
              (std::vector<std::string>{"first outer", "first inner", "second inner", "second outer"}));
    EXPECT_EQ(seen[5], "second " + std::string(10000, 'x'));
    EXPECT_EQ(seen[7], "second after");
}

TEST_F(BLogTest, ThreadsLogWhileSinksAreRegistered) {
    BLog::ResetForTesting();  // only thread-safe sinks here
    std::atomic<int> delivered{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> loggers;
    loggers.reserve(4);
    for (int t = 0; t < 4; ++t) {
        loggers.emplace_back([&] {
            while (!stop) BLog::Warning("from a thread");
        });
    }
    for (int i = 0; i < 200; ++i) {
        BLog::RegisterCallback([&](ELogLevel, const std::string&) { ++delivered; });
    }
    stop = true;
    for (auto& logger : loggers) logger.join();
    delivered = 0;
    BLog::Log("one");
    EXPECT_EQ(delivered.load(), 200);
}

TEST_F(BLogTest, RemovingADownloadRotatesTheQueue) {
    struct Case {
        const char* name;
        std::vector<std::string> queue;
        std::string remove;
        std::vector<std::string> left;
        std::vector<std::string> extraLines;
    };
    // Records that do not match move from the head to the tail until the wanted one is found.
    // Removing "B" from A, B, C moves A behind C and drops B, leaving C, A. Removing "C" moves two
    // records, and the extra line appears only from that second move on. With "Z" and two records,
    // a full round restores the order and both lines are logged.
    const std::vector<Case> cases = {
        {"head", {"A", "B", "C"}, "A", {"B", "C"}, {}},
        {"second is still silent", {"A", "B", "C"}, "B", {"C", "A"}, {}},
        {"third is not at head", {"A", "B", "C"}, "C", {"A", "B"}, {"To Remove Info Not At Head: C"}},
        {"missing",
         {"A", "B"},
         "Z",
         {"A", "B"},
         {"To Remove Info Not At Head: Z", "To Remove Info Not Find In Queue Z "}},
        {"missing from one", {"A"}, "Z", {"A"}, {}},
        {"empty queue", {}, "A", {}, {}},
        {"first of equals", {"A", "B", "A"}, "A", {"B", "A"}, {}},
    };
    for (const Case& c : cases) {
        // Taking the records empties the shared queue, so each case starts from nothing.
        BLog::GetAbnormalDownload();
        for (const auto& info : c.queue) BLog::RecordAllDownloadsInfo(info, "path/" + info);
        // Drops whatever was logged while the queue was filled, so that only lines from the
        // removal are compared.
        lines_.clear();
        BLog::RemoveNormalDownload(c.remove);
        std::vector<std::string> texts = Texts();
        ASSERT_FALSE(texts.empty()) << c.name;
        texts.erase(texts.begin());  // the operation's own line
        EXPECT_EQ(texts, c.extraLines) << c.name;

        std::vector<std::string> left;
        // An empty queue gives no value at all, and then left stays empty, as the cases that
        // expect nothing require.
        if (const auto records = BLog::GetAbnormalDownload()) {
            for (const auto& [info, path] : *records) {
                left.push_back(info);
                EXPECT_EQ(path, "path/" + info) << c.name;
            }
        }
        EXPECT_EQ(left, c.left) << c.name;
    }
}

TEST_F(BLogTest, AbnormalDownloadsAreNoneWhenEmptyAndAreTakenOnce) {
    EXPECT_FALSE(BLog::GetAbnormalDownload().has_value());
    // An empty path still makes a record; only a queue without records counts as none.
    BLog::RecordAllDownloadsInfo("bundle", "");
    const auto records = BLog::GetAbnormalDownload();
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->size(), 1U);
    EXPECT_FALSE(BLog::GetAbnormalDownload().has_value());
}

}  // namespace
}  // namespace bingo
