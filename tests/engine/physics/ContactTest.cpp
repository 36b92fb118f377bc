/*
 * Checks which contact messages objects receive, in which step, and with what content. Logs
 * attached to the objects record each message as text along with its step number, and the tests
 * compare those lists after moving, destroying, disabling or relayering the objects. Moves made by
 * code are noticed at the next fixed step, which sends enter, stay or exit to both sides of a
 * pair. Destruction is the exception, since its exits are sent at once. Two small components
 * change the world from inside a message, to test that delivery copes with listeners that come and
 * go.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestKit.h"

namespace physicstest {
namespace {

using engine::Vector2;
using Entries = std::vector<std::string>;

// The label begins each recorded text, as in "zone:OnTriggerEnter2D:Mover", so entries show who
// heard them as well as whom they are about.
ContactLog& LogOn(engine::SceneObject& object, const std::string& label)
{
    auto& log = object.AddComponent<ContactLog>();
    log._label = label;
    return log;
}

// A weightless dynamic box far from everything, moved by code in the tests.
engine::SceneObject& MakeMover(engine::World& world, const std::string& name, float parkedAt = 0.0f)
{
    // The height can differ from mover to mover, so that several can be parked without touching
    // one another.
    engine::SceneObject& mover = MakeDynamicBox(world, name, {-20.0f, parkedAt});
    mover.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    return mover;
}

// Only the step numbers, in the order of arrival, so that a test can compare the timing apart from
// the texts.
std::vector<long> StepsOf(const ContactLog& log)
{
    std::vector<long> steps;
    for (const auto& entry : log._entries)
        steps.push_back(entry.step);
    return steps;
}

TEST(Contacts2D, ATriggerHearsEnterAtTheFirstStepOfAnOverlapStayAtEachLaterStepAndExitAtTheStepItEnds)
{
    engine::World world;
    engine::SceneObject& zone = MakeBox(world, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f});
    zone.GetComponent<engine::Collider2D>()->SetIsTrigger(true);
    ContactLog& zoneLog = LogOn(zone, "zone");
    engine::SceneObject& mover = MakeMover(world, "Mover");
    ContactLog& moverLog = LogOn(mover, "mover");
    auto& physics = world.GetSystem<engine::Physics2D>();

    // Lets a step see the mover in its parking place, so that the overlap starts with the move
    // below.
    RunSteps(world, 1);
    const long moved = physics.StepCount();
    mover.SetPosition({0.5f, 0.0f});
    // The first of these steps sends the enter and the other two send stays.
    RunSteps(world, 3);
    mover.SetPosition({20.0f, 0.0f});
    // The first step sends the exit. The second must send nothing, which the exact lists below
    // confirm.
    RunSteps(world, 2);

    EXPECT_EQ(zoneLog.Texts(), (Entries{"zone:OnTriggerEnter2D:Mover", "zone:OnTriggerStay2D:Mover",
                                        "zone:OnTriggerStay2D:Mover", "zone:OnTriggerExit2D:Mover"}));
    // Four messages in four consecutive steps: a stay never shares a step with its enter, and the
    // exit comes in the step after the last stay.
    EXPECT_EQ(StepsOf(zoneLog), (std::vector<long>{moved + 1, moved + 2, moved + 3, moved + 4}));
    EXPECT_EQ(moverLog.Texts(), (Entries{"mover:OnTriggerEnter2D:Zone", "mover:OnTriggerStay2D:Zone",
                                         "mover:OnTriggerStay2D:Zone", "mover:OnTriggerExit2D:Zone"}));
}

TEST(Contacts2D, AContactIsHeardInTheFirstFrameWhoseFixedStepFollowsTheMove)
{
    engine::World world;
    MakeBox(world, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}).GetComponent<engine::Collider2D>()->SetIsTrigger(true);
    engine::SceneObject& mover = MakeMover(world, "Mover");
    ContactLog& log = LogOn(mover, "mover");
    // Frames of 1/60 s against steps of 0.02 s: frame 1 runs no step, frames 2 to 6 one each.
    mover.SetPosition({0.0f, 0.0f});
    // One frame gathers 0.0167 s, less than a step of 0.02 s. The second frame brings it to 0.0333
    // s, which is enough for one.
    world.Tick();
    EXPECT_EQ(log.Texts(), Entries{}) << "frame 1 ran no step, so the overlap is not seen yet";
    world.Tick();
    EXPECT_EQ(log.Texts(), (Entries{"mover:OnTriggerEnter2D:Zone"})) << "frame 2's step saw it";
    EXPECT_EQ(world.GetTime().frameCount, 2);
}

TEST(Contacts2D, ABoxLandingOnTheGroundHearsANormalPointingFromTheOtherColliderTowardItself)
{
    engine::World world;
    engine::SceneObject& ground = MakeBox(world, "Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    ContactLog& groundLog = LogOn(ground, "ground");
    engine::SceneObject& box = MakeDynamicBox(world, "Box", {1.0f, 2.0f});
    ContactLog& boxLog = LogOn(box, "box");
    RunSteps(world, 60);

    // At least two, because the second entry is read below.
    ASSERT_GE(boxLog._collisions.size(), 2u);
    EXPECT_EQ(boxLog.Texts().front(), "box:OnCollisionEnter2D:Ground");
    EXPECT_EQ(boxLog.Texts()[1], "box:OnCollisionStay2D:Ground");
    const engine::Collision2D& landing = boxLog._collisions.front();
    // From the listener's side, the fields with "other" in their names hold its own collider and
    // body, and the plain ones hold those of the object it touched.
    EXPECT_EQ(landing.otherCollider.Get(), box.GetComponent<engine::Collider2D>());
    EXPECT_EQ(landing.rigidbody.Get(), nullptr) << "the ground has no body";
    EXPECT_EQ(landing.otherRigidbody.Get(), box.GetComponent<engine::Rigidbody2D>());
    EXPECT_LT(landing.relativeVelocity.y, -5.0f) << "the speed of the impact, taken before the step stopped it";
    ASSERT_EQ(landing.ContactCount(), 2) << "one point under each bottom corner";
    for (const engine::ContactPoint2D& point : landing.contacts) {
        EXPECT_NEAR(point.normal.x, 0.0f, 1e-4f);
        EXPECT_NEAR(point.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(point.point.y, 0.0f, 0.05f);
        // The box is centred on x = 1, so its corners are at 0.5 and 1.5, both half a unit from
        // the centre.
        EXPECT_NEAR(std::fabs(point.point.x - 1.0f), 0.5f, 0.05f);
    }

    ASSERT_FALSE(groundLog._collisions.empty());
    // The same landing from the other side: the colliders change places, and the relative velocity
    // and the normal change sign.
    const engine::Collision2D& seenByGround = groundLog._collisions.front();
    EXPECT_EQ(seenByGround.collider.Get(), box.GetComponent<engine::Collider2D>());
    EXPECT_EQ(seenByGround.rigidbody.Get(), box.GetComponent<engine::Rigidbody2D>());
    EXPECT_GT(seenByGround.relativeVelocity.y, 5.0f);
    EXPECT_NEAR(seenByGround.contacts.front().normal.y, -1.0f, 1e-4f);
}

TEST(Contacts2D, ContactsOfAChildColliderAlsoReachTheObjectOfItsBody)
{
    engine::World world;
    MakeBox(world, "Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    engine::SceneObject& cart = world.CreateObject("Cart");
    cart.SetPosition({0.0f, 1.0f});
    cart.AddComponent<engine::Rigidbody2D>();
    ContactLog& cartLog = LogOn(cart, "cart");
    engine::SceneObject& wheel = world.CreateObject("Wheel");
    // Keeps the local position of zero, so the wheel moves to where the cart is.
    wheel.SetParent(cart, false);
    wheel.AddComponent<engine::CircleCollider2D>();
    ContactLog& wheelLog = LogOn(wheel, "wheel");
    RunSteps(world, 30);
    ASSERT_FALSE(wheelLog.Texts().empty());
    EXPECT_EQ(wheelLog.Texts().front(), "wheel:OnCollisionEnter2D:Ground");
    ASSERT_FALSE(cartLog.Texts().empty());
    EXPECT_EQ(cartLog.Texts().front(), "cart:OnCollisionEnter2D:Ground");
    // The cart has no collider of its own, so the message must name the wheel's as the one that
    // touched.
    EXPECT_EQ(cartLog._collisions.front().otherCollider.Get(), wheel.GetComponent<engine::Collider2D>());
}

// On its first stay, gives the other boxes a contact log: listeners that arrive during the stays.
class Recruiter : public engine::Component {
    QUOR_OBJECT(Recruiter, engine::Component)

public:
    std::vector<engine::SceneObject*> recruits;
    std::vector<ContactLog*> logs;
    void OnCollisionStay2D(const engine::Collision2D&) override
    {
        // Adds listeners while stays are being delivered, to boxes whose contacts were already
        // there without anyone listening.
        for (engine::SceneObject* recruit : recruits)
            logs.push_back(&recruit->AddComponent<ContactLog>());
        // Later stays find the list empty, so each box gets one log only.
        recruits.clear();
    }
};
QUOR_REGISTER(Recruiter) {}

TEST(Contacts2D, ABoxThatGainsAListenerDuringTheStaysHearsItsContactPointsFromTheStart)
{
    engine::World world;
    MakeBox(world, "Ground", {0.0f, -0.5f}, {40.0f, 1.0f});
    Recruiter& recruiter = MakeDynamicBox(world, "Recruiter", {0.0f, 0.5f}).AddComponent<Recruiter>();
    // Boxes at x = 3 to 18, already resting on ground that reaches to 20, and far enough apart
    // that each touches nothing but the ground.
    for (int i = 0; i < 6; ++i)
        recruiter.recruits.push_back(&MakeDynamicBox(world, "Quiet" + std::to_string(i), {3.0f * (i + 1), 0.5f}));
    // Enough steps for the recruiter's first stay and for several more after the logs have been
    // added.
    RunSteps(world, 5);
    // Six logs mean that the recruiter did hear a stay and added them just once.
    ASSERT_EQ(recruiter.logs.size(), 6u);
    for (const ContactLog* log : recruiter.logs) {
        ASSERT_FALSE(log->_collisions.empty());
        for (const engine::Collision2D& collision : log->_collisions)
            EXPECT_EQ(collision.ContactCount(), 2) << "one point under each bottom corner, in every stay";
    }
}

// Destroys what it names in OnTriggerEnter2D: the other object, or its own.
class DestroyOnEnter : public engine::Component {
    QUOR_OBJECT(DestroyOnEnter, engine::Component)

public:
    bool _self = false;
    void OnTriggerEnter2D(engine::Collider2D& other) override
    {
        // Destroys an object while its own enter message is being handled, which is the situation
        // the test below is about.
        engine::World::Current().Destroy(_self ? GetSceneObject() : other.GetSceneObject());
    }
};
QUOR_REGISTER(DestroyOnEnter) {}

TEST(Contacts2D, DestroyingObjectsFromOnTriggerEnter2DIsSafeAndTheSurvivorsHearTheExitsAtOnce)
{
    for (const bool self : {false, true}) {
        SCOPED_TRACE(self ? "the trigger destroys itself" : "the trigger destroys what enters");
        engine::World world;
        engine::SceneObject& zone = MakeBox(world, "Zone", {0.0f, 0.0f}, {4.0f, 4.0f});
        zone.GetComponent<engine::Collider2D>()->SetIsTrigger(true);
        ContactLog& zoneLog = LogOn(zone, "zone");
        zone.AddComponent<DestroyOnEnter>()._self = self;
        std::vector<ContactLog*> moverLogs;
        // Parked at heights 0, 3 and 6, so the unit boxes do not touch before they are moved.
        for (int i = 0; i < 3; ++i)
            moverLogs.push_back(&LogOn(MakeMover(world, "Mover" + std::to_string(i), 3.0f * static_cast<float>(i)), "mover" + std::to_string(i)));
        RunSteps(world, 1);
        // Places them at x = -1.5, 0 and 1.5, all inside the zone and half a unit apart. All three
        // enters are then due in the same step, so the first destruction happens while others are
        // still waiting.
        for (int i = 0; i < 3; ++i)
            moverLogs[static_cast<std::size_t>(i)]->GetSceneObject().SetPosition({1.5f * static_cast<float>(i - 1), 0.0f});
        const std::size_t before = world.Objects().LiveCount();
        RunSteps(world, 3);

        if (self) {
            EXPECT_EQ(world.FindObject("Zone"), nullptr);
            // The zone died in its first enter. Only the mover of that pair heard anything: the enter
            // (sent to both sides) and then the exit; the others' enters were never sent.
            std::vector<Entries> heard;
            // Which mover comes first is left open, so the test looks for the one that heard
            // something.
            for (ContactLog* log : moverLogs)
                if (!log->Texts().empty())
                    heard.push_back(log->Texts());
            ASSERT_EQ(heard.size(), 1u);
            const std::string who = heard[0][0].substr(0, heard[0][0].find(':'));
            EXPECT_EQ(heard[0], (Entries{who + ":OnTriggerEnter2D:Zone", who + ":OnTriggerExit2D:Zone"}));
        } else {
            EXPECT_LT(world.Objects().LiveCount(), before);
            const Entries texts = zoneLog.Texts();
            ASSERT_EQ(texts.size(), 6u) << "each mover entered and was gone at once";
            std::vector<std::string> entered;
            // Goes through the texts in pairs, an enter and then its exit, and takes the mover's
            // name from what follows the last colon.
            for (std::size_t i = 0; i < texts.size(); i += 2) {
                const std::string mover = texts[i].substr(texts[i].rfind(':') + 1);
                EXPECT_EQ(texts[i], "zone:OnTriggerEnter2D:" + mover);
                EXPECT_EQ(texts[i + 1], "zone:OnTriggerExit2D:" + mover) << "the exit comes right after its enter";
                entered.push_back(mover);
            }
            // The order in which the movers enter is left open too, so the names are sorted before
            // they are compared.
            std::sort(entered.begin(), entered.end());
            EXPECT_EQ(entered, (Entries{"Mover0", "Mover1", "Mover2"}));
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(world.FindObject("Mover" + std::to_string(i)), nullptr);
        }
    }
}

TEST(Contacts2D, DisablingATouchingColliderSendsExitsAtTheNextStepAndEnablingItEntersAgain)
{
    engine::World world;
    engine::SceneObject& zone = MakeBox(world, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f});
    zone.GetComponent<engine::Collider2D>()->SetIsTrigger(true);
    ContactLog& zoneLog = LogOn(zone, "zone");
    engine::SceneObject& mover = MakeMover(world, "Mover");
    ContactLog& moverLog = LogOn(mover, "mover");
    mover.SetPosition({0.0f, 0.0f});
    RunSteps(world, 2);
    // Drops the enter and the stay from both logs, so the lists below begin with the effect of
    // disabling.
    zoneLog._entries.clear();
    moverLog._entries.clear();

    mover.GetComponent<engine::Collider2D>()->SetEnabled(false);
    EXPECT_EQ(zoneLog.Texts(), Entries{}) << "nothing is sent outside the step";
    RunSteps(world, 2);
    EXPECT_EQ(zoneLog.Texts(), (Entries{"zone:OnTriggerExit2D:Mover"}));
    EXPECT_EQ(moverLog.Texts(), (Entries{"mover:OnTriggerExit2D:Zone"})) << "the mover's other components still hear it";

    mover.GetComponent<engine::Collider2D>()->SetEnabled(true);
    RunSteps(world, 1);
    EXPECT_EQ(zoneLog.Texts(), (Entries{"zone:OnTriggerExit2D:Mover", "zone:OnTriggerEnter2D:Mover"}));

    // Unlike disabling, destroying does not wait for a step: the exit is already in the log on the
    // next line.
    world.Destroy(mover);
    EXPECT_EQ(zoneLog.Texts().back(), "zone:OnTriggerExit2D:Mover") << "a destroyed collider's partners hear at once";
    RunSteps(world, 2);
    // Exit, enter, exit. The steps after the destruction must not send the last exit a second
    // time.
    EXPECT_EQ(zoneLog.Texts().size(), 3u);
}

TEST(Contacts2D, TheLayerCollisionMatrixDecidesWhichLayersTouch)
{
    engine::World world;
    auto& physics = world.GetSystem<engine::Physics2D>();
    physics.IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(3, 4));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(4, 3));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(3, 5));
    // Of all the layers, only 4 is missing from the mask of layer 3.
    EXPECT_EQ(physics.GetLayerCollisionMask(3), ~engine::LayerMask::Of(4));

    MakeBox(world, "Ground", {0.0f, -0.5f}, {20.0f, 1.0f}).SetLayer(4);
    // Layer 3 is the ignored partner of the ground's layer and falls through, 5 was never touched,
    // and 4 shows that ignoring the pair does not stop a layer from touching itself.
    const struct {
        int layer;
        bool restsOnGround;
    } cases[] = {{3, false}, {5, true}, {4, true}};
    std::vector<engine::SceneObject*> boxes;
    for (const auto& c : cases) {
        engine::SceneObject& box = MakeDynamicBox(world, "Box", {3.0f * static_cast<float>(boxes.size()), 1.0f});
        box.SetLayer(c.layer);
        boxes.push_back(&box);
    }
    RunSteps(world, 60);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i]->Position().y > 0.0f, cases[i].restsOnGround) << "layer " << cases[i].layer;

    // Allowed again: the box that fell through is now inside the ground and gets pushed out of it.
    physics.IgnoreLayerCollision(3, 4, false);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(3, 4));

    engine::LogCapture log;
    // 32 is the first number past the valid range, so the call must be refused with a message.
    physics.IgnoreLayerCollision(3, 32);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (Entries{"Physics2D.IgnoreLayerCollision: layer 32 does not exist (layers run from 0 to 31); nothing changed"}));
}

TEST(Contacts2D, AnIgnoredLayerPairStopsATouchThatWasGoingOn)
{
    engine::World world;
    MakeBox(world, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}).GetComponent<engine::Collider2D>()->SetIsTrigger(true);
    engine::SceneObject& mover = MakeMover(world, "Mover");
    mover.SetLayer(2);
    ContactLog& log = LogOn(mover, "mover");
    mover.SetPosition({0.0f, 0.0f});
    RunSteps(world, 2);
    // The zone was never given a layer, so it is on 0. The two already overlap here, and the next
    // step has to end that with an exit although neither has moved.
    world.GetSystem<engine::Physics2D>().IgnoreLayerCollision(0, 2);
    RunSteps(world, 1);
    EXPECT_EQ(log.Texts(), (Entries{"mover:OnTriggerEnter2D:Zone", "mover:OnTriggerStay2D:Zone", "mover:OnTriggerExit2D:Zone"}));
}

} // namespace
} // namespace physicstest
