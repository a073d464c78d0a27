/*
 * Checks a queue that decides which waiting items may open a connection, under one cap for each
 * origin and one for the total. Items are pushed with their origin, TakeStartable hands out those
 * that fit and counts them as open, and Close gives a place back. The queue starts nothing by
 * itself, so each change is followed by another take.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/web/ConnectionQueue.h"

namespace {

using Queue = web::ConnectionQueue<int>;

// Taking is not just a query: the returned items count as open from then on.
std::vector<int> Started(Queue& queue) {
    std::vector<int> items;
    for (auto& [item, origin] : queue.TakeStartable()) items.push_back(item);
    return items;
}

TEST(ConnectionQueueTest, OpensWithinBothCapsInTheOrderItemsCame) {
    Queue queue(2, 3);
    for (int i = 0; i < 4; ++i) queue.Push(i, "a");
    for (int i = 10; i < 12; ++i) queue.Push(i, "b");
    // Two of a's, then b's first: the total is full, and b's second waits although b has room.
    EXPECT_EQ(Started(queue), (std::vector<int>{0, 1, 10}));
    EXPECT_EQ(Started(queue), std::vector<int>{});
    queue.Close("b");
    EXPECT_EQ(Started(queue), std::vector<int>{11});
    queue.Close("a");
    EXPECT_EQ(Started(queue), std::vector<int>{2});
    queue.Close("b");
    // Only item 11 was still open for "b", so this second close has nothing to release and must
    // not lower the total.
    queue.Close("b");
    EXPECT_EQ(Started(queue), std::vector<int>{});  // a is full, b has nothing waiting
    queue.Close("a");
    EXPECT_EQ(Started(queue), std::vector<int>{3});
    EXPECT_EQ(queue.OpenCount(), 2u);
    EXPECT_EQ(queue.WaitingCount(), 0u);
}

TEST(ConnectionQueueTest, RemovesWaitingItemsAndAppliesNewLimitsToWhatWaits) {
    Queue queue(1, 8);
    for (int i = 0; i < 4; ++i) queue.Push(i, "a");
    EXPECT_EQ(Started(queue), std::vector<int>{0});
    EXPECT_TRUE(queue.RemoveWaiting([](int item) { return item == 2; }));
    EXPECT_FALSE(queue.RemoveWaiting([](int item) { return item == 0; }));  // open, not waiting
    queue.SetLimits(3, 8);
    EXPECT_EQ(Started(queue), (std::vector<int>{1, 3}));
    // Lower limits hold back new items but leave the three open ones alone.
    queue.SetLimits(1, 1);  // nothing open closes
    EXPECT_EQ(queue.OpenCount(), 3u);
    queue.Push(4, "b");
    queue.Close("a");
    queue.Close("a");
    // Two closes leave one open, which fills the new total of 1, so item 4 has to wait for the
    // third.
    EXPECT_EQ(Started(queue), std::vector<int>{});
    queue.Close("a");
    EXPECT_EQ(Started(queue), std::vector<int>{4});
    queue.Close("unknown");  // a stray close changes nothing
    EXPECT_EQ(queue.OpenCount(), 1u);
    queue.Push(5, "c");
    // Hands the item over without opening it, so closing "b" is enough to empty the queue.
    EXPECT_EQ(queue.TakeWaiting(), std::vector<int>{5});
    queue.Close("b");
    EXPECT_TRUE(queue.Empty());
}

}  // namespace
