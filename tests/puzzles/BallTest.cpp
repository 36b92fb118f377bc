/*
 * Builds small scenes from JSON text, launches the ball in them and compares its velocity with
 * values worked out by hand. FieldJson writes the scene, and Field loads it and keeps pointers to
 * the ball's components, which the tests then steer. Rebound tests step the world until the ball
 * turns round, or hand the ball a made-up collision. Step-rule tests read the velocities that the
 * probe gathers on each physics step. The order is load, launch, then step, because the ball's
 * step rules start working with the launch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PuzzlePhysicsKit.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzles/Ball.h"

namespace puzzletest {

// Notes the ball's velocity at every physics step, after the ball's own rules and before the step.
class BallVelocityProbe : public engine::Component {
    QUOR_OBJECT(BallVelocityProbe, engine::Component)

public:
    // The ball's object must also hold a Rigidbody2D, since the pointer is used unchecked. The
    // last entry is the velocity as the latest step's rules left it, before a collision in that
    // step could change it.
    void FixedUpdate() override { velocities.push_back(GetComponent<engine::Rigidbody2D>()->Velocity()); }

    std::vector<engine::Vector2> velocities;
};

QUOR_REGISTER(BallVelocityProbe) {}

namespace {

// The ball's normal speed: launches and rebounds are expected at it, and it is the lower end of
// the allowed band, whose upper end is 35.
constexpr float Speed = 30.0f;

// A field without gravity: the ball (layer 0, radius 0.25) at `ball`, the paddle "Paddle" (layer 8,
// 2 wide and 0.5 high at (0, -4)) whose machine holds "VelocityX" = `paddleVelocityX`, and `more`
// objects. `ballSettings` are more settings of the Ball.
std::string FieldJson(engine::Vector2 ball, float paddleVelocityX, const std::string& more = "",
                      const std::string& ballSettings = R"(, "_raquetteFSM": {"ref": "paddleMachine"})",
                      float paddleWidth = 2.0f)
{
    // The mask 256 is 1 << 8, so it picks out layer 8, the paddle's; changing one without the
    // other would stop paddle hits from being recognised. Both `more` and `ballSettings` are
    // pasted in behind an existing entry, so unless empty they must begin with a comma. The
    // paddle's top is at -4 + 0.25 = -3.75, so a ball of radius 0.25 touches it with its centre at
    // y = -3.5.
    return R"({"objects": [
        {"name": "Rules", "components": [{"type": "Physics2DSettings", "settings": {"gravity": [0, 0]}}]},
        {"name": "Ball", "position": [)" + std::to_string(ball.x) + ", " + std::to_string(ball.y) + R"(], "components": [
            {"type": "Rigidbody2D", "settings": {"bodyType": "Kinematic"}},
            {"type": "CircleCollider2D", "settings": {"radius": 0.25, "friction": 0, "bounciness": 1}},
            {"type": "Ball", "settings": {"_paddleMask": 256)" + ballSettings + R"(}},
            {"type": "BallVelocityProbe"}]},
        {"name": "Paddle", "layer": 8, "position": [0, -4], "components": [
            {"type": "Rigidbody2D", "settings": {"bodyType": "Kinematic"}},
            {"type": "BoxCollider2D", "settings": {"size": [)" + std::to_string(paddleWidth) + R"(, 0.5], "friction": 0}},
            {"id": "paddleMachine", "type": "StateMachine", "machine": {
                "variables": [{"name": "VelocityX", "type": "float", "value": )" + std::to_string(paddleVelocityX) + R"(}],
                "start": "Idle", "states": [{"name": "Idle"}]}}]})" + more + "]}";
}

// Walls around a 12 by 12 field and a row of bricks near the top.
const char* const Walls = R"(,
    {"name": "Left", "position": [-6.5, 0], "components": [{"type": "BoxCollider2D", "settings": {"size": [1, 14], "friction": 0}}]},
    {"name": "Right", "position": [6.5, 0], "components": [{"type": "BoxCollider2D", "settings": {"size": [1, 14], "friction": 0}}]},
    {"name": "Top", "position": [0, 6.5], "components": [{"type": "BoxCollider2D", "settings": {"size": [14, 1], "friction": 0}}]},
    {"name": "Bottom", "position": [0, -6.5], "components": [{"type": "BoxCollider2D", "settings": {"size": [14, 1], "friction": 0}}]},
    {"name": "BrickA", "position": [-3, 3], "components": [{"type": "BoxCollider2D", "settings": {"size": [1.5, 0.5], "friction": 0}}]},
    {"name": "BrickB", "position": [0, 3.5], "components": [{"type": "BoxCollider2D", "settings": {"size": [1.5, 0.5], "friction": 0}}]},
    {"name": "BrickC", "position": [3, 3], "components": [{"type": "BoxCollider2D", "settings": {"size": [1.5, 0.5], "friction": 0}}]})";

// Owns the world and keeps plain pointers to components inside it, so they are good for as long as
// the Field lives and the ball is not destroyed.
struct Field {
    explicit Field(const std::string& json)
    {
        Load(world, json);
        engine::SceneObject& object = *world.FindObject("Ball");
        ball = object.GetComponent<Ball>();
        body = object.GetComponent<engine::Rigidbody2D>();
        probe = object.GetComponent<BallVelocityProbe>();
    }
    // Runs steps until the ball flies upwards, at most `limit`.
    void RunUntilRising(int limit = 100)
    {
        // The velocity is looked at before each step, so a ball that already rises is not stepped
        // at all. The limit makes a missing rebound end in a failed expectation rather than an
        // endless loop.
        for (int i = 0; i < limit && !(body->Velocity().y > 0.0f); ++i)
            RunSteps(world, 1);
    }

    engine::World world;
    Ball* ball = nullptr;
    engine::Rigidbody2D* body = nullptr;
    BallVelocityProbe* probe = nullptr;
};

void ExpectVelocity(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// One hit on the paddle's top with the velocity expected after it.
struct PaddleCase {
    const char* name;
    float hitX;            // the ball's x above the paddle's centre at 0
    float paddleVelocityX; // the machine's "VelocityX"
    engine::Vector2 rebound;
};

TEST(Ball, AReboundOffThePaddleTopTurnsByTheHitAndThePaddlesMotion)
{
    // The paddle is 2 wide, so a hit at 0.5 is half of the half-width 1 and gives 0.5 * 45 = 22.5
    // degrees from straight up. At speed 30 that is about (11.48, 27.72).
    const float tilt = 22.5f * engine::Deg2Rad; // half-way to the end: half of 45 degrees
    // The moving paddle is expected to turn the direction (0, 1) into (0.3, 1). Scaling by 1 /
    // sqrt(1.09), about 0.958, brings it back to length 1, so the rebound is about (8.62, 28.73)
    // and still has speed 30.
    const float pushed = 1.0f / std::sqrt(1.0f + 0.3f * 0.3f);
    const PaddleCase cases[] = {
        {"a centre hit on a still paddle goes straight up", 0.0f, 0.0f, {0.0f, Speed}},
        {"a centre hit on a paddle moving right goes up and right", 0.0f, 0.01f, {0.3f * pushed * Speed, pushed * Speed}},
        {"a hit right of the centre turns right", 0.5f, 0.0f, {std::sin(tilt) * Speed, std::cos(tilt) * Speed}},
        {"a hit left of the centre turns left", -0.5f, 0.0f, {-std::sin(tilt) * Speed, std::cos(tilt) * Speed}},
    };
    for (const PaddleCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // The ball starts right above the point to hit and falls straight down, so its x at the
        // contact is still hitX.
        Field field(FieldJson({c.hitX, -2.0f}, c.paddleVelocityX));
        field.ball->Launch(-90.0f);
        field.RunUntilRising();
        ExpectVelocity(field.body->Velocity(), c.rebound, 0.01f);
        // The two messages belong to a single paddle hit, so the count also shows that the rebound
        // was not handled twice.
        EXPECT_EQ(log.Texts(engine::LogLevel::Info).size(), 2u) << "\"Rigidbody : \" and \"Offset Move \"";
        EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    }
}

TEST(Ball, APaddleWithoutAMachineIsReportedOnceAndSendsTheBallStraightUp)
{
    engine::LogCapture log;
    // The empty last argument leaves out the _raquetteFSM reference. The paddle still has its
    // machine, but the ball has no link to it.
    Field field(FieldJson({0.0f, -2.0f}, 0.0f, "", ""));
    field.ball->Launch(-90.0f);
    field.RunUntilRising();
    ExpectVelocity(field.body->Velocity(), {0.0f, Speed}, 0.01f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Offset Move (0, 0)"));
    // Comparing the whole list, not just searching it, is what proves that the error comes once
    // and alone.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  R"(Ball on "Ball": _raquetteFSM is none; the paddle's motion does not tilt the rebound)"}));
}

TEST(Ball, AHitOnThePaddlesSideKeepsTheDirectionAtNormalSpeed)
{
    // The ball starts level with the paddle, whose left side is at x = -1, so it meets that side
    // with its centre at -1.25 after 1.75 units of flight.
    Field field(FieldJson({-3.0f, -4.0f}, 0.0f));
    field.ball->Launch(0.0f);
    for (int i = 0; i < 30 && field.body->Velocity().x > 0.0f; ++i)
        RunSteps(field.world, 1);
    const engine::Vector2 v = field.body->Velocity();
    EXPECT_LT(v.x, 0.0f) << "bounced back off the side";
    // The step rule against flat flight may tilt the path on the way, so the test checks the sign
    // of x and the speed rather than an exact vector.
    EXPECT_NEAR(v.Magnitude(), Speed, 1e-3f);
}

TEST(Ball, AZeroWidthPaddleSendsTheBallStraightUpInsteadOfNowhere)
{
    Field field(FieldJson({0.3f, 0.0f}, 0.0f));
    engine::SceneObject& flat = field.world.CreateObject("FlatPaddle");
    flat.SetLayer(8);
    // A scale of 0 in x takes the collider's width to 0, so a hit offset divided by the half-width
    // would give no usable angle.
    flat.SetLocalScale({0.0f, 1.0f, 1.0f});
    engine::Collision2D hit;
    hit.collider = &flat.AddComponent<engine::BoxCollider2D>();
    // The collision is written by hand and passed straight to the ball, without a physics step.
    // Its normal (0, 1) points up, as for a hit on the paddle's top.
    hit.contacts.push_back({{0.3f, 0.0f}, {0.0f, 1.0f}, 0.0f});
    field.ball->Launch(-90.0f);
    field.ball->OnCollisionEnter2D(hit);
    ExpectVelocity(field.body->Velocity(), {0.0f, Speed});
}

// A velocity forced on the launched ball and the one the probe must note in the very next step.
struct StepCase {
    const char* name;
    engine::Vector2 velocity;
    engine::Vector2 after;
};

TEST(Ball, EveryStepKeepsTheFlightOffTheFlatAndItsSpeedInTheBand)
{
    // The direction given to flights that are too flat, about (0.994, 0.110), or (29.8, 3.3) at
    // normal speed. The signs of x and y are kept, and a zero counts as positive. For example,
    // (-20, -1) has a vertical share of 1 / 20.02, about 0.05, which is under 0.1, so it becomes
    // about (-29.8, -3.3).
    const engine::Vector2 lift = engine::Vector2{0.9f, 0.1f}.Normalized();
    const StepCase cases[] = {
        {"a ball at rest is sent off rightwards and up at normal speed", {0.0f, 0.0f}, lift * Speed},
        {"a flight to the left turns slightly up", {-Speed, 0.0f}, engine::Vector2{-lift.x, lift.y} * Speed},
        {"a slow flat flight turns and speeds up", {-20.0f, -1.0f}, engine::Vector2{-lift.x, -lift.y} * Speed},
        {"too fast slows to the maximum", {40.0f, 20.0f}, engine::Vector2{40.0f, 20.0f}.Normalized() * 35.0f},
        {"too slow speeds up to normal", {10.0f, 10.0f}, engine::Vector2{1.0f, 1.0f}.Normalized() * Speed},
        {"in the band and steep enough stays", {0.0f, 32.0f}, {0.0f, 32.0f}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Field field(FieldJson({0.0f, 2.0f}, 0.0f));
        field.ball->Launch(90.0f);
        // Set after the launch, which switches the step rules on and would otherwise overwrite
        // this velocity with its own.
        field.body->SetVelocity(c.velocity);
        RunSteps(field.world, 1);
        ExpectVelocity(field.probe->velocities.back(), c.after);
    }
}

TEST(Ball, BeforeALaunchTheStepRulesLeaveTheBallAlone)
{
    Field field(FieldJson({0.0f, 2.0f}, 0.0f));
    // The velocity (5, 0) is both too slow and too flat, so either step rule would change it if it
    // ran. With no gravity in the field, nothing else bends the path of the now dynamic body.
    field.body->SetIsKinematic(false);
    field.body->SetVelocity({5.0f, 0.0f});
    RunSteps(field.world, 3);
    ExpectVelocity(field.probe->velocities.back(), {5.0f, 0.0f});
}

// The velocities a seeded flight through the walled field has at each step, from a launch at a random
// angle.
std::vector<engine::Vector2> SeededFlight(std::uint32_t seed, int steps, int& paddleHits)
{
    engine::LogCapture log;
    // A paddle 6 wide covers half of the field's inner width of 12, which makes returns to it
    // frequent enough to count.
    Field field(FieldJson({0.0f, 0.0f}, 0.004f, Walls, R"(, "_raquetteFSM": {"ref": "paddleMachine"})", 6.0f));
    // Seeding comes after loading and right before the draw, so random numbers used while the
    // scene loads cannot shift the launch angle.
    engine::Random::Seed(seed);
    // Angles from 200 to 340 degrees all point downwards, at least 20 degrees off the horizontal,
    // so the flight starts towards the paddle's side and is steep enough from the start.
    field.ball->Launch(engine::Random::Range(200.0f, 340.0f));
    RunSteps(field.world, steps);
    paddleHits = 0;
    // Each paddle hit writes one "Offset Move " message, so counting them counts the hits.
    for (const std::string& text : log.Texts(engine::LogLevel::Info))
        paddleHits += text.starts_with("Offset Move ");
    return field.probe->velocities;
}

TEST(Ball, ASeededFlightKeepsItsSpeedInTheBandAndNeverRunsFlatAndRepeats)
{
    int paddleHits = 0;
    const std::vector<engine::Vector2> flight = SeededFlight(7, 600, paddleHits);
    // Makes sure the loop below has a full flight to check instead of passing on an empty one.
    ASSERT_GE(flight.size(), 600u);
    EXPECT_GE(paddleHits, 2) << "the flight comes back to the paddle";
    for (std::size_t i = 1; i < flight.size(); ++i) {
        const float speed = flight[i].Magnitude();
        ASSERT_GE(speed, Speed - 1e-3f) << "step " << i;
        ASSERT_LE(speed, 35.0f + 1e-3f) << "step " << i;
        // The vertical share of the speed is the sine of the angle to the horizontal, and 0.1 is
        // about 5.7 degrees. The small tolerances here and above absorb float rounding.
        ASSERT_GE(std::fabs(flight[i].y / speed), 0.1f - 1e-4f) << "step " << i;
    }
    int again = 0;
    EXPECT_EQ(SeededFlight(7, 600, again), flight) << "the same seed flies the same way";
}

} // namespace
} // namespace puzzletest
