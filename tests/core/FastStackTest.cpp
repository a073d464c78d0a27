/*
 * Checks an array-backed stack: how its capacity grows, what it does when empty, and that popped
 * items are really released. Walking goes from the bottom to the top, against the order of
 * popping, and follows the live stack, so pushes and pops made during a walk affect what it
 * visits.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/collections/FastStack.h"

namespace tessaro::core::collections {
namespace {

template <class T>
std::vector<T> Walk(const FastStack<T>& stack) {
    std::vector<T> items;
    for (T item : stack) items.push_back(item);
    return items;
}

TEST(FastStackTest, GrowsByDoublingAndPopsLastFirst) {
    FastStack<int> stack;
    EXPECT_EQ(stack.Capacity(), 4);
    // The fifth push no longer fits into the four initial slots, so the capacity doubles to 8.
    for (int i = 1; i <= 5; ++i) stack.Push(i);
    EXPECT_EQ(stack.Capacity(), 8);
    EXPECT_EQ(stack.Count(), 5);
    EXPECT_EQ(stack.Pop(), 5);
    EXPECT_EQ(stack.Pop(), 4);
    EXPECT_EQ(stack.Count(), 3);
}

TEST(FastStackTest, PopOnAnEmptyStackGivesTheDefaultValue) {
    FastStack<std::shared_ptr<int>> stack(1);
    // Popping with nothing stored does not throw; it returns a default value, here a null pointer.
    EXPECT_EQ(stack.Pop(), nullptr);
    stack.Push(std::make_shared<int>(1));
    stack.Push(std::make_shared<int>(2));
    EXPECT_EQ(stack.Capacity(), 2);
    EXPECT_EQ(*stack.Pop(), 2);
}

TEST(FastStackTest, PopAndClearReleaseTheirItems) {
    FastStack<std::shared_ptr<int>> stack;
    const auto item = std::make_shared<int>(7);
    stack.Push(item);
    stack.Push(item);
    // One owner is the local variable and two are stack slots. The count must fall with each
    // removal, so a slot has to be emptied and not merely left above the count.
    EXPECT_EQ(item.use_count(), 3);
    stack.Pop();
    EXPECT_EQ(item.use_count(), 2);
    stack.Clear();
    EXPECT_EQ(item.use_count(), 1);
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(stack.Capacity(), 4);
}

TEST(FastStackTest, CapacityBelowOneIsRejected) {
    EXPECT_THROW(FastStack<int>(0), std::invalid_argument);
    EXPECT_THROW(FastStack<int>(-3), std::invalid_argument);
}

TEST(FastStackTest, ContainsSearchesTheUsedSlotsOnly) {
    FastStack<int> stack;
    stack.Push(3);
    stack.Push(9);
    EXPECT_TRUE(stack.Contains(3));
    stack.Pop();
    EXPECT_FALSE(stack.Contains(9));
}

TEST(FastStackTest, EnumeratesFromTheBottom) {
    FastStack<int> stack;
    for (int i = 1; i <= 3; ++i) stack.Push(i);
    EXPECT_EQ(Walk(stack), (std::vector<int>{1, 2, 3}));

    auto enumerator = stack.GetEnumerator();
    std::vector<int> seen;
    while (enumerator.MoveNext()) seen.push_back(enumerator.Current());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // Past the end, Current gives the default value, and MoveNext stays false until Reset.
    EXPECT_EQ(enumerator.Current(), 0);
    EXPECT_FALSE(enumerator.MoveNext());
    enumerator.Reset();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current(), 1);
}

TEST(FastStackTest, EnumerationFollowsTheLiveStack) {
    FastStack<int> stack;
    stack.Push(1);
    stack.Push(2);
    std::vector<int> seen;
    for (int item : stack) {
        seen.push_back(item);
        // Growing the buffer under the walk must not leave it reading the old one.
        if (item == 1) {
            for (int i = 10; i < 14; ++i) stack.Push(i);
        }
        // The stack now holds 1, 2, 10, 11, 12, 13. Four pops leave only 1 and 2, so the walk's
        // next position lies beyond the count and it ends without seeing 12 or 13.
        if (item == 11) {
            stack.Pop();
            stack.Pop();
            stack.Pop();
            stack.Pop();
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 10, 11}));
}

}  // namespace
}  // namespace tessaro::core::collections
