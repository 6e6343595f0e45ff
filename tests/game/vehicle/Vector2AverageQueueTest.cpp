/*
 * Checks a fixed-capacity queue of 2D samples that overwrites its oldest entry when full and
 * averages the newest ones. A table of cases drives one parameterised test that fills, dequeues,
 * averages and copies out the tail. A separate test covers Last, Clear and the averaging done by
 * Enqueue itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/vehicle/Vector2AverageQueue.h"

using engine::Vec2;
using game::Vector2AverageQueue;

namespace {

struct Case {
    std::string name;
    int capacity;
    int enqueued;  // samples (1, 10), (2, 20) ... enqueued in order
    int dequeued;
    int averageOf;  // UpdateAverage(n)
    Vec2 average;
    std::vector<Vec2> lastThree;  // TakeLastNonAlloc(3, ...)
};

// GoogleTest finds this by argument-dependent lookup and shows the name instead of the struct's
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Vector2AverageQueueTest : public ::testing::TestWithParam<Case> {};

TEST_P(Vector2AverageQueueTest, AveragesTheNewestEntries) {
    const Case& c = GetParam();
    Vector2AverageQueue q(c.capacity);
    for (int i = 1; i <= c.enqueued; ++i) q.Enqueue(static_cast<float>(i), 10.0f * static_cast<float>(i), false);
    // May ask for more than is held: DequeuedEmpty takes 5 from 3 and must end up empty.
    for (int i = 0; i < c.dequeued; ++i) q.Dequeue();
    q.UpdateAverage(c.averageOf);
    EXPECT_FLOAT_EQ(q.AverageX, c.average.x);
    EXPECT_FLOAT_EQ(q.AverageY, c.average.y);

    // The stray entry proves that TakeLastNonAlloc replaces the list's contents instead of
    // appending to them.
    std::vector<Vec2> list{{99, 99}};
    q.TakeLastNonAlloc(3, list);
    EXPECT_EQ(list, c.lastThree);
}

// Asking for more samples than are held averages what is there: with 3 and 4 left, a request for 4
// gives 3.5. The case names become test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, Vector2AverageQueueTest,
    ::testing::Values(Case{"Empty", 4, 0, 0, 4, {0, 0}, {}},
                      Case{"FewerThanAsked", 4, 2, 0, 4, {1.5f, 15}, {{1, 10}, {2, 20}}},
                      Case{"Full", 4, 4, 0, 4, {2.5f, 25}, {{2, 20}, {3, 30}, {4, 40}}},
                      // Samples 1 and 2 were overwritten by 5 and 6.
                      Case{"WrappedAround", 4, 6, 0, 4, {4.5f, 45}, {{4, 40}, {5, 50}, {6, 60}}},
                      Case{"WrappedNewestTwo", 4, 6, 0, 2, {5.5f, 55}, {{4, 40}, {5, 50}, {6, 60}}},
                      Case{"WrappedTwice", 3, 8, 0, 3, {7, 70}, {{6, 60}, {7, 70}, {8, 80}}},
                      Case{"DequeueDropsTheOldest", 4, 4, 2, 4, {3.5f, 35}, {{3, 30}, {4, 40}}},
                      Case{"DequeuedEmpty", 4, 3, 5, 4, {0, 0}, {}},
                      Case{"AverageOfNothingIsZero", 4, 3, 0, 0, {0, 0}, {{1, 10}, {2, 20}, {3, 30}}}),
    [](const ::testing::TestParamInfo<Case>& tc) { return tc.param.name; });

TEST(Vector2AverageQueueLastTest, LastIsTheNewestAndClearEmpties) {
    Vector2AverageQueue q(2);
    EXPECT_EQ(q.Last(), (Vec2{0, 0})) << "empty queue has no slot to read";
    // With room for two, 3 pushes out 1, leaving (2 + 3) / 2 = 2.5.
    for (float x : {1.0f, 2.0f, 3.0f}) q.Enqueue(x, -x, true);
    EXPECT_EQ(q.Last(), (Vec2{3, -3}));
    EXPECT_EQ(q.Count, 2);
    EXPECT_EQ(q.Average(), (Vec2{2.5f, -2.5f})) << "Enqueue with update refreshes the average";
    q.Clear();
    EXPECT_EQ(q.Count, 0);
    EXPECT_EQ(q.Average(), (Vec2{0, 0}));
    q.Enqueue(7, 8, true);
    EXPECT_EQ(q.Average(), (Vec2{7, 8}));
}

}  // namespace
