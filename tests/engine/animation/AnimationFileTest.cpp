/*
 * Checks animation data written as scene JSON in two ways. The first test loads a complete scene,
 * ticks a world frame by frame and compares the animator, sprite, child position and event count
 * with what the clips and states prescribe. The second feeds the parser one broken asset list
 * after another and compares the whole error message, including the path to the faulty place. Both
 * rest on the JSON text here, so a changed time, name or index in it changes the expected values.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace animationtest {
namespace {

using engine::LogLevel;

// Receives the clip events of the file's animation.
class BandsCounter final : public engine::Component {
    QUOR_OBJECT(BandsCounter, engine::Component)

public:
    // Adds rather than sets, so an event that fires twice would show up as a doubled total.
    void StepBy(int count) { steps += count; }
    int steps = 0;
};

// The clip's event finds its target by this text, so the name given here must equal the "function"
// in the scene's events. The scene likewise creates the component by its type name.
QUOR_REGISTER(BandsCounter) { type.Method("StepBy", &BandsCounter::StepBy); }

// Cinematic bands: idle frames swap sprites; "Show" slides the top band in and fades the sprite up, then
// the animation rests in a state without a clip until "Show" is cleared.
constexpr const char* BandsScene = R"({
  "assets": [
    {"id": "idle", "type": "AnimationClip", "name": "Idle", "settings": {"length": 1, "loop": true},
     "tracks": {"sprite": [{"time": 0, "value": "sprites/band0"}, {"time": 0.5, "value": {"ref": "band1"}}]}},
    {"id": "band1", "type": "SpriteAsset", "name": "band1", "settings": {"file": "sprites/band1"}},
    {"id": "showing", "type": "AnimationClip", "name": "Showing", "settings": {"length": 0.5},
     "tracks": {"Top/position.y": [{"time": 0, "value": 6}, {"time": 0.5, "value": 4}],
                "color.a": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
     "events": [{"time": 0.5, "function": "StepBy", "argument": 2}]},
    {"id": "bands", "type": "AnimatorController", "name": "Bands", "controller": {
      "parameters": [{"name": "Show", "type": "Bool"}, {"name": "Counter", "type": "Int", "default": 3},
                     {"name": "Hit", "type": "Trigger"}],
      "defaultState": "Idle",
      "states": [
        {"name": "Showing", "clip": {"ref": "showing"}, "transitions": [{"to": "Shown", "exitTime": 1}]},
        {"name": "Idle", "clip": {"ref": "idle"},
         "transitions": [{"to": "Showing", "conditions": [{"parameter": "Show", "mode": "If"}]}]},
        {"name": "Shown", "length": 2, "speed": 0.5,
         "transitions": [{"to": "Idle", "conditions": [{"parameter": "Show", "mode": "IfNot"}]}]}
      ],
      "anyState": [{"to": "Idle", "conditions": [{"parameter": "Hit", "mode": "If"}]}]}}
  ],
  "objects": [
    {"name": "Bands", "components": [
      {"type": "SpriteRenderer"}, {"type": "BandsCounter"},
      {"type": "Animator", "settings": {"controller": {"ref": "bands"}}}],
     "children": [{"name": "Top"}]}
  ]
})";

TEST(AnimationFiles, ASceneFileAuthorsControllersAndClipsThatPlayThroughRealFrames)
{
    // Declared before the world, so it is already capturing while the scene loads and outlives the
    // world. The last check of the test reads it.
    engine::LogCapture log;
    engine::World world;
    // Nothing below works without the scene, so a failed load ends the test here.
    ASSERT_NE(world.Scenes().LoadSceneFromText(BandsScene, "bands.json", engine::LoadSceneMode::Single), nullptr);
    engine::SceneObject* bands = world.FindObject("Bands");
    ASSERT_NE(bands, nullptr);
    auto& animator = *bands->GetComponent<engine::Animator>();
    auto& renderer = *bands->GetComponent<engine::SpriteRenderer>();
    const auto& counter = *bands->GetComponent<BandsCounter>();
    const engine::SceneObject& top = *bands->FindChild("Top");

    // The first frame enters the default state, although Showing stands first in the list of
    // states, and applies the sprite key at time 0.
    world.Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "the default state, not the first";
    EXPECT_EQ(renderer.GetSprite().texture->Name(), "sprites/band0.png");
    // Together with the first tick this makes 30 frames, which is 0.5 seconds at 60 frames a
    // second: the time of the idle clip's second sprite key. That key refers to an asset by id,
    // and the asset stands after the clip in the file, so references may point forward.
    for (int i = 0; i < 29; ++i)
        world.Tick();
    EXPECT_EQ(renderer.GetSprite().texture->Name(), "sprites/band1.png") << "the SpriteAsset's image";
    // The test never sets Counter, so this is the default from the file.
    EXPECT_EQ(animator.GetInteger("Counter"), 3);

    // Meets the only condition on the way from Idle to Showing. The 30 frames that follow last 0.5
    // seconds, the full length of the showing clip.
    animator.SetBool("Show", true);
    for (int i = 0; i < 30; ++i)
        world.Tick();
    // The clip has reached its end but its state is still current; the transition with exitTime 1
    // is taken on the next tick.
    EXPECT_EQ(animator.CurrentStateName(), "Showing");
    EXPECT_GE(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
    // Both tracks have arrived at their last keys: the child Top has moved from 6 to 4 and the
    // sprite's alpha has risen from 0 to 1. The track path "Top/position.y" reaches the child,
    // while "color.a" has no path and acts on the animated object itself.
    EXPECT_FLOAT_EQ(top.LocalPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(renderer.GetColor().a, 1.0f);
    // The event sits exactly at the clip's end, at 0.5 seconds, and passes 2. A total of 2 means
    // it was neither missed nor fired twice; a second call would give 4.
    EXPECT_EQ(counter.steps, 2);

    // One more frame takes the exit transition into Shown.
    world.Tick();
    // Shown has no clip, so its length of 2 and speed of 0.5 come from the state's own settings in
    // the file.
    const engine::AnimatorStateInfo shown = animator.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(shown.IsName("Shown"));
    EXPECT_FLOAT_EQ(shown.length, 2.0f);
    EXPECT_FLOAT_EQ(shown.speed, 0.5f);
    // Show is still true, so Shown's own transition, which waits for it to be cleared, cannot
    // fire. Only the anyState transition on Hit leads back to Idle. The state is checked after a
    // single tick, because Show also meets Idle's condition for leaving again.
    animator.SetTrigger("Hit");
    world.Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // The whole run, loading included, must not log a warning.
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

// The assets text is what goes between the brackets of the assets array, so it may hold several
// assets separated by commas. The error leaves out the file name, which the loop adds.
struct BrokenAnimation {
    const char* assets;
    const char* error;
};

TEST(AnimationFiles, EachBrokenAnimationNamesTheFileAndThePlace)
{
    // Each entry should hold one fault, so that the expected message does not depend on the order
    // of the parser's checks. The transitions to the missing states "Gone" and "B" therefore carry
    // an exitTime, since a transition without conditions or exit time is an error of its own.
    // Where a state needs a clip reference, the referenced asset comes first and the controller is
    // reported as assets[1]. Names are matched by case: "bool" is refused where "Bool" is
    // expected. For keys out of order, the path points at the later entry: 0.25 after 0.5 is
    // reported at index 1.
    const BrokenAnimation cases[] = {
        {R"({"type": "SpriteAsset", "controller": {}})", "assets[0].controller: only an AnimatorController has a controller"},
        {R"({"type": "AnimatorController", "tracks": {}})", "assets[0].tracks: only an AnimationClip has tracks"},
        {R"({"type": "AnimatorController", "controller": {"parameters": []}})",
         "assets[0].controller: missing \"states\" (an array of animator states)"},
        {R"({"type": "AnimatorController", "controller": {"states": [], "layers": []}})",
         "assets[0].controller.layers: unknown key"},
        {R"({"type": "AnimatorController", "controller": {"parameters": [{"name": "Show", "type": "bool"}], "states": []}})",
         "assets[0].controller.parameters[0].type: expected one of Float, Int, Bool, Trigger"},
        {R"({"type": "AnimatorController", "controller": {"parameters": [{"name": "Hit", "type": "Trigger", "default": true}],
             "states": []}})",
         "assets[0].controller.parameters[0].default: a trigger has no default: it starts unset"},
        {R"({"type": "AnimatorController", "controller": {"states": [{"name": "A"}, {"name": "A"}]}})",
         "assets[0].controller.states[1].name: two states are named \"A\""},
        {R"({"type": "AnimatorController", "controller": {"states": [{"name": "A", "transitions": [{"to": "Gone", "exitTime": 1}]}]}})",
         "assets[0].controller.states[0].transitions[0].to: no state is named \"Gone\""},
        {R"({"type": "AnimatorController", "controller": {"states": [{"name": "A", "transitions": [{"to": "A"}]}]}})",
         "assets[0].controller.states[0].transitions[0]: a transition needs \"conditions\" or an \"exitTime\""},
        {R"({"type": "AnimatorController", "controller": {"states": [{"name": "A", "transitions": [
             {"to": "A", "conditions": [{"parameter": "Shwo", "mode": "If"}]}]}]}})",
         "assets[0].controller.states[0].transitions[0].conditions[0].parameter: no parameter is named \"Shwo\""},
        {R"({"type": "AnimatorController", "controller": {"parameters": [{"name": "speed", "type": "Float"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "speed", "mode": "Equals", "threshold": 1}]}]}]}})",
         "assets[0].controller.states[0].transitions[0].conditions[0].mode: a Float parameter takes Greater or Less"},
        {R"({"type": "AnimatorController", "controller": {"parameters": [{"name": "count", "type": "Int"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "count", "mode": "Greater", "threshold": 1.5}]}]}]}})",
         "assets[0].controller.states[0].transitions[0].conditions[0].threshold: expected an integer"},
        {R"({"type": "AnimatorController", "controller": {"states": [{"name": "A"}], "anyState": [{"to": "B", "exitTime": 1}]}})",
         "assets[0].controller.anyState[0].to: no state is named \"B\""},
        {R"({"type": "AnimatorController", "controller": {"states": [{"name": "A"}], "defaultState": "B"}})",
         "assets[0].controller.defaultState: no state is named \"B\""},
        {R"({"id": "s", "type": "SpriteAsset"}, {"type": "AnimatorController", "controller": {"states": [{"name": "A", "clip": {"ref": "s"}}]}})",
         "assets[1].controller.states[0].clip: \"s\" is no AnimationClip"},
        {R"({"id": "c", "type": "AnimationClip"}, {"type": "AnimatorController", "controller": {"states": [{"name": "A", "clip": {"ref": "c"}, "length": 2}]}})",
         "assets[1].controller.states[0].length: a state with a clip plays for the clip's length"},
        {R"({"type": "AnimationClip", "tracks": {"position.z": [{"time": 0, "value": 1}]}})",
         "assets[0].tracks.position.z: unknown track \"position.z\" (position.x, position.y, rotation.z, scale.x, scale.y, "
         "color.r, color.g, color.b, color.a, active, sprite; after a child path such as \"Top/\" for a descendant)"},
        {R"({"type": "AnimationClip", "tracks": {"color.a": [{"time": 0.5, "value": 1}, {"time": 0.25, "value": 0}]}})",
         "assets[0].tracks.color.a[1].time: keys go in time order: 0.25 comes after 0.5"},
        {R"({"type": "AnimationClip", "tracks": {"active": [{"time": 0, "value": 1}]}})",
         "assets[0].tracks.active[0].value: expected true or false"},
        {R"({"type": "AnimationClip", "tracks": {"sprite": [{"time": 0, "value": 3}]}})",
         "assets[0].tracks.sprite[0].value: expected an image of the data folder (\"sprites/door\") or {\"ref\": \"<id>\"} "
         "of a SpriteAsset"},
        {R"({"type": "AnimationClip", "tracks": {"/position.x": [{"time": 0, "value": 1}]}})",
         "assets[0].tracks./position.x: expected a path of child names such as \"Bands/Top/position.y\""},
        {R"({"type": "AnimationClip", "events": [{"time": 0, "function": "Step", "argument": [1]}]})",
         "assets[0].events[0].argument: expected a bool, a number or a string"},
    };
    for (const BrokenAnimation& c : cases) {
        // Wraps the fragment into a complete scene with no objects, so the assets are the only
        // place a fault can come from.
        const std::string json = std::string(R"({"objects": [], "assets": [)") + c.assets + "]}";
        // No data folder is passed; these faults are found from the text alone.
        const engine::SceneFileResult result = engine::ParseSceneText(json, "bands.json");
        // A failed parse must not hand back a partly built blueprint next to its error.
        EXPECT_EQ(result.blueprint, nullptr) << c.assets;
        EXPECT_EQ(result.error, std::string("bands.json: ") + c.error);
    }
}

} // namespace
} // namespace animationtest
