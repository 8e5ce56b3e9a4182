#include <gtest/gtest.h>

#include "core/SimpleMovingAverage.h"

TEST(SimpleMovingAverageTest, TheInitialZerosCount)
{
    SimpleMovingAverage average;
    average.Resize(4);
    average.Push(8);
    EXPECT_EQ(average.GetAverage(), 2.0f);
}

TEST(SimpleMovingAverageTest, TheNewestSampleReplacesTheOldest)
{
    SimpleMovingAverage average;
    average.Resize(3);
    average.Push(3);
    average.Push(6);
    average.Push(9);
    EXPECT_EQ(average.GetAverage(), 6.0f);
    EXPECT_EQ(average.index, 0);
    average.Push(12); // replaces the 3
    EXPECT_EQ(average.GetAverage(), 9.0f);
    EXPECT_EQ(average.index, 1);
}

TEST(SimpleMovingAverageTest, ANewAverageIsEmpty)
{
    SimpleMovingAverage average;
    EXPECT_EQ(average.index, 0);
    EXPECT_EQ(average.sum, 0.0f);
    EXPECT_EQ(average.count, 0);
    EXPECT_EQ(average.ring.Count(), 0u);
    EXPECT_EQ(average.GetAverage(), 0.0f);
}

// An absent window setting in the configuration gives 0: the average must then follow the latest
// sample instead of writing past an empty ring.
TEST(SimpleMovingAverageTest, AWindowOfZeroOrLessActsAsOne)
{
    for (int length : {0, -3})
    {
        SCOPED_TRACE(length);
        SimpleMovingAverage average;
        average.Resize(length);
        EXPECT_EQ(average.count, 1);
        EXPECT_EQ(average.ring.Count(), 1u);
        average.Push(5);
        EXPECT_EQ(average.GetAverage(), 5.0f);
        average.Push(7);
        EXPECT_EQ(average.GetAverage(), 7.0f);
        EXPECT_EQ(average.ring.Count(), 1u);
    }

    SimpleMovingAverage neverResized;
    neverResized.Push(4);
    EXPECT_EQ(neverResized.GetAverage(), 4.0f);
    EXPECT_EQ(neverResized.ring.Count(), 1u);
}

// Resizing again appends and keeps what is there; the index then wraps at the new length.
TEST(SimpleMovingAverageTest, ResizingAgainKeepsTheSamplesAndStaysInTheRing)
{
    SimpleMovingAverage average;
    average.Resize(3);
    average.Push(3);
    average.Push(6); // index 2
    average.Resize(2);
    EXPECT_EQ(average.ring.Count(), 5u);
    EXPECT_EQ(average.sum, 9.0f);
    average.Push(1); // the slot at index 2, then wrap
    EXPECT_EQ(average.index, 0);
    EXPECT_EQ(average.GetAverage(), 5.0f); // (3 + 6 + 1) / 2
}
