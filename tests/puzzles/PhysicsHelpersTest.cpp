/*
 * Exercises three physics helpers in small JSON scenes: a trigger that throws tagged bodies back,
 * a blast that pushes bodies out of a circle, and a clamp that lifts an object out of the ground.
 * A scene is loaded and ticked once, then the test either runs physics steps until contacts happen
 * or calls the operation itself, and reads positions, velocities and log messages. Expected
 * numbers are worked out from the sizes and settings in the scene text, so a change to either
 * needs the other changed too. Where the log matters, its capture starts before the scene is
 * loaded, so that messages from loading are caught as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzlePhysicsKit.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzles/CircleImpulse.h"
#include "puzzles/DoNotPassThroughGround.h"
#include "puzzles/PushBackColliders.h"

namespace puzzletest {
namespace {

// Writes a JSON array with six decimals per number, as std::to_string does: {-1, 2} becomes
// [-1.000000, 2.000000].
std::string Vec(engine::Vector2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; }

// These scenes define no sound groups, so a request for the sound shows up as this warning. It is
// reported once per name, so it tells that a kick asked for its sound, not how often.
const char* const NoMetalHit =
    R"(AudioManager: no sound group is called "MetalHit"; nothing plays, and later plays of it are not reported)";

// [SECTION] PushBackColliders

constexpr const char* FallingBox = R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "settings": {"size": [0.5, 0.5]}})";

// The box "Crate", tagged "Crate", 2 above the pusher's centre at `x`, with these components.
std::string CrateJson(float x, const std::string& components = FallingBox, const std::string& tag = "Crate")
{
    return R"({"name": "Crate", "tag": ")" + tag + R"(", "position": )" + Vec({x, 2.0f}) + R"(, "components": [)" + components + "]}";
}

// The pusher "Pusher", a trigger 4 wide and 1 high (its top 0.5 above its centre) at (pusherX, 0),
// pushing what is tagged "Crate", and `crate`; `pusherBody` gives the pusher a body.
std::string PusherJson(float pusherX, const std::string& crate, const std::string& pusherBody = "")
{
    // `pusherBody` is spliced in directly before the first collider, so a value that is not empty
    // must end with a comma, as `stillPusher` does below.
    return R"({"objects": [
        {"name": "Pusher", "position": )" + Vec({pusherX, 0.0f}) + R"(, "components": [)" + pusherBody + R"(
            {"type": "BoxCollider2D", "settings": {"size": [4, 1], "isTrigger": true}},
            {"type": "PushBackColliders", "settings": {"_tags": ["Crate"]}}]},
        )" + crate + "]}";
}

// A crate falling into a pusher at (pusherX, 0) at `dx` from its centre.
std::string PitJson(float pusherX, float dx) { return PusherJson(pusherX, CrateJson(pusherX + dx)); }

// Holds one loaded scene and plain pointers into it. The pointers are looked up once, after
// loading, and are valid only while the world keeps the objects: once a test destroys the crate,
// `crate` and Body() must no longer be used.
struct Pit {
    explicit Pit(const std::string& json)
    {
        Load(world, json);
        pusher = world.FindObject("Pusher")->GetComponent<PushBackColliders>();
        crate = world.FindObject("Crate");
    }
    // Runs steps until the pusher tracks something, at most `limit`; whether it does.
    bool RunUntilTracked(int limit = 100)
    {
        // One step at a time, so the loop stops right after the step in which the body is first
        // tracked. The caller then reads the kick before further steps of gravity and steady force
        // change it. If the limit runs out first, the list is still empty and the result is false.
        for (int i = 0; i < limit && pusher->Colliders().empty(); ++i)
            RunSteps(world, 1);
        return !pusher->Colliders().empty();
    }
    engine::Rigidbody2D& Body() const { return *crate->GetComponent<engine::Rigidbody2D>(); }

    engine::World world;
    PushBackColliders* pusher = nullptr;
    engine::SceneObject* crate = nullptr;
};

struct SideCase {
    const char* name;
    float pusherX;
    // Horizontal offset of the crate from the pusher's centre, not a world position.
    float crateDx;
    // The expected direction of the push, true for negative x; it is not the side on which the
    // crate stands.
    bool left;
};

TEST(PushBackColliders, AnEnteringTaggedBodyIsLiftedOntoTheTopKickedAndPushedBackTheWayItCame)
{
    const SideCase cases[] = {
        {"left of a pusher in the middle goes left", 0.0f, -1.0f, true},
        {"right of a pusher in the middle goes right", 0.0f, 1.0f, false},
        {"left of a pusher beyond x = -5 goes right, towards the middle", -6.0f, -1.0f, false},
        {"right of a pusher beyond x = 5 goes left, towards the middle", 6.0f, 1.0f, true},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        Pit pit(PitJson(c.pusherX, c.crateDx));
        ASSERT_TRUE(pit.RunUntilTracked());
        // The pusher's top is at 0.5 and the crate is 0.5 high, so its centre belongs at 0.5 +
        // 0.25 = 0.75.
        EXPECT_FLOAT_EQ(pit.crate->Position().y, 0.75f) << "on the pusher's top";
        EXPECT_FLOAT_EQ(pit.crate->Position().x, c.pusherX + c.crateDx);
        const engine::Vector2 kick = pit.Body().Velocity();
        // The kick is random but takes whole values, 3 or 4 sideways and 8 or 9 upwards, so exact
        // comparison works and a value in between would fail.
        EXPECT_TRUE(kick.x == (c.left ? -3.0f : 3.0f) || kick.x == (c.left ? -4.0f : 4.0f)) << kick.x;
        EXPECT_TRUE(kick.y == 8.0f || kick.y == 9.0f) << kick.y;
        EXPECT_FALSE(pit.Body().IsKinematic());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, NoMetalHit)) << "the sound was asked for";

        // Still inside, without gravity or kick, one step of the steady force alone.
        pit.Body().SetGravityScale(0.0f);
        // Clearing the velocity removes the kick, so what is read after the next step comes from
        // the steady force alone.
        pit.Body().SetVelocity({});
        // Back at the height of the pusher's centre the crate surely overlaps the trigger during
        // that step; after the lift it merely stood on the top edge.
        pit.crate->SetPosition({c.pusherX + c.crateDx, 0.0f});
        RunSteps(pit.world, 1);
        // Exactly one entry: moving the body about inside the area must not list it a second time.
        ASSERT_EQ(pit.pusher->Colliders().size(), 1u);
        // One step lasts 0.02 s, so 40 sideways gives 0.8 and 20 upwards gives 0.4.
        EXPECT_NEAR(pit.Body().Velocity().x, (c.left ? -40.0f : 40.0f) * 0.02f, 1e-4f);
        EXPECT_NEAR(pit.Body().Velocity().y, 20.0f * 0.02f, 1e-4f);
    }
}

TEST(PushBackColliders, TheSameSeedKicksTheSameWay)
{
    // Seeds before the scene is built, so both runs draw the same numbers from the start.
    // Different seeds are not compared, because two of them can easily land on the same one of the
    // few possible kicks.
    const auto kick = [](std::uint32_t seed) {
        engine::Random::Seed(seed);
        Pit pit(PitJson(0.0f, -1.0f));
        EXPECT_TRUE(pit.RunUntilTracked());
        return pit.Body().Velocity();
    };
    EXPECT_EQ(kick(11), kick(11));
}

TEST(PushBackColliders, UntaggedKinematicAndBodilessCollidersAreNotPushed)
{
    struct Case {
        const char* name;
        std::string json;
        // The message the case must log, or null where the test looks for none.
        const char* warning;
    };
    const char* const staticBox = R"({"type": "BoxCollider2D", "settings": {"size": [0.5, 0.5]}})";
    const char* const stillPusher = R"({"type": "Rigidbody2D", "settings": {"gravityScale": 0}},)";
    const Case cases[] = {
        {"an untagged body", PusherJson(0.0f, CrateJson(-1.0f, FallingBox, "Rock")), nullptr},
        // Kinematic bodies meet only dynamic ones, so this pusher has a body that stays where it is.
        {"a kinematic body",
         PusherJson(0.0f,
                    CrateJson(-1.0f, R"({"type": "Rigidbody2D", "settings": {"bodyType": "Kinematic", "velocity": [0, -5]}}, )" +
                                         std::string(staticBox)),
                    stillPusher),
         nullptr},
        {"a collider whose body is on its parent",
         PusherJson(0.0f, R"({"name": "Body", "position": [-1, 0], "components": [{"type": "Rigidbody2D"}], "children": [)" +
                              CrateJson(0.0f, staticBox) + "]}"),
         R"(PushBackColliders on "Pusher": "Crate" has no Rigidbody2D of its own; it is not pushed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        engine::World world;
        Load(world, c.json);
        const auto* pusher = world.FindObject("Pusher")->GetComponent<PushBackColliders>();
        // Forty steps are 0.8 s. The kinematic crate, moving down at 5 a second, needs 0.25 s to
        // cover the 1.25 between its lower edge and the pusher's top, so it does reach the
        // trigger.
        RunSteps(world, 40);
        EXPECT_TRUE(pusher->Colliders().empty());
        // An empty list could also mean that the crate has come and gone: the kinematic one ends
        // at y = 2 - 5 * 0.8 = -2, below the pusher. The absent sound warning shows that nothing
        // was kicked on the way.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, NoMetalHit)) << "no kick";
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        }
    }
}

// Each block starts from a fresh scene with the crate already tracked, and ends the tracking in a
// different way. The steps after each change give the physics time to report the exit; Reset needs
// none.
TEST(PushBackColliders, ABodyLeavesTheListWhenDestroyedOrDeactivatedInsideWhenItLeavesWhateverItsTagAndOnReset)
{
    {
        Pit pit(PitJson(0.0f, -1.0f));
        ASSERT_TRUE(pit.RunUntilTracked());
        pit.world.Destroy(*pit.crate);
        RunSteps(pit.world, 3);
        EXPECT_TRUE(pit.pusher->Colliders().empty());
    }
    {
        // A disabled pusher hears no exit: the destroyed collider reads as none when it wakes again.
        Pit pit(PitJson(0.0f, -1.0f));
        ASSERT_TRUE(pit.RunUntilTracked());
        // Disabling comes before the destruction, so the entry is still listed when its collider
        // disappears.
        pit.pusher->SetEnabled(false);
        pit.world.Destroy(*pit.crate);
        RunSteps(pit.world, 2);
        pit.pusher->SetEnabled(true);
        RunSteps(pit.world, 2);
        EXPECT_TRUE(pit.pusher->Colliders().empty());
    }
    {
        Pit pit(PitJson(0.0f, -1.0f));
        ASSERT_TRUE(pit.RunUntilTracked());
        pit.crate->SetActive(false);
        RunSteps(pit.world, 3);
        EXPECT_TRUE(pit.pusher->Colliders().empty()) << "deactivated inside";
    }
    {
        Pit pit(PitJson(0.0f, -1.0f));
        ASSERT_TRUE(pit.RunUntilTracked());
        // The tag is changed before the crate leaves, so the exit has to be handled without the
        // tag test that entering bodies must pass.
        pit.crate->SetTag("Untagged");
        // At a height of 20 the crate cannot fall back into the trigger within the three steps
        // that follow.
        pit.crate->SetPosition({0.0f, 20.0f});
        RunSteps(pit.world, 3);
        EXPECT_TRUE(pit.pusher->Colliders().empty()) << "left the area: no longer pushed";
    }
    {
        Pit pit(PitJson(0.0f, -1.0f));
        ASSERT_TRUE(pit.RunUntilTracked());
        // No step runs between the call and the check, so the crate, still inside, cannot be
        // listed again.
        Call(*pit.pusher, "Reset");
        EXPECT_TRUE(pit.pusher->Colliders().empty());
    }
}

// [SECTION] CircleImpulse

// Small bodies on layer 10 around a blast at the origin with the default settings (radius 1, impulse
// 5 at the centre down to 1 at the radius, 30 degrees off the vertical).
const char* const BlastScene = R"({"objects": [
    {"name": "Rules", "components": [{"type": "Physics2DSettings", "settings": {"gravity": [0, 0]}}]},
    {"name": "Blast", "components": [{"type": "CircleImpulse", "settings": {"_mask": 1024}}]},
    {"name": "Above", "layer": 10, "position": [0, 0.5], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "settings": {"radius": 0.1}}]},
    {"name": "Below", "layer": 10, "position": [0, -0.5], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "settings": {"radius": 0.1}}]},
    {"name": "NearlyAbove", "layer": 10, "position": [-0.1, 0.5], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "settings": {"radius": 0.1}}]},
    {"name": "Right", "layer": 10, "position": [0.5, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "settings": {"radius": 0.1}}]},
    {"name": "Beyond", "layer": 10, "position": [1.05, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "settings": {"radius": 0.1}}]},
    {"name": "Twin", "layer": 10, "position": [-0.5, 0], "components": [{"type": "Rigidbody2D"},
        {"type": "CircleCollider2D", "settings": {"radius": 0.05, "offset": [0, 0.05]}},
        {"type": "CircleCollider2D", "settings": {"radius": 0.05, "offset": [0, -0.05]}}]},
    {"name": "OtherLayer", "position": [0.3, 0.3], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "settings": {"radius": 0.1}}]},
    {"name": "Post", "layer": 10, "position": [0.6, 0.6], "components": [{"type": "CircleCollider2D", "settings": {"radius": 0.1}}]}
]})";

// The mask 1024 is 1 << 10, so only layer 10 is hit and "OtherLayer" stays at rest although it
// stands inside the circle. Gravity is zero, so the velocities read afterwards come from the blast
// alone.
TEST(CircleImpulse, EachBodyInTheCircleIsBlastedOnceAwayFromTheCentreAndNeverStraightUpOrDown)
{
    engine::World world;
    engine::LogCapture log;
    Load(world, BlastScene);
    Call(*world.FindObject("Blast")->GetComponent<Quor::Framework::CircleImpulse>(), "Impulse");

    // The strength falls linearly with distance, 5 - 4 * d for a radius of 1. Here d is about
    // 0.51, which leaves about 2.96. The body stands only about 11 degrees off the vertical, so
    // its direction is widened to 30 degrees on its own side, the left.
    const float nearly = 5.0f - 4.0f * engine::Vector2{-0.1f, 0.5f}.Magnitude();
    // At distance 0.5 the strength is 5 - 4 * 0.5 = 3. "Beyond" is reached because its collider,
    // of radius 0.1, extends inwards to 0.95; its centre at 1.05 would give 0.8, which is raised
    // to the least value of 1. The factors 0.5 and 0.8660254 are the sine and cosine of 30
    // degrees.
    const struct {
        const char* body;
        engine::Vector2 velocity;
    } expected[] = {
        {"Above", {3.0f * 0.5f, 3.0f * 0.8660254f}},        // 3 at half the radius, 30 degrees right of up
        {"Below", {3.0f * 0.5f, 3.0f * 0.8660254f}},        // turned upwards as well
        {"NearlyAbove", {-nearly * 0.5f, nearly * 0.8660254f}}, // a little left: 30 degrees left of up
        {"Right", {3.0f, 0.0f}},
        {"Beyond", {1.0f, 0.0f}},                           // its centre beyond the radius: the least, not less
        {"Twin", {-3.0f, 0.0f}},                            // two colliders in the circle, one kick
        {"OtherLayer", {0.0f, 0.0f}},
    };
    for (const auto& e : expected) {
        const engine::Vector2 v = world.FindObject(e.body)->GetComponent<engine::Rigidbody2D>()->Velocity();
        EXPECT_NEAR(v.x, e.velocity.x, 1e-4f) << e.body;
        EXPECT_NEAR(v.y, e.velocity.y, 1e-4f) << e.body;
    }
    // Compares the whole list, so a second warning would fail too. "Post" lies about 0.85 from the
    // centre and is on the masked layer, so it is found, but it has no body to push.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{R"(CircleImpulse on "Blast": "Post" has no Rigidbody2D of its own; it is not blasted)"}));
}

// [SECTION] DoNotPassThroughGround

TEST(DoNotPassThroughGround, AnObjectSunkIntoTheGroundIsSetOnItAndOneOnOrAboveItStays)
{
    const struct {
        const char* name;
        float y;
        // The ground is centred at -2.5 and 1 high, so its top is at -2. Adding half the letter's
        // height, 0.5, and the gap of 0.05 gives -1.45. At -1.5 the letter just touches the top,
        // which does not count as sunk.
        float placed;
    } cases[] = {
        {"sunk into the ground: lifted 0.05 clear of it", -2.2f, -2.0f + 0.5f + 0.05f},
        {"resting on the ground", -1.5f, -1.5f},
        {"above the ground", 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        // The mask 512 is 1 << 9, the ground's layer. The letter itself is on another layer, so
        // its own collider is not taken for ground. Being kinematic, it does not fall during the
        // frame that Load runs.
        Load(world, R"({"objects": [
            {"name": "Ground", "layer": 9, "position": [0, -2.5], "components": [{"type": "BoxCollider2D", "settings": {"size": [10, 1]}}]},
            {"name": "Letter", "position": [1, )" + std::to_string(c.y) + R"(], "components": [
                {"type": "Rigidbody2D", "settings": {"bodyType": "Kinematic"}},
                {"type": "BoxCollider2D"},
                {"type": "DoNotPassThroughGround", "settings": {"_groundLayerMask": 512}}]}]})");
        engine::SceneObject& letter = *world.FindObject("Letter");
        Call(*letter.GetComponent<DoNotPassThroughGround>(), "PlaceOnGround");
        EXPECT_NEAR(letter.Position().y, c.placed, 1e-4f);
        EXPECT_FLOAT_EQ(letter.Position().x, 1.0f);
        // The exact float comparison marks the cases that are not lifted, because these list the
        // same literal for `y` and `placed`. Such a letter keeps the kinematic body it was loaded
        // with.
        EXPECT_EQ(letter.GetComponent<engine::Rigidbody2D>()->IsKinematic(), c.y == c.placed)
            << "a lifted body takes _isKinematicAtEnd, false here";
    }
}

TEST(DoNotPassThroughGround, WithoutABodyItIsReportedAndPlacesNothing)
{
    engine::World world;
    engine::LogCapture log;
    // A mask of -1 has every bit set, so all layers count as ground and the missing body is what
    // stops the placement.
    Load(world, R"({"objects": [{"name": "Letter", "position": [0, -3], "components": [
        {"type": "BoxCollider2D"}, {"type": "DoNotPassThroughGround", "settings": {"_groundLayerMask": -1}}]}]})");
    engine::SceneObject& letter = *world.FindObject("Letter");
    letter.GetComponent<DoNotPassThroughGround>()->PlaceOnGround();
    EXPECT_FLOAT_EQ(letter.Position().y, -3.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             R"(DoNotPassThroughGround on "Letter": needs a Collider2D and a Rigidbody2D on its object; PlaceOnGround does nothing)"));
}

} // namespace
} // namespace puzzletest
