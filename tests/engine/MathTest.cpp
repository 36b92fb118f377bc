#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Math.h"

namespace enginetest {
namespace {

TEST(Lerp, MovesTheShareOfTheWayAndStopsAtEitherEndWhenTheShareLeavesZeroToOne)
{
    struct Case {
        float a, b, t, expected;
    };
    const Case cases[] = {
        {2.0f, 6.0f, 0.0f, 2.0f},  {2.0f, 6.0f, 0.25f, 3.0f}, {2.0f, 6.0f, 1.0f, 6.0f},
        {2.0f, 6.0f, -3.0f, 2.0f}, {2.0f, 6.0f, 7.5f, 6.0f},  {6.0f, 2.0f, 0.25f, 5.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(engine::Lerp(c.a, c.b, c.t), c.expected) << c.a << " to " << c.b << " by " << c.t;
}

TEST(MoveTowards, StepsByAtMostTheMaximumAndStopsOnTheTarget)
{
    struct Case {
        float current, target, maxDelta, expected;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, 10.0f, 30.0f, 10.0f}, {10.0f, 0.0f, 3.0f, 7.0f},
        {4.0f, 4.0f, 1.0f, 4.0f},  {-2.0f, -5.0f, 1.0f, -3.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(engine::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " to " << c.target << " by " << c.maxDelta;

    EXPECT_EQ(engine::Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), engine::Vector3(1.5f, 2.0f, 0.0f));
    EXPECT_EQ(engine::Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 9.0f), engine::Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(engine::Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0.0f), engine::Vector3(1.0f, 1.0f, 1.0f))
        << "no step and no distance: no division by zero";
    EXPECT_EQ(engine::Vector2::MoveTowards({0, 0}, {0, -8}, 2.0f), (engine::Vector2{0.0f, -2.0f}));
}

TEST(VectorMath, DotAndLerpOfVectors)
{
    EXPECT_FLOAT_EQ(engine::Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_FLOAT_EQ(engine::Vector2::Dot({1, 0}, {0, 1}), 0.0f);
    EXPECT_EQ(engine::Vector3::Lerp({0, 0, 0}, {4, 8, -2}, 0.25f), engine::Vector3(1.0f, 2.0f, -0.5f));
    EXPECT_EQ(engine::Vector3::Lerp({0, 0, 0}, {4, 8, -2}, 2.0f), engine::Vector3(4.0f, 8.0f, -2.0f)) << "clamped";
    EXPECT_EQ(engine::Vector2::Lerp({2, 2}, {4, 0}, -1.0f), (engine::Vector2{2.0f, 2.0f})) << "clamped";
}

// Within a hundredth of a degree, an angle near 0 also counting as near 360.
void ExpectDegrees(float actual, float expected, const std::string& what)
{
    const float gap = std::fmod(std::abs(actual - expected), 360.0f);
    EXPECT_LT(std::min(gap, 360.0f - gap), 0.01f) << what << ": " << actual << " for " << expected;
}

TEST(QuaternionMath, EulerAnglesReadBackAsTheyWereMadeEachFrom0To360)
{
    const engine::Vector3 cases[] = {
        {0, 0, 0}, {0, 0, 90}, {0, 0, 270}, {30, 0, 0}, {0, 45, 0}, {10, 20, 30}, {350, 100, 200}, {300, 5, 359},
        {90, 30, 0}, {270, 0, 45},
    };
    for (const engine::Vector3& angles : cases) {
        const engine::Vector3 back = engine::Quaternion::Euler(angles).EulerAngles();
        for (float channel : {back.x, back.y, back.z}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LT(channel, 360.0f);
        }
        const std::string what = std::to_string(angles.x) + ", " + std::to_string(angles.y) + ", " +
                                 std::to_string(angles.z);
        // (350, 100, 200) is the same rotation as (190, 280, 20): compare rotations, not numbers.
        EXPECT_NEAR(engine::Quaternion::Angle(engine::Quaternion::Euler(back), engine::Quaternion::Euler(angles)), 0.0f,
                    0.05f)
            << what;
    }
    ExpectDegrees(engine::Quaternion::Euler({10, 20, 30}).EulerAngles().x, 10.0f, "x");
    ExpectDegrees(engine::Quaternion::Euler({10, 20, 30}).EulerAngles().y, 20.0f, "y");
    ExpectDegrees(engine::Quaternion::Euler({10, 20, 30}).EulerAngles().z, 30.0f, "z");
    ExpectDegrees(engine::Quaternion::AngleZ(-90.0f).EulerAngles().z, 270.0f, "a negative z angle");
    EXPECT_NEAR(engine::Quaternion::Euler({0, 0, 90}).Rotate({1, 0, 0}).y, 1.0f, 1e-6f) << "counter-clockwise";
}

TEST(QuaternionMath, AnglesSlerpAndRotateTowardsTurnAboutTheShorterArc)
{
    using engine::Quaternion;
    struct Case {
        float from, to, maxDegrees, expectedZ;
    };
    const Case cases[] = {
        {0, 90, 30, 30}, {0, 90, 120, 90}, {0, -90, 30, -30}, {350, 10, 5, -5}, {45, 45, 10, 45}, {0, 180, 0, 0},
    };
    for (const Case& c : cases)
        ExpectDegrees(Quaternion::RotateTowards(Quaternion::AngleZ(c.from), Quaternion::AngleZ(c.to), c.maxDegrees)
                          .ZAngle(),
                      c.expectedZ, "from " + std::to_string(c.from) + " to " + std::to_string(c.to));

    EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleZ(10), Quaternion::AngleZ(100)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleZ(-170), Quaternion::AngleZ(170)), 20.0f, 1e-3f);
    ExpectDegrees(Quaternion::Slerp(Quaternion::AngleZ(0), Quaternion::AngleZ(80), 0.25f).ZAngle(), 20.0f, "slerp");
    ExpectDegrees(Quaternion::Slerp(Quaternion::AngleZ(0), Quaternion::AngleZ(80), 3.0f).ZAngle(), 80.0f, "clamped");
    ExpectDegrees(Quaternion::Slerp(Quaternion::AngleZ(170), Quaternion::AngleZ(-170), 0.5f).ZAngle(), 180.0f,
                  "across 180");
    EXPECT_EQ((Quaternion{0, 0, 0, 0}.Normalized()), Quaternion{}) << "no length: the identity";
    EXPECT_FLOAT_EQ(Quaternion::Dot(Quaternion::AngleZ(60), Quaternion::AngleZ(60)), 1.0f);
}

TEST(Color32, BytesRoundToTheNearestAndClampOutOfRangeChannels)
{
    struct Case {
        engine::Color color;
        engine::Color32 expected;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, {255, 255, 255, 255}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{0.5f, 0.2f, 1.5f, -0.5f}, {128, 51, 255, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Color32::From(c.color), c.expected) << c.color.r << ", " << c.color.g << ", " << c.color.b;
    EXPECT_EQ((engine::Color32{255, 0, 51, 255}.ToColor()), (engine::Color{1.0f, 0.0f, 0.2f, 1.0f}));
}

} // namespace
} // namespace enginetest
