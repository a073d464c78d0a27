/*
 * Tests the trace queue: which entries are recorded, what they carry, and how they are handed out.
 * Entry methods format and queue text, and update passes the queued entries to a callback; Drain
 * wraps that to collect them in a vector. The Trace instance is shared, so the fixture resets it
 * before and after each test to clear what the previous one queued or configured.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "net/Trace.h"

namespace bingo {
namespace {

struct Drained {
    ETracerLevel level;
    std::string context;
    std::string file;
    int line;
};

class TraceTest : public ::testing::Test {
protected:
    TraceTest() { Trace::ResetForTesting(); }
    ~TraceTest() override { Trace::ResetForTesting(); }

    // Removes what it returns, so a second call sees only newer entries.
    static std::vector<Drained> Drain() {
        std::vector<Drained> out;
        Trace::Instance().update([&](Trace::TimePoint, ETracerLevel level, const std::string& context,
                                     const std::string& file, int line) {
            out.push_back({level, context, file, line});
        });
        return out;
    }
    // The digit is passed as an argument, so a recorded "w2" shows both which method ran and that
    // its text was formatted.
    static void OneOfEach() {
        Trace& trace = Trace::Instance();
        trace.debug("d{0}", 0);
        trace.trace("t{0}", 1);
        trace.warn("w{0}", 2);
        trace.infor("i{0}", 3);
        trace.error("e{0}", 4);
        trace.fatal("f{0}", 5);
    }
};

TEST_F(TraceTest, TheLevelIsAThresholdForEveryEntryMethod) {
    struct Case {
        ETracerLevel threshold;
        std::vector<std::string> recorded;
    };
    // The WARN row fixes the ranking: infor is still recorded at that threshold while trace is
    // not. MAX silences even fatal.
    const std::vector<Case> cases = {
        {ETracerLevel::DEBUG, {"d0", "t1", "w2", "i3", "e4", "f5"}},
        {ETracerLevel::WARN, {"w2", "i3", "e4", "f5"}},
        {ETracerLevel::FATAL, {"f5"}},
        {ETracerLevel::MAX, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.threshold));
        Trace::Instance().SetLevel(c.threshold);
        OneOfEach();
        std::vector<std::string> texts;
        for (const Drained& entry : Drain()) texts.push_back(entry.context);
        EXPECT_EQ(texts, c.recorded);
    }
}

TEST_F(TraceTest, EntriesCarryTheirLevelTheCallersFileAndLineAndTheCompositeText) {
    // Must stay directly above the warn call, whose line it predicts.
    const int line = __LINE__ + 1;
    Trace::Instance().warn("seq={0}, ok={1}, name={2}", 7, true, std::string("msg.VantorReq"));
    // Passes a ready-made argument array instead of separate values; {1}-{0} picks them in
    // reverse, giving "two-1".
    const TextFormat::Arg args[] = {std::int64_t{1}, std::string("two")};
    Trace::Instance().infor("{1}-{0}", Trace::Args(args));

    const std::vector<Drained> entries = Drain();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].level, ETracerLevel::WARN);
    EXPECT_EQ(entries[0].context, "seq=7, ok=True, name=msg.VantorReq");
    // Only the file name is kept, without its directory.
    EXPECT_EQ(entries[0].file, "TraceTest.cpp");
    EXPECT_EQ(entries[0].line, line);
    EXPECT_EQ(entries[1].level, ETracerLevel::INFOR);
    EXPECT_EQ(entries[1].context, "two-1");
    EXPECT_TRUE(Drain().empty());  // an empty queue calls back zero times
}

TEST_F(TraceTest, AFormatThatDoesNotMatchItsArgumentsThrowsAndQueuesNothing) {
    // Index 1 is out of range for a single argument; the next format lacks its closing brace.
    EXPECT_THROW(Trace::Instance().error("{1}", 1), std::invalid_argument);
    EXPECT_THROW(Trace::Instance().error("{0", 1), std::invalid_argument);
    EXPECT_EQ(Trace::Instance().QueuedCount(), 0U);
    // Below the threshold nothing is formatted, so nothing can fail.
    Trace::Instance().SetLevel(ETracerLevel::ERROR);
    EXPECT_NO_THROW(Trace::Instance().debug("{1}", 1));
}

TEST_F(TraceTest, TheQueueKeepsTheNewestEntriesAndCountsTheDropped) {
    const std::size_t extra = 10;
    // Ten entries over the limit push out the oldest, numbers 0 to 9, so the front is "10" and the
    // back is kMaxQueued + 9.
    for (std::size_t i = 0; i < Trace::kMaxQueued + extra; ++i) Trace::Instance().debug("{0}", i);
    EXPECT_EQ(Trace::Instance().QueuedCount(), Trace::kMaxQueued);
    EXPECT_EQ(Trace::Instance().DroppedCount(), extra);
    const std::vector<Drained> entries = Drain();
    ASSERT_EQ(entries.size(), Trace::kMaxQueued);
    EXPECT_EQ(entries.front().context, std::to_string(extra));
    EXPECT_EQ(entries.back().context, std::to_string(Trace::kMaxQueued + extra - 1));
}

TEST_F(TraceTest, AThrowingCallbackLeavesTheUndeliveredEntriesAtTheFront) {
    for (const char* text : {"a", "b", "c"}) Trace::Instance().debug("{0}", text);
    std::vector<std::string> seen;
    // "a" is delivered and queues "late"; "b" is seen and then throws. "b" counts as delivered and
    // does not come back, so the next drain yields "c" and then "late".
    EXPECT_THROW(Trace::Instance().update([&](Trace::TimePoint, ETracerLevel, const std::string& context,
                                              const std::string&, int) {
        seen.push_back(context);
        // Queued while draining: waits behind what was not delivered.
        if (context == "a") Trace::Instance().debug("{0}", "late");
        if (context == "b") throw std::runtime_error("sink failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));

    std::vector<std::string> rest;
    for (const Drained& entry : Drain()) rest.push_back(entry.context);
    EXPECT_EQ(rest, (std::vector<std::string>{"c", "late"}));
}

TEST_F(TraceTest, EntriesFromTwoThreadsAllArriveEachThreadInItsOwnOrder) {
    // The final counts hold only while both writers' 1000 entries fit within kMaxQueued, since
    // older ones would be dropped.
    constexpr int kEach = 500;
    auto writer = [](const char* who) {
        for (int i = 0; i < kEach; ++i) Trace::Instance().trace("{0}{1}", who, i);
    };
    std::thread first(writer, "a");
    std::thread second(writer, "b");
    // Both writers finish before the drain, so one pass sees everything.
    first.join();
    second.join();
    int nextA = 0;
    int nextB = 0;
    for (const Drained& entry : Drain()) {
        // Each writer has its own counter, so the two may interleave freely, but a lost, repeated
        // or reordered entry breaks the comparison below.
        int& next = entry.context[0] == 'a' ? nextA : nextB;
        EXPECT_EQ(entry.context.substr(1), std::to_string(next));
        ++next;
    }
    EXPECT_EQ(nextA, kEach);
    EXPECT_EQ(nextB, kEach);
}

}  // namespace
}  // namespace bingo
