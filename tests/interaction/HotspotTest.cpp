/*
 * Checks a hotspot's trigger lists directly, without a pointer or a drag: the tests call the
 * Hotspot's queries and SendInteractionEvent themselves with pickables from the scene. Sending
 * only reports whether an entry matched; the events go out when the frame ends, so the tests tick
 * once before reading the results. Those show up in the logic machine's events, in the drawer
 * machine's current state and in Notes().
 */
#include <gtest/gtest.h>

#include "InteractionTestKit.h"
#include "engine/Log.h"
#include "interaction/Hotspot.h"
#include "interaction/Pickable.h"

namespace interactiontest {
namespace {

using Quor::Framework::Hotspot;
using Quor::Framework::Pickable;
using Strings = std::vector<std::string>;

// A drawer that two pickables can be dropped in: the key twice (once for the logic machine, once for
// the drawer's own), the coin with an empty event; the hover list names the coin then the key.
std::string DrawerScene(const std::string& storeVariable = "tapped")
{
    // A second machine beside the logic one. Its states note what the variable "tapped" holds when
    // they are entered, which shows whether the hotspot stored itself before the event came.
    const std::string drawer = R"({"id": "drawerLogic", "name": "DrawerLogic", "components": [{"type": "StateMachine",
      "settings": {"name": "Drawer"}, "machine": {
        "variables": [{"name": "tapped", "type": "SceneObject"}],
        "globalTransitions": {"KEY_IN": "KeyIn", "": "Empty"},
        "states": [{"name": "Idle"},
          {"name": "KeyIn", "actions": [{"type": "NoteTarget", "settings": {"target": {"var": "tapped"}, "label": "drawer"}}]},
          {"name": "Empty", "actions": [{"type": "NoteTarget", "settings": {"target": {"var": "tapped"}, "label": "empty"}}]}]}}]})";
    const std::string pickables = R"({"id": "key", "name": "Key", "layer": 9, "components": [{"type": "Pickable"}]},
      {"id": "coin", "name": "Coin", "layer": 9, "components": [{"type": "Pickable"}]},
      {"id": "stone", "name": "Stone", "layer": 9, "components": [{"type": "Pickable"}]})";
    // Only keyToLogic names a machine; the other entries leave it out and so depend on the
    // hotspot's own controller. The key appears twice in both lists, which lets the tests tell
    // "all matches" from "the first match".
    const std::string assets = R"({"id": "keyToLogic", "type": "TriggerEvent", "settings": {
        "fsmController": {"ref": "logic"}, "activationEvent": "TAP", "trigger": {"ref": "key"}}},
      {"id": "keyToDrawer", "type": "TriggerEvent", "settings": {"activationEvent": "KEY_IN", "trigger": {"ref": "key"}}},
      {"id": "coinIn", "type": "TriggerEvent", "settings": {"activationEvent": "", "trigger": {"ref": "coin"}}},
      {"id": "coinOver", "type": "TriggerEvent", "settings": {"activationEvent": "COIN_OVER", "trigger": {"ref": "coin"}}},
      {"id": "keyOver", "type": "TriggerEvent", "settings": {"activationEvent": "KEY_OVER", "trigger": {"ref": "key"}}},
      {"id": "keyOverAgain", "type": "TriggerEvent", "settings": {"activationEvent": "KEY_OVER_2", "trigger": {"ref": "key"}}})";
    // storeVariable is the name of the variable the hotspot writes itself to. Both machines are
    // looked at for it, so a name that neither has leaves "tapped" unset.
    return SceneJson(LogicJson() + ",\n" + drawer + ",\n" + pickables + ",\n" +
                         HotspotJson("drawer", "Drawer", 0, 0, 0,
                                     R"("_fsmController": {"ref": "drawerLogic"}, "_storeGAOToVariable": ")" +
                                         storeVariable + R"(",
                                        "_actionTriggers": [{"ref": "keyToLogic"}, {"ref": "keyToDrawer"}, {"ref": "coinIn"}],
                                        "_overTriggers": [{"ref": "coinOver"}, {"ref": "keyOver"}, {"ref": "keyOverAgain"}])"),
                     assets);
}

// The scene is built on the world, so the world has to be declared first and is destroyed last.
// Loading is left to each test because the variable name differs; the helpers look objects up
// unchecked and work only after that.
class HotspotDrops : public ::testing::Test {
protected:
    Pickable* Find(const char* name) const { return world.FindObject(name)->GetComponent<Pickable>(); }
    Hotspot& Drawer() const { return *world.FindObject("Drawer")->GetComponent<Hotspot>(); }
    // The machine is found by its own name "Drawer", not by that of the object "DrawerLogic" that
    // carries it.
    engine::StateMachine& DrawerMachine() const
    {
        return *engine::StateMachine::Find(*world.FindObject("DrawerLogic"), "Drawer");
    }

    engine::World world;
    Scene scene{world};
};

TEST_F(HotspotDrops, TheQueriesFindTheEntriesThatNameAPickableInListOrder)
{
    ASSERT_TRUE(scene.Load(DrawerScene()));
    Hotspot& drawer = Drawer();
    EXPECT_TRUE(drawer.CanInteractWith(Find("Key")));
    EXPECT_FALSE(drawer.CanInteractWith(Find("Stone")));
    EXPECT_FALSE(drawer.GetInteractionWith(Find("Stone")).has_value()) << "none, not an empty list";
    const auto forKey = drawer.GetInteractionWith(Find("Key"));
    // Stops the test here if there is no list, since the lines below read through the optional.
    ASSERT_TRUE(forKey.has_value());
    ASSERT_EQ(forKey->size(), 2u);
    EXPECT_EQ((*forKey)[0]->activationEvent, "TAP");
    EXPECT_EQ((*forKey)[1]->activationEvent, "KEY_IN");
    EXPECT_TRUE(drawer.CanOverWith(Find("Coin")));
    EXPECT_FALSE(drawer.CanOverWith(Find("Stone")));
    EXPECT_EQ(drawer.GetEventOverWith(Find("Key"))->activationEvent, "KEY_OVER") << "the first that names it";
    EXPECT_EQ(drawer.GetEventOverWith(Find("Stone")), nullptr);

    // Destroying the key leaves its two action entries in the list with nothing to point to. The
    // coin's single entry must not be affected.
    world.Destroy(*world.FindObject("Key"));
    // The key's entries now name no pickable.
    EXPECT_FALSE(drawer.CanInteractWith(Find("Coin")) && drawer.GetInteractionWith(Find("Coin"))->size() != 1u);
    // An entry whose pickable is gone matches null, so asking with null finds the key's two former
    // entries.
    ASSERT_TRUE(drawer.GetInteractionWith(nullptr).has_value());
    EXPECT_EQ(drawer.GetInteractionWith(nullptr)->size(), 2u);
}

TEST_F(HotspotDrops, ADropSendsEveryMatchingEntrysEventAtTheEndOfTheFrameInListOrder)
{
    ASSERT_TRUE(scene.Load(DrawerScene()));
    // The answer comes at once, while the events themselves still wait for the end of the frame.
    EXPECT_TRUE(Drawer().SendInteractionEvent(Find("Key")));
    EXPECT_TRUE(scene.LogicEvents().empty()) << "nothing before the end of the frame";
    EXPECT_TRUE(Notes().empty());
    scene.Tick();
    // The first entry names its own machine; the second falls back to the drawer's, and both had the
    // drawer in their variable when the event arrived.
    EXPECT_EQ(scene.LogicEvents(), Strings{"TAP"});
    // KEY_IN carries no machine of its own, so reaching this state shows the fallback to the
    // hotspot's controller.
    EXPECT_EQ(DrawerMachine().CurrentStateName(), "KeyIn");
    // The order of the notes follows the list: keyToLogic stands before keyToDrawer.
    EXPECT_EQ(Notes(), (Strings{"tapped:Drawer", "drawer:Drawer"}));
}

TEST_F(HotspotDrops, AnEntryWithAnEmptyEventNameStillCountsAndSendsTheEmptyName)
{
    ASSERT_TRUE(scene.Load(DrawerScene()));
    // True means that an entry names the coin, not that its event has a name.
    EXPECT_TRUE(Drawer().SendInteractionEvent(Find("Coin")));
    scene.Tick();
    EXPECT_EQ(Notes(), Strings{"empty:Drawer"});
    // The stone is in no entry, so nothing is sent and the answer is false.
    EXPECT_FALSE(Drawer().SendInteractionEvent(Find("Stone")));
}

TEST_F(HotspotDrops, AMissingVariableIsSkippedAndTheEventStillArrives)
{
    // Neither machine has a variable of this name, so there is nowhere to store the hotspot.
    ASSERT_TRUE(scene.Load(DrawerScene("noSuchVariable")));
    engine::LogCapture log;
    Drawer().SendInteractionEvent(Find("Key"));
    scene.Tick();
    EXPECT_EQ(DrawerMachine().CurrentStateName(), "KeyIn");
    // Both events arrive in the usual order, but "tapped" still holds nothing.
    EXPECT_EQ(Notes(), (Strings{"tapped:none", "drawer:none"}));
    // Leaving the variable out is a normal case and must not be reported.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(HotspotDrops, AHotspotDeactivatedBeforeTheEndOfTheFrameSendsNothing)
{
    ASSERT_TRUE(scene.Load(DrawerScene()));
    Drawer().SendInteractionEvent(Find("Key"));
    // The events are already waiting at this point. Switching the hotspot off before the frame
    // ends has to cancel them, for the logic machine as well as for the drawer's own.
    world.FindObject("Drawer")->SetActive(false);
    scene.Tick();
    EXPECT_TRUE(scene.LogicEvents().empty());
    EXPECT_EQ(DrawerMachine().CurrentStateName(), "Idle");
}

} // namespace
} // namespace interactiontest
