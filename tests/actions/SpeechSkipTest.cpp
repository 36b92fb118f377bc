#include <gtest/gtest.h>

#include <ostream>

#include "LocalizedSceneTest.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/state/StateMachine.h"
#include "localization/SpeechController.h"

namespace actionstest {
namespace {

using engine::StateMachine;
using Quor::Framework::SpeechController;

// A line spoken by the Flow machine over a door hotspot at the origin that tells the Door machine of
// its taps, and a button at the bottom-left corner of the interface.
std::string SkipScene(bool skipOnTap)
{
    return std::string(R"({"assets": [
  {"id": "mainData", "type": "CameraData", "settings": {"camera": {"ref": "camera"}, "interactableLayer": 256}}],
 "objects": [
  {"id": "camera", "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "settings": {"orthographicSize": 5}}]},
  {"name": "Interaction", "components": [{"type": "InteractionController", "settings": {"_camerasData": [{"ref": "mainData"}]}}]},
  {"name": "Canvas", "components": [{"type": "UICanvas"}, {"type": "UIRaycaster"}], "children": [
    {"name": "Panel", "components": [{"id": "group", "type": "UIGroup"}], "children": [
      {"name": "Subtitle", "components": [{"id": "text", "type": "UIText"}]}]},
    {"name": "Button", "components": [
      {"type": "UIRect", "settings": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [100, 100]}},
      {"type": "UIImage"}, {"type": "UIButton"}]}]},
  {"name": "Speech", "components": [{"type": "SpeechController", "settings": {
    "_speechGroup": {"ref": "group"}, "_textUI": {"ref": "text"}, "_skipOnTap": )") +
           (skipOnTap ? "true" : "false") + R"(}}]},
  {"name": "Door", "layer": 8, "components": [{"type": "BoxCollider2D"},
    {"type": "Hotspot", "settings": {"_fsmController": {"ref": "door"}, "_activationEvent": "TAP"}}]},
  {"name": "DoorLogic", "components": [{"id": "door", "type": "StateMachine", "settings": {"name": "Door"}, "machine": {
    "states": [{"name": "Shut", "transitions": {"TAP": "Tapped"}}, {"name": "Tapped"}]}}]},
  {"name": "Flow", "components": [{"type": "StateMachine", "settings": {"name": "Flow"}, "machine": {
    "start": "Idle",
    "states": [
      {"name": "Idle", "transitions": {"SPEAK": "Speak"}},
      {"name": "Speak", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "PlaySpeech", "settings": {"speechName": "hello"}}]},
      {"name": "Done"}]}}]}
]})";
}

struct SkipCase {
    const char* name;
    engine::Platform platform;
    bool skipOnTap;
};

void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.name; }

class SpeechSkip : public testsupport::LocalizedSceneTest, public testing::WithParamInterface<SkipCase> {
protected:
    // "hello" stays up 0.05 s a character (2 s), then pauses 1 s.
    SpeechSkip() : LocalizedSceneTest("quor-speech-skip", "Key,Character,Delay,English\n"
                                                          "hello,Narrator,1,This line lasts two seconds.\n")
    {
        world.App().platform = GetParam().platform;
        world.GetInput().SetSimulateTouches(world.App().IsMobilePlatform());
        LoadScene(SkipScene(GetParam().skipOnTap), "Hall");
    }

    std::string State(const char* object, const char* machine)
    {
        return StateMachine::Find(*world.FindObject(object), machine)->CurrentStateName();
    }
    // A press and its release in one frame, at a world point or a screen point.
    void TapWorld(engine::Vector2 at) { TapScreen(engine::Camera::Main()->WorldToScreenPoint({at.x, at.y, 0.0f}).XY()); }
    void TapScreen(engine::Vector2 at)
    {
        world.GetInput().Push({engine::PointerEvent::Kind::Down, 0, at});
        world.GetInput().Push({engine::PointerEvent::Kind::Up, 0, at});
        Ticks(3);
    }
    void Speak()
    {
        StateMachine::Find(*world.FindObject("Flow"), "Flow")->SendEvent("SPEAK");
        Ticks(10);
        ASSERT_TRUE(SpeechController::Instance()->SpeechInProgress());
    }
};

TEST_P(SpeechSkip, ATapDuringALineSkipsItOnlyWhereAllowedAndNeverAlsoTapsTheHotspotUnderIt)
{
    const bool skips = GetParam().skipOnTap;
    Speak();
    TapWorld({0.0f, 0.0f});
    EXPECT_EQ(State("DoorLogic", "Door"), skips ? "Shut" : "Tapped") << "the skipping tap reaches nothing else";
    // A skipped line ends after its 0.1 s fade and the least pause, not after its own 1 s pause.
    Ticks(6);
    EXPECT_EQ(SpeechController::Instance()->SpeechInProgress(), !skips);
    EXPECT_EQ(State("Flow", "Flow"), skips ? "Done" : "Speak");

    // With no line playing, a tap is the hotspot's again.
    Ticks(240);
    ASSERT_EQ(State("Flow", "Flow"), "Done");
    TapWorld({0.0f, 0.0f});
    EXPECT_EQ(State("DoorLogic", "Door"), "Tapped");
}

TEST_P(SpeechSkip, ATapOnAControlOfTheInterfaceIsTheControlsAndTheLineGoesOn)
{
    Speak();
    TapScreen({20.0f, 20.0f});
    Ticks(6);
    EXPECT_TRUE(SpeechController::Instance()->SpeechInProgress());
    EXPECT_EQ(State("Flow", "Flow"), "Speak");
}

TEST_P(SpeechSkip, TheLineSkipsNothingWhileThePauseMenuHasItSuspended)
{
    Speak();
    SpeechController::Instance()->Suspend(true);
    TapWorld({4.0f, 4.0f});
    Ticks(6);
    EXPECT_TRUE(SpeechController::Instance()->SpeechInProgress());
    SpeechController::Instance()->Suspend(false);
    TapWorld({4.0f, 4.0f});
    Ticks(6);
    EXPECT_EQ(SpeechController::Instance()->SpeechInProgress(), !GetParam().skipOnTap);
}

INSTANTIATE_TEST_SUITE_P(Platforms, SpeechSkip,
                         testing::Values(SkipCase{"DesktopSkipping", engine::Platform::Desktop, true},
                                         SkipCase{"PhoneSkipping", engine::Platform::Android, true},
                                         SkipCase{"DesktopNotSkipping", engine::Platform::Desktop, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace actionstest
