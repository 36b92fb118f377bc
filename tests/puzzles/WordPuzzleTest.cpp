/*
 * Plays a word puzzle in which letters are put on a row of slots and a completed word sends its
 * event to a state machine. Most tests drive it as a player would: PutLetter drags a letter with
 * the pointer, releases it and ticks while the letter glides to its slot. The last two skip the
 * dragging and call the slot operations by name through ByName. Results are read from the events
 * the state machine received, from the controller's record of busy slots, from letter positions
 * and from the number of snap sounds.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "DragTestKit.h"
#include "engine/Log.h"
#include "engine/audio/AudioManager.h"
#include "puzzles/Letter.h"
#include "puzzles/WordController.h"

namespace puzzletest {
namespace {

using interactiontest::DragTo;
using interactiontest::Scene;
using interactiontest::SceneJson;
using Quor::VantorJam::WordController;
using Strings = std::vector<std::string>;

// Slot k of the row stands at (SlotX(k), 2); letters wait below, at y = -2.
float SlotX(int k) { return -3.0f + 2.0f * static_cast<float>(k); }
constexpr float SlotY = 2.0f;
// A picked-up letter sits 0.7 above the pointer (its sprite is shorter than that).
constexpr float Lift = 0.7f;

std::string SlotJson(int k)
{
    const std::string name = "Slot" + std::to_string(k);
    return R"({"id": "slot)" + std::to_string(k) + R"(", "name": ")" + name + R"(", "tag": "LetterSlot", "layer": 8,
       "position": [)" + std::to_string(SlotX(k)) + ", " + std::to_string(SlotY) + R"(, 0],
       "components": [{"type": "BoxCollider2D"}, {"type": "Hotspot"}]})";
}

// A letter on the pickable layer: a 0.8 square with a kinematic body, gliding at `speed`.
std::string LetterJson(const std::string& character, float x, float y, float speed)
{
    // One size serves the sprite and the collider, so the area that can be touched matches what is
    // drawn. Half of it, 0.4, returns in the expected height of the ground test.
    const std::string size = "[0.8, 0.8]";
    return R"({"name": "Letter)" + character + R"(", "layer": 9, "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(, 0],
       "components": [{"type": "SpriteRenderer", "settings": {"shape": "Rectangle", "size": )" + size + R"(}},
                      {"type": "BoxCollider2D", "settings": {"size": )" + size + R"(}},
                      {"type": "Rigidbody2D", "settings": {"bodyType": "Kinematic"}},
                      {"type": "Letter", "settings": {"_character": ")" + character +
           R"(", "_restoreKinematicOnDrop": true, "_restorePosVelocity": )" + std::to_string(speed) + "}}]}";
}

// The words' receiver: a state per word event, so each event that arrives is a transition.
constexpr const char* WordLogic = R"({"id": "logic", "name": "Logic", "components": [{"type": "StateMachine",
    "settings": {"name": "Logic"}, "machine": {
      "globalTransitions": {"STAR": "Star", "RATS": "Rats", "STAR_AGAIN": "StarAgain", "CAT": "Cat"},
      "states": [{"name": "Idle"}, {"name": "Star"}, {"name": "Rats"}, {"name": "StarAgain"}, {"name": "Cat"}]}}]})";

// With a single entry for STAR, spelling the word again has nothing left to send. The longer list
// below would answer a second STAR with another event.
constexpr const char* StarAndRats =
    R"([{"type": "WordData", "settings": {"_word": "STAR", "_eventName": "STAR"}},
        {"type": "WordData", "settings": {"_word": "RATS", "_eventName": "RATS"}}])";

// STAR is listed twice, with an event each.
constexpr const char* StarWords =
    R"([{"type": "WordData", "settings": {"_word": "STAR", "_eventName": "STAR"}},
        {"type": "WordData", "settings": {"_word": "RATS", "_eventName": "RATS"}},
        {"type": "WordData", "settings": {"_word": "STAR", "_eventName": "STAR_AGAIN"}}])";

// Four slots, the controller, and the letters S T A R (at x -3, -1, 1, 3) plus a spare S at x = 5.
std::string PuzzleJson(float speed = 4.0f, const std::string& words = StarWords)
{
    // The fixed objects end with a comma and the letters begin with one, so the list closes
    // without a trailing comma. Tests that add objects of their own begin their text with a comma
    // for the same reason.
    std::string objects = std::string(WordLogic) + ",\n";
    for (int k = 0; k < 4; ++k)
        objects += SlotJson(k) + ",\n";
    objects += R"({"name": "Word", "components": [{"type": "WordController", "settings": {
        "_slots": [{"ref": "slot0"}, {"ref": "slot1"}, {"ref": "slot2"}, {"ref": "slot3"}],
        "_destSuccessFSM": {"ref": "logic"}, "_words": )" + words + "}}]}";
    // A letter's object is named after its character, "LetterS" for example, and LetterAt finds it
    // by that name. Letter k starts straight below slot k.
    const std::array<const char*, 4> letters{"S", "T", "A", "R"};
    for (int k = 0; k < 4; ++k)
        objects += ",\n" + LetterJson(letters[k], SlotX(k), -2.0f, speed);
    objects += ",\n" + LetterJson("X", 5.0f, -2.0f, speed);
    return SceneJson(objects);
}

engine::Vector2 LetterAt(engine::World& world, const std::string& character)
{
    return world.FindObject("Letter" + character)->Position().XY();
}

// Drags the letter by its centre to `to` (where the letter ends up), releases, and lets the glide end.
void PutLetter(Scene& scene, engine::World& world, const std::string& character, engine::Vector2 to, int after = 60)
{
    // The letter hangs Lift above the pointer while it is held, so the pointer aims that much
    // lower: for a slot at y = 2 it goes to 1.3. The start is read from the world, because earlier
    // moves may have left the letter anywhere. `after` is the number of frames run after the
    // release; tests pass a small one to look at a letter in mid-glide.
    const engine::Vector2 from = LetterAt(world, character);
    DragTo(scene, from, {to.x, to.y - Lift}, 10, 20);
    scene.Release({to.x, to.y - Lift});
    scene.Tick(after);
}

engine::Handle<engine::SceneObject> Slot(engine::World& world, int k)
{
    return engine::Handle<engine::SceneObject>(world.FindObject("Slot" + std::to_string(k)));
}

int Snaps(engine::World& world) { return world.GetSystem<engine::AudioManager>().PlayRequests("LetterSnap"); }

TEST(WordPuzzle, AWordSpelledWithTheMouseOrAFingerSendsItsEventOnceEvenWhenSpelledAgain)
{
    for (const engine::Platform platform : {engine::Platform::Desktop, engine::Platform::Android}) {
        SCOPED_TRACE(platform == engine::Platform::Desktop ? "mouse" : "finger");
        engine::World world;
        world.App().platform = platform;
        Scene scene(world);
        // Needs the list with one STAR entry, since the word is spelled a second time below and
        // must stay silent.
        ASSERT_TRUE(scene.Load(PuzzleJson(4.0f, StarAndRats)));
        const std::array<const char*, 4> letters{"S", "T", "A", "R"};
        for (int k = 0; k < 4; ++k) {
            // Checked before each letter is placed, so it covers rows of none, one, two and three
            // letters.
            EXPECT_TRUE(scene.LogicEvents().empty()) << "the row is not full yet";
            // Dropped 0.3 beside the slot, so only a glide can bring it to the exact position
            // checked next. At 4 units a second that takes about five frames, well within the
            // default 60.
            PutLetter(scene, world, letters[k], {SlotX(k) + 0.3f, SlotY});
            EXPECT_NEAR(LetterAt(world, letters[k]).x, SlotX(k), 1e-4f) << letters[k] << " glides onto its slot";
            EXPECT_NEAR(LetterAt(world, letters[k]).y, SlotY, 1e-4f);
        }
        EXPECT_EQ(scene.LogicEvents(), Strings{"STAR"});
        EXPECT_EQ(Snaps(world), 4);

        // The A comes out and goes back: the slot was freed, the word is already found.
        PutLetter(scene, world, "A", {0.0f, -2.0f});
        // Slot 2 is where the A stood. Picking the letter up has to free it, or the A could not be
        // stored there again.
        EXPECT_FALSE(WordController::Instance()->IsSlotBusy(Slot(world, 2)));
        PutLetter(scene, world, "A", {SlotX(2), SlotY});
        EXPECT_TRUE(WordController::Instance()->IsSlotBusy(Slot(world, 2)));
        EXPECT_EQ(scene.LogicEvents(), Strings{"STAR"}) << "a found word fires once";
        // Four snaps from the first spelling and one from the return of the A; the drop in the
        // open adds none.
        EXPECT_EQ(Snaps(world), 5);
    }
}

TEST(WordPuzzle, ALetterDroppedOnABusySlotStaysWhereItFellAndPickingItUpReleasesNothing)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(PuzzleJson()));
    PutLetter(scene, world, "S", {SlotX(0), SlotY});
    ASSERT_TRUE(WordController::Instance()->IsSlotBusy(Slot(world, 0)));

    PutLetter(scene, world, "X", {SlotX(0) + 0.4f, SlotY});
    // The tolerance is wide because a dragged letter trails the pointer a little, yet far below
    // the 0.4 that a glide would have covered.
    EXPECT_NEAR(LetterAt(world, "X").x, SlotX(0) + 0.4f, 0.05f) << "no glide onto a busy slot";
    EXPECT_EQ(Snaps(world), 1);

    // Lifts the X from on top of the occupied slot. It never held that slot, so picking it up must
    // not clear the entry of the S.
    PutLetter(scene, world, "X", {5.0f, 0.0f});
    EXPECT_TRUE(WordController::Instance()->IsSlotBusy(Slot(world, 0))) << "the S still holds its slot";
    EXPECT_NEAR(LetterAt(world, "S").x, SlotX(0), 1e-4f);
}

TEST(WordPuzzle, ASlotIsTakenFromTheMomentALetterStartsGlidingOntoIt)
{
    engine::World world;
    Scene scene(world);
    // 0.1 units a second: the S glides for seconds.
    ASSERT_TRUE(scene.Load(PuzzleJson(0.1f)));
    // One frame after the release the S has moved less than 0.002 of its 0.4, so the slot must be
    // marked at the start of the glide and not on arrival.
    PutLetter(scene, world, "S", {SlotX(0) + 0.4f, SlotY}, 1);
    EXPECT_TRUE(WordController::Instance()->IsSlotBusy(Slot(world, 0))) << "busy while the S glides";

    PutLetter(scene, world, "X", {SlotX(0) - 0.4f, SlotY}, 1);
    // The single snap belongs to the S. The X is dropped on the other side of the same slot and
    // has to be refused although the S has not arrived yet.
    EXPECT_EQ(Snaps(world), 1) << "the X does not glide onto the S's slot";
    // Picking the X up again must not free the slot under the gliding S.
    PutLetter(scene, world, "X", {5.0f, 0.0f}, 1);
    EXPECT_TRUE(WordController::Instance()->IsSlotBusy(Slot(world, 0)));
    // The remaining 0.4 at 0.1 a second takes 4 s, or 240 frames, so 300 are enough for the glide
    // to finish.
    scene.Tick(300);
    EXPECT_NEAR(LetterAt(world, "S").x, SlotX(0), 1e-4f) << "the S's glide ends on the slot";
}

TEST(WordPuzzle, ALetterPickedUpWhileGlidingFollowsThePointerAndLeavesItsSlotFree)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(PuzzleJson(0.1f)));
    PutLetter(scene, world, "S", {SlotX(0) + 0.4f, SlotY}, 5);
    // Read just before the drag, since the letter is moving and has to be picked up where it is
    // now.
    const engine::Vector2 gliding = LetterAt(world, "S");
    DragTo(scene, gliding, {-4.0f, -2.0f - Lift}, 10, 120);
    EXPECT_NEAR(LetterAt(world, "S").x, -4.0f, 0.05f) << "the glide no longer pulls it back";
    // Checked while the letter is still held: the slot is given up on picking up, not on the next
    // drop.
    EXPECT_FALSE(WordController::Instance()->IsSlotBusy(Slot(world, 0)));
    scene.Release({-4.0f, -2.0f - Lift});
    // Longer than the 240 frames the old glide would have needed. If it were still running, it
    // would by now have pulled the letter back or stored it in the slot.
    scene.Tick(300);
    EXPECT_NEAR(LetterAt(world, "S").x, -4.0f, 0.05f);
    EXPECT_FALSE(WordController::Instance()->IsSlotBusy(Slot(world, 0))) << "nothing is stored when it lands";
}

TEST(WordPuzzle, ALetterDroppedOnNoHotspotAPlainHotspotOrAStrangeSlotStaysWhereItFell)
{
    // A plain hotspot at (-5, 0) and, at (5, 0), a hotspot tagged as a slot that is none of the row's.
    const std::string extra = R"(,
      {"name": "Plain", "layer": 8, "position": [-5, 0, 0], "components": [{"type": "BoxCollider2D"}, {"type": "Hotspot"}]},
      {"name": "Stray", "tag": "LetterSlot", "layer": 8, "position": [5, 0, 0],
       "components": [{"type": "BoxCollider2D"}, {"type": "Hotspot"}]})";
    // The first target is open space; the other two lie 0.4 beside the plain and the stray
    // hotspot, so that being drawn to either would show as a shift.
    for (const engine::Vector2 target : {engine::Vector2{0.0f, 0.0f}, engine::Vector2{-5.4f, 0.0f}, engine::Vector2{5.4f, 0.0f}}) {
        SCOPED_TRACE(target.x);
        engine::World world;
        Scene scene(world);
        std::string json = PuzzleJson();
        // Goes in before the last two characters of the text, so the new objects stay inside the
        // list only as long as SceneJson ends with exactly the two brackets that close the list
        // and the scene.
        json.insert(json.size() - 2, extra);
        ASSERT_TRUE(scene.Load(json));
        PutLetter(scene, world, "S", target);
        // It trails the pointer a little; a glide would have taken it 0.4 away.
        EXPECT_NEAR(LetterAt(world, "S").x, target.x, 0.1f);
        EXPECT_NEAR(LetterAt(world, "S").y, target.y, 0.1f);
        EXPECT_EQ(Snaps(world), 0);
    }
}

TEST(WordPuzzle, ALetterDroppedIntoTheGroundIsSetBackOnItByItsGroundClamp)
{
    // The ground's top is at y = -3, on layer 10; the spare X carries a clamp that keeps it kinematic.
    const std::string extra = R"(,
      {"name": "Ground", "layer": 10, "position": [0, -3.5, 0],
       "components": [{"type": "BoxCollider2D", "settings": {"size": [20, 1]}}]})";
    engine::World world;
    Scene scene(world);
    std::string json = PuzzleJson();
    // Includes the character, so the search finds the Letter component of the X and not that of
    // another letter.
    const std::string spare = R"({"type": "Letter", "settings": {"_character": "X")";
    // The clamp goes in directly before the Letter component and so joins the same object. Its
    // mask 1024 is 1 << 10, the ground's layer.
    json.insert(json.find(spare),
                R"({"type": "DoNotPassThroughGround", "settings": {"_groundLayerMask": 1024, "_isKinematicAtEnd": true}},
                   )");
    json.insert(json.size() - 2, extra);
    ASSERT_TRUE(scene.Load(json));
    // Dropped with its centre at -3.2, the letter reaches from -3.6 to -2.8 and so straddles the
    // ground's top at -3. The clamp moves the centre up to -2.55.
    PutLetter(scene, world, "X", {3.0f, -3.2f});
    EXPECT_NEAR(LetterAt(world, "X").y, -3.0f + 0.4f + 0.05f, 1e-3f) << "half its height and 0.05 above the top";
    // The same drop without a clamp, which shows that the lift above comes from that component and
    // not from the drop itself.
    PutLetter(scene, world, "S", {-3.0f, -3.2f});
    EXPECT_NEAR(LetterAt(world, "S").y, -3.2f, 0.1f) << "a letter without a clamp stays where it fell";
}

// The slot operations, called by name as the method-call action calls them.
struct ByName {
    engine::World& world;

    void Call(const std::string& operation, std::vector<engine::Value> arguments)
    {
        WordController* controller = WordController::Instance();
        // The kinds are collected in argument order and select the operation together with its
        // name, so an argument of the wrong kind finds no method.
        std::vector<const engine::ValueKind*> kinds;
        for (const engine::Value& argument : arguments)
            kinds.push_back(&argument.Kind());
        const engine::MethodInfo* method = controller->GetType().FindMethod(operation, kinds);
        // A fatal assertion leaves only this function, so the test itself runs on after the
        // failure is recorded.
        ASSERT_NE(method, nullptr) << operation;
        method->invoke(controller, arguments);
    }
    void Set(int k, const std::string& character)
    {
        Call("SetSlot", {engine::ToValue(Slot(world, k)), engine::ToValue(character)});
    }
    void Release(int k) { Call("ReleaseSlot", {engine::ToValue(Slot(world, k))}); }
    void Spell(const std::string& word)
    {
        // Replaces the row one slot at a time without freeing it first, so a row that was full is
        // full after every step and the mixed rows in between are checked too. The word must have
        // four letters, one per slot.
        for (int k = 0; k < 4; ++k)
            Set(k, word.substr(k, 1));
    }
};

// Walks through the list STAR, RATS, STAR_AGAIN. Each time the row is full, the first entry that
// matches and has not been found is sent and marked, so a repeated word moves on to its next
// entry.
TEST(WordPuzzle, EachFullRowSendsTheFirstListedWordNotFoundYet)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(PuzzleJson()));
    ByName calls{world};
    calls.Set(0, "S");
    calls.Set(1, "T");
    calls.Set(2, "A");
    EXPECT_TRUE(scene.LogicEvents().empty()) << "three slots never check";
    calls.Set(3, "R");
    EXPECT_EQ(scene.LogicEvents(), Strings{"STAR"});
    // Freeing and refilling one slot completes the same row again, which triggers a new check.
    calls.Release(3);
    calls.Set(3, "R");
    EXPECT_EQ(scene.LogicEvents(), (Strings{"STAR", "STAR_AGAIN"})) << "the second entry of the same word";
    // Going from STAR to RATS passes through RTAR, RAAR and RATR, none of them listed, so only the
    // finished word sends an event. On the way back STAR is complete again, but both of its
    // entries are used up.
    calls.Spell("RATS");
    calls.Spell("STAR");
    EXPECT_EQ(scene.LogicEvents(), (Strings{"STAR", "STAR_AGAIN", "RATS"}));
    // Slots take strings of any length, including an empty one. All three entries are found by
    // now, so neither call can add an event.
    calls.Set(0, "ST");
    calls.Set(1, "");
    EXPECT_EQ(scene.LogicEvents().size(), 3u);
}

TEST(WordPuzzle, ARowOfAnyLengthSpellsItsWordAndAMissingMachineIsReported)
{
    engine::World world;
    Scene scene(world);
    engine::LogCapture log;
    // Three slots instead of four, and no `_destSuccessFSM`, although a state machine is in the
    // scene: the controller uses only the one it is given.
    ASSERT_TRUE(scene.Load(SceneJson(std::string(WordLogic) + ",\n" + SlotJson(0) + ",\n" + SlotJson(1) + ",\n" +
                                     SlotJson(2) + R"(,
        {"name": "Word", "components": [{"type": "WordController", "settings": {
          "_slots": [{"ref": "slot0"}, {"ref": "slot1"}, {"ref": "slot2"}],
          "_words": [{"type": "WordData", "settings": {"_word": "CAT", "_eventName": "CAT"}}]}}]})")));
    ByName calls{world};
    calls.Set(0, "C");
    calls.Set(1, "A");
    calls.Set(2, "T");
    // The error names both the word and the event, so the message shows that the three-slot row
    // was recognised even though nothing could be sent.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "WordController on \"WordController\": the word \"CAT\" is found but _destSuccessFSM "
                             "names no state machine; its event \"CAT\" is not sent"));
}

} // namespace
} // namespace puzzletest
