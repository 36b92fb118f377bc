/*
 * Checks how rigid bodies, their colliders and their scene objects stay in agreement while the
 * physics steps. Each test builds its own small world, changes something through the object or the
 * body, runs a number of fixed steps of 0.02 s and compares the two sides. The parameterised part
 * changes the hierarchy above a collider and checks which body carries it afterwards. Many checks
 * depend on order: a change made between steps is expected to show in the object only after the
 * next step, while sleep flags and shape queries are expected to answer at once.
 */
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/physics/PolygonCollider2D.h"

namespace physicstest {
namespace {

using engine::RigidbodyType2D;
using engine::Vector2;

TEST(Rigidbody2D, ADynamicBoxDroppedOnStaticGroundComesToRestOnItAndItsObjectFollows)
{
    engine::World world;
    MakeBox(world, "Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    engine::SceneObject& box = MakeDynamicBox(world, "Box", {0.0f, 3.0f});
    auto& body = *box.GetComponent<engine::Rigidbody2D>();

    // 0.2 s, which is long enough to be falling and too short to land.
    RunSteps(world, 10);
    EXPECT_LT(box.Position().y, 3.0f) << "the step writes the body's fall back to the object";
    EXPECT_LT(body.Velocity().y, 0.0f);

    // Three more seconds give the box time to land, settle and fall asleep, which the last check
    // needs.
    RunSteps(world, 150);
    // The ground's centre at -0.5 and its height of 1 put its top at 0, so a unit box rests with
    // its centre at 0.5.
    EXPECT_NEAR(box.Position().y, 0.5f, 0.03f) << "resting on the ground's top at y = 0";
    EXPECT_NEAR(box.Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(box.ZAngle(), 0.0f, 0.1f);
    EXPECT_NEAR(body.Velocity().Magnitude(), 0.0f, 1e-3f);
    EXPECT_TRUE(body.IsSleeping());
}

// Samples its body's vertical velocity every step, and sleeps while the body sleeps.
class VelocitySampler : public engine::Component {
    QUOR_OBJECT(VelocitySampler, engine::Component)

public:
    std::vector<float> samples;

    // Ties this component's sleep to the body's. FixedUpdate cannot end its own sleep, since it is
    // no longer called, so the wake-up has to come from the body.
    void Start() override { GetComponent<engine::Rigidbody2D>()->WakeWithBody(*this); }
    void FixedUpdate() override
    {
        const engine::Rigidbody2D& body = *GetComponent<engine::Rigidbody2D>();
        // The sample is stored before the sleep check, so the last one before a sleep is that of
        // the sleeping body. The test relies on this when it expects exactly 0.
        samples.push_back(body.Velocity().y);
        if (body.IsSleeping())
            Sleep(engine::CallsFixedUpdate);
    }
};

QUOR_REGISTER(VelocitySampler) {}

TEST(Rigidbody2D, AComponentSleepingWithItsBodyWakesWhenCodeOrAContactWakesTheBody)
{
    engine::World world;
    MakeBox(world, "Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    engine::SceneObject& box = MakeDynamicBox(world, "Box", {0.0f, 0.5f});
    auto& body = *box.GetComponent<engine::Rigidbody2D>();
    auto& sampler = box.AddComponent<VelocitySampler>();
    RunSteps(world, 100);
    // Without a sleeping body the checks for waking below would pass without proving anything, so
    // the test stops here if it is still awake.
    ASSERT_TRUE(body.IsSleeping());
    EXPECT_TRUE(sampler.IsSleeping(engine::CallsFixedUpdate));
    EXPECT_EQ(sampler.samples.back(), 0.0f);

    // Code: the velocity set is what the next step's sample sees.
    body.SetVelocity({0.0f, 3.0f});
    // No step has run since the velocity was set, so the wake-up must reach the sampler from
    // within that call.
    EXPECT_FALSE(sampler.IsSleeping(engine::CallsFixedUpdate));
    RunSteps(world, 1);
    // Exactly 3, because FixedUpdate samples before the step lets gravity work on the body.
    EXPECT_EQ(sampler.samples.back(), 3.0f);

    // Four seconds for the box to rise, fall back and sleep again, so that the contact case also
    // starts from rest.
    RunSteps(world, 200);
    ASSERT_TRUE(body.IsSleeping());
    ASSERT_TRUE(sampler.IsSleeping(engine::CallsFixedUpdate));
    // A contact: a box landing on it wakes it inside a step, and the sampling with it.
    MakeDynamicBox(world, "Falling", {0.0f, 3.0f});
    // The sampler sleeps at this point, so the count can only grow if the landing box wakes it.
    const std::size_t before = sampler.samples.size();
    RunSteps(world, 60);
    EXPECT_GT(sampler.samples.size(), before);
}

TEST(Rigidbody2D, ABodyMadeKinematicHangsStillAndFallsAgainWhenMadeDynamic)
{
    engine::World world;
    MakeBox(world, "Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    engine::SceneObject& box = MakeDynamicBox(world, "Box", {0.0f, 5.0f});
    auto& body = *box.GetComponent<engine::Rigidbody2D>();
    RunSteps(world, 10);

    body.SetIsKinematic(true);
    // The ten steps of falling left a downward speed, and a kinematic body keeps moving at its
    // velocity. Without this reset the box would sink instead of hanging still.
    body.SetVelocity({0.0f, 0.0f});
    const float held = box.Position().y;
    RunSteps(world, 30);
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_EQ(body.BodyType(), RigidbodyType2D::Kinematic);
    // Gravity does not act on a kinematic body, so the height must be the same after 30 steps.
    EXPECT_FLOAT_EQ(box.Position().y, held);

    body.SetIsKinematic(false);
    EXPECT_EQ(body.BodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body.Mass(), 1.0f) << "the mass survives the change of type";
    // No velocity is given here. Gravity alone has to take hold again, and four seconds cover the
    // fall from below 5 and the settling.
    RunSteps(world, 200);
    EXPECT_NEAR(box.Position().y, 0.5f, 0.03f) << "falls and lands as before";
}

TEST(Rigidbody2D, CollidersOnChildrenJoinTheNearestBodyUpTheirHierarchy)
{
    engine::World world;
    engine::SceneObject& cart = world.CreateObject("Cart");
    cart.SetPosition({0.0f, 4.0f});
    auto& cartBody = cart.AddComponent<engine::Rigidbody2D>();
    engine::SceneObject& wheel = world.CreateObject("Wheel");
    wheel.SetParent(cart);
    wheel.SetLocalPosition({1.0f, 0.0f});
    auto& wheelShape = wheel.AddComponent<engine::CircleCollider2D>();
    engine::SceneObject& load = world.CreateObject("Load");
    load.SetParent(wheel);
    // The load has a body of its own, so its box belongs to that one although the cart's body is
    // further up the same chain.
    auto& loadBody = load.AddComponent<engine::Rigidbody2D>();
    auto& loadShape = load.AddComponent<engine::BoxCollider2D>();
    engine::SceneObject& post = MakeBox(world, "Post", {10.0f, 0.0f});

    // Attaches the colliders to their bodies without running a step, so the checks below see the
    // objects where they were placed, before gravity moves them.
    world.GetSystem<engine::Physics2D>().SyncTransforms();
    EXPECT_EQ(wheelShape.AttachedRigidbody(), &cartBody);
    EXPECT_EQ(loadShape.AttachedRigidbody(), &loadBody);
    EXPECT_EQ(post.GetComponent<engine::Collider2D>()->AttachedRigidbody(), nullptr) << "no body: static";
    // The cart has no shape of its own, and the load's box counts for the load's body. The wheel
    // at local x = 1 is therefore the only shape that gives the cart its centre of mass.
    EXPECT_NEAR(cartBody.WorldCenterOfMass().x, 1.0f, 1e-4f) << "the child's shape places the parent's mass";

    RunSteps(world, 10);
    EXPECT_LT(cart.Position().y, 4.0f);
    EXPECT_NEAR(wheel.Position().x - cart.Position().x, 1.0f, 1e-4f) << "the child rides on its parent's body";

    // A body added later takes over the colliders that were static.
    auto& postBody = post.AddComponent<engine::Rigidbody2D>();
    // One step is enough for the post's collider to change from static to the new body and for
    // that body to start falling from y = 0.
    RunSteps(world, 1);
    EXPECT_EQ(post.GetComponent<engine::Collider2D>()->AttachedRigidbody(), &postBody);
    EXPECT_LT(post.Position().y, 0.0f) << "and falls";
}

// "Outer" at the origin, its child "Arm" at (1, 0) and the arm's child "Hand" at (2, 0) with a unit box;
// "Other" at (10, 0) on its own. A case puts kinematic bodies on some of them, lets the physics build,
// then changes what lies above the hand without touching the hand itself.
struct Rig {
    engine::SceneObject& outer;
    engine::SceneObject& arm;
    engine::SceneObject& hand;
    engine::SceneObject& other;
};

// One row of the table: which objects get a body at the start, what is changed, and who must carry
// the box in the end. The bodies and the carrier are given as object names because the objects
// exist only once the test has built its world.
struct CarrierCase {
    const char* name;
    std::vector<const char*> bodies;
    std::function<void(engine::World&, Rig&)> change;
    const char* carrier; // the object whose body carries the hand's box afterwards; null: static
};

// GoogleTest finds this overload by its name and argument type and uses it to print the parameter.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const CarrierCase& c, std::ostream* out) { *out << c.name; }

// Kinematic, so that gravity does not move the rig and the only motion is what the test asks for.
void AddKinematicBody(engine::SceneObject& object)
{
    object.AddComponent<engine::Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
}

class CarrierChanges : public ::testing::TestWithParam<CarrierCase> {};

TEST_P(CarrierChanges, AColliderRidesOnTheNearestBodyAboveItOnceWhatIsAboveItChanged)
{
    const CarrierCase& c = GetParam();
    engine::World world;
    Rig rig{world.CreateObject("Outer"), world.CreateObject("Arm"), world.CreateObject("Hand"), world.CreateObject("Other")};
    rig.arm.SetParent(rig.outer);
    rig.arm.SetLocalPosition({1.0f, 0.0f, 0.0f});
    rig.hand.SetParent(rig.arm);
    rig.hand.SetLocalPosition({1.0f, 0.0f, 0.0f});
    rig.other.SetPosition({10.0f, 0.0f, 0.0f});
    const auto& shape = rig.hand.AddComponent<engine::BoxCollider2D>();
    for (const char* name : c.bodies)
        AddKinematicBody(*world.FindObject(name));
    // Lets the box attach to its first carrier. Without this step the change would come before
    // anything was built, and the test would only cover a first build.
    RunSteps(world, 1);

    c.change(world, rig);
    // The new carrier is read after a step, since that is when the physics takes up what changed
    // above the box.
    RunSteps(world, 1);
    const engine::Rigidbody2D* carrier = c.carrier ? world.FindObject(c.carrier)->GetComponent<engine::Rigidbody2D>() : nullptr;
    EXPECT_EQ(shape.AttachedRigidbody(), carrier);

    // The bodies on roots travel apart in one step: the box must end where its object does, carried
    // along or left behind.
    const auto rise = [](engine::SceneObject& root, float height) {
        if (auto* body = root.GetComponent<engine::Rigidbody2D>(); body && body->IsActiveAndEnabled() && !root.Parent())
            body->MovePosition(root.Position().XY() + Vector2{0.0f, height});
    };
    // The two roots go 3 up and 3 down. A box left on the wrong body would end at least 3 units
    // from the hand, far outside its half width of 0.5.
    rise(rig.outer, 3.0f);
    rise(rig.other, -3.0f);
    RunSteps(world, 1);
    // The hand's position is the centre of its box, so the shape must cover that point if it moved
    // with the object, or stayed with it.
    EXPECT_TRUE(shape.OverlapPoint(rig.hand.Position().XY()));
}

void ArmToOther(engine::World&, Rig& rig) { rig.arm.SetParent(rig.other); }
// With false the arm keeps its local (1, 0) instead of its place in the world. Under the other
// object at (10, 0) the arm lands at (11, 0) and the hand at (12, 0), so the box has to jump as
// well as change its carrier.
void ArmToOtherKeepingLocalPose(engine::World&, Rig& rig) { rig.arm.SetParent(rig.other, false); }

// The rows cover a new parent, a new grandparent, and bodies added, disabled or destroyed above
// the hand. A null carrier is expected where no enabled body is left on the way up. The last row
// starts with two bodies in the chain, so destroying the nearer one must hand the box to the
// farther one and not make it static.
INSTANTIATE_TEST_SUITE_P(
    Hierarchies, CarrierChanges,
    ::testing::Values(
        CarrierCase{"ParentMovedFromOneBodyToAnother", {"Outer", "Other"}, ArmToOther, "Other"},
        CarrierCase{"ParentMovedFromOneBodyToAnotherKeepingItsLocalPose", {"Outer", "Other"}, ArmToOtherKeepingLocalPose, "Other"},
        CarrierCase{"ParentMovedFromNoBodyToABody", {"Other"}, ArmToOther, "Other"},
        CarrierCase{"ParentMovedFromNoBodyToABodyKeepingItsLocalPose", {"Other"}, ArmToOtherKeepingLocalPose, "Other"},
        CarrierCase{"ParentMovedFromABodyToAnObjectWithoutOne", {"Outer"}, ArmToOther, nullptr},
        CarrierCase{"ParentMadeARootLeavingItsBody", {"Outer"},
                    [](engine::World&, Rig& rig) { rig.arm.SetParent({}); }, nullptr},
        CarrierCase{"GrandparentMovedFromNoBodyToABody", {"Other"},
                    [](engine::World&, Rig& rig) { rig.outer.SetParent(rig.other); }, "Other"},
        CarrierCase{"BodyAddedToTheParent", {},
                    [](engine::World&, Rig& rig) { AddKinematicBody(rig.arm); }, "Arm"},
        CarrierCase{"BodyAddedBetweenTheColliderAndItsBody", {"Outer"},
                    [](engine::World&, Rig& rig) { AddKinematicBody(rig.arm); }, "Arm"},
        CarrierCase{"BodyOfTheGrandparentDisabled", {"Outer"},
                    [](engine::World&, Rig& rig) { rig.outer.GetComponent<engine::Rigidbody2D>()->SetEnabled(false); },
                    nullptr},
        CarrierCase{"BodyOfTheGrandparentDestroyed", {"Outer"},
                    [](engine::World& world, Rig& rig) { world.Destroy(*rig.outer.GetComponent<engine::Rigidbody2D>()); },
                    nullptr},
        CarrierCase{"NearerBodyDestroyedLeavingTheFartherOne", {"Outer", "Arm"},
                    [](engine::World& world, Rig& rig) { world.Destroy(*rig.arm.GetComponent<engine::Rigidbody2D>()); },
                    "Outer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody2D, TheObjectsScaleAppliesToItsColliders)
{
    engine::World world;
    engine::SceneObject& box = MakeBox(world, "Box", {1.0f, 2.0f});
    box.SetLocalScale({2.0f, 3.0f, 1.0f});
    engine::SceneObject& ball = world.CreateObject("Ball");
    // The default circle takes the larger factor, giving a radius of 0.5 * 2 = 1, while its offset
    // of 1 is scaled along x to 2.
    ball.SetLocalScale({2.0f, 1.0f, 1.0f});
    ball.AddComponent<engine::CircleCollider2D>().SetOffset({1.0f, 0.0f});
    engine::SceneObject& wedge = world.CreateObject("Wedge");
    // Turns the triangle (0, 0), (2, 0), (0, 1) into (0, 0), (-2, 0), (0, 1). The mirroring
    // reverses the order in which its corners run round the outline.
    wedge.SetLocalScale({-1.0f, 1.0f, 1.0f});
    wedge.AddComponent<engine::PolygonCollider2D>().SetPath(0, {{0.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 1.0f}});

    const engine::Bounds boxBounds = box.GetComponent<engine::Collider2D>()->GetBounds();
    EXPECT_EQ(boxBounds.center, (engine::Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(boxBounds.Size(), (engine::Vector3{2.0f, 3.0f, 0.0f}));
    const engine::Bounds ballBounds = ball.GetComponent<engine::Collider2D>()->GetBounds();
    EXPECT_EQ(ballBounds.center, (engine::Vector3{2.0f, 0.0f, 0.0f})) << "the offset is scaled too";
    EXPECT_EQ(ballBounds.extents, (engine::Vector3{1.0f, 1.0f, 0.0f})) << "a circle takes the larger scale";
    const engine::Bounds wedgeBounds = wedge.GetComponent<engine::Collider2D>()->GetBounds();
    EXPECT_EQ(wedgeBounds.Min(), (engine::Vector3{-2.0f, 0.0f, 0.0f})) << "a mirrored outline still makes a shape";
    EXPECT_EQ(wedgeBounds.Max(), (engine::Vector3{0.0f, 1.0f, 0.0f}));

    std::array<engine::Collider2D*, 4> found{};
    auto& physics = world.GetSystem<engine::Physics2D>();
    // The scaled box spans x from 0 to 2 and y from 0.5 to 3.5, so this point lies just inside a
    // corner that the unscaled box would not reach.
    EXPECT_EQ(physics.OverlapPoint({1.9f, 3.4f}, found), 1) << "the scaled box reaches there";
    // At x = -1.5 the slanted edge of the wedge is 0.25 high, so a point at 0.2 is just under it.
    EXPECT_EQ(physics.OverlapPoint({-1.5f, 0.2f}, found), 1) << "the mirrored wedge reaches there";
    EXPECT_EQ(found[0], wedge.GetComponent<engine::Collider2D>());

    // Now the box spans only 0.75 to 1.25 by 1.75 to 2.25. The query follows with no step between,
    // so it has to notice the new scale by itself.
    box.SetLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_EQ(physics.OverlapPoint({1.9f, 3.4f}, found), 0) << "a new scale rebuilds the shape";
}

TEST(Rigidbody2D, ForcesImpulsesAndMovesChangeTheBodyAsTheirUnitsSay)
{
    engine::World world;
    engine::SceneObject& object = MakeDynamicBox(world, "Puck", {0.0f, 0.0f});
    auto& body = *object.GetComponent<engine::Rigidbody2D>();
    // Without gravity, the pushes below are the only things that change the velocity.
    body.SetGravityScale(0.0f);
    body.SetMass(2.0f);

    body.AddImpulse({4.0f, 0.0f});
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-5f) << "an impulse of 4 on a mass of 2 gives 2 units per second at once";
    body.SetVelocity({0.0f, 0.0f});
    // Unlike the impulse, a force works over the time of a step, so its effect is read after one:
    // 2 / 2 * 0.02 = 0.02.
    body.AddForce({2.0f, 0.0f});
    RunSteps(world, 1);
    EXPECT_NEAR(body.Velocity().x, 0.02f, 1e-5f) << "a force of 2 on a mass of 2 over one 0.02 s step";

    body.SetVelocity({0.0f, 0.0f});
    // An upward push half a unit to the right of the centre turns the body counterclockwise, which
    // is the positive direction.
    body.AddImpulseAtPosition({0.0f, 1.0f}, body.WorldCenterOfMass() + Vector2{0.5f, 0.0f});
    EXPECT_GT(body.AngularVelocity(), 0.0f) << "an impulse beside the centre turns the body";

    // Clears the spin and the speed left by the impulses, so that the pose after the next step
    // comes from the two moves alone.
    body.SetAngularVelocity(0.0f);
    body.SetIsKinematic(true);
    body.SetVelocity({0.0f, 0.0f});
    body.MovePosition({3.0f, 1.0f});
    body.MoveRotation(90.0f);
    RunSteps(world, 1);
    EXPECT_NEAR(object.Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(object.Position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(object.ZAngle(), 90.0f, 1e-3f);
    EXPECT_EQ(body.Velocity(), (Vector2{0.0f, 0.0f})) << "a move leaves the velocity as it was";
}

// A body leaving and joining the physics keeps the move it was asked for, and however often a move is
// asked for before a step, the step makes it once: the velocity is the one the body had before.
TEST(Rigidbody2D, AMoveAskedForBeforeTheBodyLeavesOrJoinsThePhysicsHappensAtTheFirstStepItIsIn)
{
    engine::World world;
    engine::RigidbodyType2D kinematic = engine::RigidbodyType2D::Kinematic;
    // The last argument gives the box a body of that type. Called without it, as for the ground
    // elsewhere, the helper makes a box with no body.
    engine::SceneObject& object = MakeBox(world, "Lift", {0.0f, 0.0f}, {1.0f, 1.0f}, &kinematic);
    auto& body = *object.GetComponent<engine::Rigidbody2D>();
    body.SetVelocity({0.0f, 0.5f});
    RunSteps(world, 1);

    body.MovePosition({2.0f, 0.0f});
    body.SetEnabled(false);
    // The steps run while the body is out of the physics, so the move must neither happen nor get
    // lost.
    RunSteps(world, 2);
    EXPECT_EQ(object.Position().x, 0.0f);
    body.SetEnabled(true);
    // Replaces the target still waiting from before: the object ends at x = 3, not at 2.
    body.MovePosition({3.0f, 0.0f});
    body.MoveRotation(30.0f);
    // Leaves and joins again with no step between, so the waiting move and turn have to survive
    // the round trip.
    body.SetEnabled(false);
    body.SetEnabled(true);
    RunSteps(world, 1);
    EXPECT_NEAR(object.Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(object.ZAngle(), 30.0f, 1e-3f);
    // Going 3 units in one 0.02 s step would take a speed of 150. None of it may stay behind in
    // the velocity, which is still the 0.5 set at the start.
    EXPECT_NEAR(body.Velocity().y, 0.5f, 1e-6f);
    EXPECT_EQ(body.Velocity().x, 0.0f);
}

TEST(Rigidbody2D, AnObjectMovedByCodeTakesItsBodyAlongBeforeTheNextStep)
{
    engine::World world;
    engine::SceneObject& object = MakeDynamicBox(world, "Crate", {0.0f, 0.0f});
    auto& body = *object.GetComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    RunSteps(world, 2);
    // Written to the object and not to the body. The next step has to read this pose before it
    // moves anything, or it would write the body's old pose back over it.
    object.SetPosition({5.0f, 5.0f});
    object.SetZAngle(30.0f);
    RunSteps(world, 1);
    EXPECT_NEAR(body.Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body.Rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(object.Position().x, 5.0f, 1e-5f) << "and the step does not undo the move";
}

TEST(Rigidbody2D, ADisabledBodyLeavesItsCollidersStaticAndKeepsItsVelocity)
{
    engine::World world;
    engine::SceneObject& object = MakeDynamicBox(world, "Crate", {0.0f, 0.0f});
    auto& body = *object.GetComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetVelocity({1.0f, 0.0f});
    body.SetEnabled(false);
    // The box is static meanwhile, so the velocity of 1 has no effect, but the body must remember
    // it.
    RunSteps(world, 5);
    EXPECT_EQ(object.Position().x, 0.0f);
    EXPECT_EQ(object.GetComponent<engine::Collider2D>()->AttachedRigidbody(), nullptr);
    body.SetEnabled(true);
    RunSteps(world, 5);
    // Five steps of 0.02 s at 1 unit per second make 0.1, counted from the moment the body was
    // enabled again.
    EXPECT_NEAR(object.Position().x, 0.1f, 1e-4f);
    EXPECT_EQ(object.GetComponent<engine::Collider2D>()->AttachedRigidbody(), &body);
}

TEST(Rigidbody2D, NonFiniteTransformsWrittenByCodeAreRefusedBeforeTheyReachTheBody)
{
    engine::World world;
    MakeBox(world, "Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    engine::SceneObject& box = MakeDynamicBox(world, "Box", {0.0f, 3.0f});
    RunSteps(world, 5);
    const engine::Vector3 before = box.Position();
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Starts to capture after the ordinary steps, so the list compared below holds only what the
    // writes report.
    engine::LogCapture log;
    // One entry for each way of writing a transform, each with an infinity or a NaN in at least
    // one part.
    const std::function<void()> writes[] = {
        [&] { box.SetPosition({infinity, 0.0f}); },
        [&] { box.SetLocalPosition({0.0f, nan}); },
        [&] { box.SetZAngle(infinity); },
        [&] { box.SetLocalRotation({0.0f, 0.0f, nan, 1.0f}); },
        [&] { box.SetLocalScale({1.0f, -infinity, 1.0f}); },
        [&] { box.SetPositionAndRotation({nan, 0.0f, 0.0f}, {0.0f, 0.0f, infinity, 1.0f}); },
    };
    for (const auto& write : writes)
        write();
    const std::string refusal = "refused a value that is not finite (infinite or NaN); the transform stays as it was";
    // Six writes give seven messages, because the one that sets position and rotation together
    // reports each of them. The order of the list follows the order of the writes.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"SceneObject \"Box\": the position " + refusal,
                                        "SceneObject \"Box\": the position " + refusal,
                                        "SceneObject \"Box\": the rotation " + refusal,
                                        "SceneObject \"Box\": the rotation " + refusal,
                                        "SceneObject \"Box\": the scale " + refusal,
                                        "SceneObject \"Box\": the position " + refusal,
                                        "SceneObject \"Box\": the rotation " + refusal}));
    // Compared exactly: a refused write must not change even the parts that were finite.
    EXPECT_EQ(box.Position(), before);
    RunSteps(world, 5);
    EXPECT_TRUE(box.Position().IsFinite());
    EXPECT_LT(box.Position().y, before.y) << "the body goes on falling";
}

} // namespace
} // namespace physicstest
