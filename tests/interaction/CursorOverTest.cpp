/*
 * Moves a pointer on and off a user interface button and checks which mouse appearance the scene's
 * controller is asked for. Move feeds the input and runs a frame, so the request can be read as
 * soon as it returns. The tests vary whether the button is interactable and whether the controller
 * is available.
 */
#include <gtest/gtest.h>

#include "InteractionTestKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "interaction/CursorOver.h"

namespace interactiontest {
namespace {

using Quor::Framework::CursorState;
using Quor::Framework::MouseStates;

// A button from (100, 100) to (300, 200) pixels with a CursorOver, on a canvas over the scene.
class CursorOverButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.Load(SceneJson("")));
        world.GetSystem<engine::UIEventSystem>();
        engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::UICanvas>();
        canvas.AddComponent<engine::UIRaycaster>();
        engine::SceneObject& object = world.CreateObject("Button");
        object.SetParent(&canvas);
        auto& rect = object.AddComponent<engine::UIRect>();
        // With anchors and pivot all at (0, 0), the position is the button's corner and the size
        // extends from there, which puts Over at its centre.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetPosition({100, 100});
        rect.SetSize({200, 100});
        object.AddComponent<engine::UIImage>();
        button = &object.AddComponent<engine::UIButton>();
        cursorOver = &object.AddComponent<Quor::Vantor::CursorOver>();
        // Starts the pointer off the button, so that a test's first move onto it counts as
        // entering.
        Move({500, 500});
    }

    void Move(engine::Vector2 at)
    {
        world.GetInput().Push({engine::PointerEvent::Kind::Move, 0, at});
        world.Tick();
    }
    MouseStates Requested() const { return scene.Controller().RequestedCursor(); }

    static constexpr engine::Vector2 Over{200, 150};
    static constexpr engine::Vector2 Outside{500, 500};

    // Must come before scene, which is built from it.
    engine::World world;
    Scene scene{world};
    engine::UIButton* button = nullptr;
    Quor::Vantor::CursorOver* cursorOver = nullptr;
};

TEST_F(CursorOverButton, EnteringAnInteractableButtonAsksForInteractableAndLeavingForIdle)
{
    Move(Over);
    EXPECT_EQ(Requested(), MouseStates::Interactable);
    Move(Outside);
    EXPECT_EQ(Requested(), MouseStates::Idle);
}

TEST_F(CursorOverButton, AButtonThatBecomesInteractableUnderThePointerSwitchesTheAppearanceInTheFrameItIsSeen)
{
    button->SetInteractable(false);
    Move(Over);
    EXPECT_EQ(Requested(), MouseStates::Idle);
    // The pointer stays still from here on, so the later switch can come only from watching the
    // button, not from a new entering.
    scene.Tick(3);
    EXPECT_EQ(Requested(), MouseStates::Idle);
    button->SetInteractable(true);
    scene.Tick();
    EXPECT_EQ(Requested(), MouseStates::Interactable);
}

TEST_F(CursorOverButton, LeavingAButtonThatIsNotInteractableLeavesTheAppearanceAlone)
{
    button->SetInteractable(false);
    Move(Over);
    // Stands in for an appearance set by something else: if leaving asked for Idle, it would be
    // overwritten.
    scene.Controller().SetCursor(MouseStates::HandTake);
    Move(Outside);
    EXPECT_EQ(Requested(), MouseStates::HandTake);
}

TEST_F(CursorOverButton, WhileTheControllerIsUnavailableEnteringAndLeavingChangeNothingButDisablingAsksForIdle)
{
    scene.Controller().SetCursorState(CursorState::Unavailable);
    ASSERT_EQ(Requested(), MouseStates::Unavailable);
    Move(Over);
    EXPECT_EQ(Requested(), MouseStates::Unavailable);
    Move(Outside);
    EXPECT_EQ(Requested(), MouseStates::Unavailable);
    // Takes effect at once, without a tick, and although the pointer has already left the button.
    cursorOver->SetEnabled(false);
    EXPECT_EQ(Requested(), MouseStates::Idle);
}

TEST_F(CursorOverButton, AChangeAfterThePointerHasLeftIsNotWatched)
{
    button->SetInteractable(false);
    Move(Over);
    Move(Outside);
    scene.Controller().SetCursor(MouseStates::HandTake);
    button->SetInteractable(true);
    // Several frames, to give a watch that wrongly outlived the leaving time to show itself.
    scene.Tick(3);
    EXPECT_EQ(Requested(), MouseStates::HandTake);
}

} // namespace
} // namespace interactiontest
