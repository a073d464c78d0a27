/*
 * Tests the loop helpers of For and the folds of Fold, mainly for when they read their source.
 * ForCall goes by index and looks at the count again before each step, so it sees items added by
 * its own callback. IteratorCall and Reverse return lazy sequences that do their work when walked
 * and start over on each new walk; Collect is the helper that walks one to its end. Several tests
 * therefore change the source between or during walks and compare what each walk saw.
 */
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/functional/Fold.h"
#include "core/functional/For.h"

namespace tessaro::core::functional {
namespace {

template <class Range>
auto Collect(const Range& range) {
    // The element type is taken from what the iterator yields, without const or reference, so the
    // vector owns copies and also works for sequences that yield temporaries.
    std::vector<std::remove_cvref_t<decltype(*range.begin())>> items;
    for (const auto& item : range) items.push_back(item);
    return items;
}

TEST(ForTest, ForCallReadsTheCountBeforeEveryStep) {
    std::vector<int> list = {1, 2};
    std::vector<std::string> calls;
    For::ForCall(list, [&](int item, std::int32_t index) {
        calls.push_back(std::to_string(index) + ":" + std::to_string(item));
        // Added during the first step, so it is visited only if the count is not fixed at the
        // start.
        if (index == 0) list.push_back(3);
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"0:1", "1:2", "2:3"}));
}

TEST(ForTest, ForCallsItemStaysValidWhenTheCallbackGrowsTheList) {
    std::vector<std::string> list = {"first"};
    std::vector<std::string> seen;
    For::ForCall(list, [&](const std::string& item, std::int32_t index) {
        if (index == 0) {
            // A plain reference into the vector would dangle after this growth, so reading `item`
            // below relies on ForCall keeping the item alive by itself. 1 + 100 items are then
            // seen.
            for (int i = 0; i < 100; ++i) list.push_back("more");  // moves the list's storage
        }
        seen.push_back(item);
    });
    EXPECT_EQ(seen.front(), "first");
    EXPECT_EQ(seen.size(), 101U);
}

TEST(ForTest, ForeachCallPassesTheExtraArgumentsAfterTheItem) {
    const std::list<int> items = {1, 2, 3};
    std::vector<int> seen;
    For::ForeachCall(items, [&](int item) { seen.push_back(item); });
    For::ForeachCall(
        items, [&](int item, int a, int b) { seen.push_back(item * a + b); }, 10, 1);
    For::ForeachCall(
        items, [&](int item, int a, int b, int c) { seen.push_back(item + a + b + c); }, 1, 1, 1);
    // With the extra arguments 10 and 1, item 2 gives 2 * 10 + 1 = 21; with 1, 1, 1 it gives 2 + 3
    // = 5.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 11, 21, 31, 4, 5, 6}));
}

TEST(ForTest, ForeachCallStopsAtAFailingCall) {
    const std::vector<int> items = {1, 2, 3};
    int calls = 0;
    EXPECT_THROW(For::ForeachCall(items,
                                  [&](int item) {
                                      // Counted before the throw, so the failing call is included:
                                      // 2 calls, and item 3 is never reached.
                                      ++calls;
                                      if (item == 2) throw std::runtime_error("stop");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(calls, 2);
}

TEST(ForTest, IteratorCallIsLazyAndRunsAnewOnEveryWalk) {
    std::vector<int> source = {1, 2, 3};
    int calls = 0;
    const auto doubled = For::IteratorCall(source, [&](int item) {
        ++calls;
        return item * 2;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Collect(doubled), (std::vector<int>{2, 4, 6}));
    source.push_back(4);
    EXPECT_EQ(Collect(doubled), (std::vector<int>{2, 4, 6, 8}));
    // 3 calls for the first walk and 4 for the second; results are not remembered between walks.
    EXPECT_EQ(calls, 7);

    // Stopping early runs no further calls.
    calls = 0;
    // Reaching the value 4 takes the calls for items 1 and 2. A third call would mean that the
    // sequence computes ahead.
    for (int item : doubled) {
        if (item == 4) break;
    }
    EXPECT_EQ(calls, 2);
}

TEST(ForTest, IteratorCallKeepsATemporarySource) {
    // The vector is gone at the end of this statement, so the sequence must hold it itself for the
    // walk below.
    const auto lengths = For::IteratorCall(std::vector<std::string>{"a", "bcd"},
                                           [](const std::string& s) { return s.size(); });
    EXPECT_EQ(Collect(lengths), (std::vector<std::size_t>{1, 3}));
}

TEST(ForTest, IteratorCallOverALazySequenceSeesEveryItemInTurn) {
    const auto tenfold =
        For::IteratorCall(Fold::Reverse(std::vector<int>{1, 2, 3}), [](int item) { return item * 10; });
    EXPECT_EQ(Collect(tenfold), (std::vector<int>{30, 20, 10}));
}

TEST(FoldTest, FoldLAndFoldRBothFoldFromTheFirstItem) {
    const std::vector<int> items = {1, 2, 3};
    // Both go ((0 - 1) - 2) - 3 = -6. Subtracting from the last item first gives -6 as well, so
    // this alone does not prove the order.
    const auto subtract = [](int acc, int item) { return acc - item; };
    EXPECT_EQ(Fold::FoldL(items, subtract, 0), -6);
    EXPECT_EQ(Fold::FoldR(items, subtract, 0), -6);
    // Joining text does depend on order: ">123" shows that FoldR too starts at the first item.
    const auto joined = [](const std::string& acc, int item) { return acc + std::to_string(item); };
    EXPECT_EQ(Fold::FoldR(items, joined, std::string(">")), ">123");
    // With no items the starting value comes back unchanged.
    EXPECT_EQ(Fold::FoldL(std::vector<int>{}, subtract, 5), 5);
}

TEST(FoldTest, ReverseReadsTheSourceWhenItsWalkStarts) {
    std::vector<int> source = {1, 2, 3};
    const auto reversed = Fold::Reverse(source);
    std::vector<int> seen;
    for (int item : reversed) {
        seen.push_back(item);
        // After the walk the source is {1, 2, 3, 30, 20, 10}, which is what the second walk
        // reverses.
        source.push_back(item * 10);  // later changes do not reach a walk under way
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
    // A new walk reads the source as it is now.
    EXPECT_EQ(Collect(reversed), (std::vector<int>{10, 20, 30, 3, 2, 1}));
}

}  // namespace
}  // namespace tessaro::core::functional
