/*
 * Checks linear interpolation between two numbers, rising and falling, with the share held to zero
 * to one.
 */
#include <gtest/gtest.h>

#include "engine/Math.h"

namespace enginetest {
namespace {

TEST(Lerp, MovesTheShareOfTheWayAndStopsAtEitherEndWhenTheShareLeavesZeroToOne)
{
    struct Case {
        float a, b, t, expected;
    };
    // A quarter of the way from 2 to 6 is 3, from 6 to 2 it is 5.
    const Case cases[] = {
        {2.0f, 6.0f, 0.0f, 2.0f},  {2.0f, 6.0f, 0.25f, 3.0f}, {2.0f, 6.0f, 1.0f, 6.0f},
        {2.0f, 6.0f, -3.0f, 2.0f}, {2.0f, 6.0f, 7.5f, 6.0f},  {6.0f, 2.0f, 0.25f, 5.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(engine::Lerp(c.a, c.b, c.t), c.expected) << c.a << " to " << c.b << " by " << c.t;
}

} // namespace
} // namespace enginetest
