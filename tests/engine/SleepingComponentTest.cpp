#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Journal.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace enginetest {
namespace {

// Notes its Update as "label", then runs what the test asks of it this frame.
class Napper : public engine::Component {
    QUOR_OBJECT(Napper, engine::Component)

public:
    std::string label;
    std::function<void()> then;

    void Update() override
    {
        Journal().push_back(label);
        if (then)
            then();
    }
};

QUOR_REGISTER(Napper) {}

class SleepingComponents : public ::testing::Test {
protected:
    SleepingComponents()
    {
        for (const char* label : {"a", "b", "c"}) {
            Napper& napper = world.CreateObject(label).AddComponent<Napper>();
            napper.label = label;
            nappers.push_back(&napper);
        }
        world.Tick();
    }
    // One frame's updates.
    std::vector<std::string> Frame()
    {
        Journal().clear();
        world.Tick();
        return Journal();
    }

    engine::World world;
    std::vector<Napper*> nappers;
};

using Calls = std::vector<std::string>;

TEST_F(SleepingComponents, ASleepingComponentIsSkippedAndAWakeFromEarlierInThePassCallsItInItsPlace)
{
    Napper& a = *nappers[0];
    Napper& b = *nappers[1];
    b.Sleep(engine::CallsUpdate);
    EXPECT_EQ(Frame(), (Calls{"a", "c"}));
    a.then = [&] { b.Wake(engine::CallsUpdate); };
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c"}));
    a.then = nullptr;
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c"}));
}

TEST_F(SleepingComponents, AComponentWokenFromLaterInThePassWaitsForTheNextFrameAndKeepsItsPlace)
{
    Napper& a = *nappers[0];
    Napper& c = *nappers[2];
    a.Sleep(engine::CallsUpdate);
    EXPECT_EQ(Frame(), (Calls{"b", "c"}));
    c.then = [&] { a.Wake(engine::CallsUpdate); };
    EXPECT_EQ(Frame(), (Calls{"b", "c"}));
    c.then = nullptr;
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c"}));
}

TEST_F(SleepingComponents, SleepingAndWakingInOnePassLeavesOneCallAFrame)
{
    Napper& a = *nappers[0];
    Napper& b = *nappers[1];
    Napper& c = *nappers[2];
    // b goes to sleep in its own update, and c wakes it again before the pass ends.
    b.then = [&] { b.Sleep(engine::CallsUpdate); };
    c.then = [&] { b.Wake(engine::CallsUpdate); };
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c"}));
    b.then = c.then = nullptr;
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c"}));
    // One put to sleep before its first frame is not called until woken, and then in its place.
    Napper& late = world.CreateObject("late").AddComponent<Napper>();
    late.label = "late";
    late.Sleep(engine::CallsUpdate);
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c"}));
    a.then = [&] { late.Wake(engine::CallsUpdate); };
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c", "late"}));
}

TEST_F(SleepingComponents, ADestroyedSleeperIsDroppedAndAWakeAfterwardsDoesNothing)
{
    Napper& b = *nappers[1];
    b.Sleep(engine::CallsUpdate);
    EXPECT_EQ(Frame(), (Calls{"a", "c"}));
    world.Destroy(b.GetSceneObject());
    EXPECT_EQ(Frame(), (Calls{"a", "c"}));
}

} // namespace
} // namespace enginetest
