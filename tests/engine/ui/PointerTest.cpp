/*
 * Drives the pointer over one button and checks what the event system, the button and a journal on
 * the same object report. Moves, presses and releases are queued in the world's input and take
 * effect in the next world.Tick(), so each test queues, ticks and then looks. The fixture runs no
 * tick of its own, which makes the first tick of a test frame 1, the number the journal entries
 * count from. An extra tick shifts the expected entries.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"

namespace rendertest {
namespace {

using engine::Vector2;

// A red button of 20x12 pixels kept to the top-right corner: (40, 32) to (60, 44).
class Pointer : public UIFixture {
protected:
    Pointer()
    {
        engine::SceneObject& object = AddBox("Button", {1, 0, 0, 1}, {1, 1}, {1, 1}, {1, 1}, {-4, -4}, {20, 12});
        button = &object.AddComponent<engine::UIButton>();
        journal = &object.AddComponent<PointerJournal>();
        // Clicks are watched in two ways: through this listener and through the journal as a click
        // handler. The listener captures the fixture, whose counter it raises.
        button->OnClick().AddListener([this] { ++clicks; });
    }
    // The middle of the button, (40 + 60) / 2 and (32 + 44) / 2, well away from its edges.
    static constexpr Vector2 Over{50, 38};
    static constexpr Vector2 Outside{10, 10};

    engine::UIButton* button = nullptr;
    PointerJournal* journal = nullptr;
    int clicks = 0;
};

TEST_F(Pointer, EnterAndExitComeInTheFrameThePointerCrossesTheButtonAndItTakesThePointerFromTheScene)
{
    MoveTo(Outside);
    world.Tick(); // frame 1
    EXPECT_FALSE(Events().IsPointerOverUI());
    MoveTo(Over);
    world.Tick(); // frame 2
    EXPECT_TRUE(Events().IsPointerOverUI());
    EXPECT_EQ(Events().PointerOverObject(), &button->GetSceneObject());
    EXPECT_TRUE(button->IsPointerInside());
    MoveTo({52, 40});
    world.Tick(); // frame 3: still over it, nothing new
    MoveTo(Outside);
    world.Tick(); // frame 4
    EXPECT_FALSE(Events().IsPointerOverUI());
    EXPECT_EQ(Events().PointerOverObject(), nullptr);
    // The move within the button in frame 3 leaves no entry; only crossing its edge does.
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"enter 2", "exit 4"}));
}

TEST_F(Pointer, AClickIsAPressAndAReleaseOverTheSameButton)
{
    struct Case {
        const char* what;
        Vector2 press;
        Vector2 release;
        // When true, the press and the release are queued before the same tick, so neither may get
        // lost or replace the other.
        bool sameFrame;
        int clicks;
    };
    const Case cases[] = {
        {"press and release over it", Over, Over, false, 1},
        {"press and release within one frame", Over, Over, true, 1},
        {"press over it, release outside", Over, Outside, false, 0},
        {"press outside, release over it", Outside, Over, false, 0},
    };
    for (const Case& c : cases) {
        // The counter and the journal carry over between cases, so both are emptied first.
        clicks = 0;
        journal->entries.clear();
        Press(c.press);
        if (!c.sameFrame)
            world.Tick();
        Release(c.release);
        world.Tick();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // Entries end in a frame number, such as "click 2", so only the start of each is compared.
        const bool journalled = std::find_if(journal->entries.begin(), journal->entries.end(), [](const std::string& e) {
                                    return e.rfind("click", 0) == 0;
                                }) != journal->entries.end();
        EXPECT_EQ(journalled, c.clicks == 1) << c.what << ": every click handler on the object hears it";
        // Takes the pointer off the button, so the next case does not begin hovering.
        MoveTo(Outside);
        world.Tick();
    }
}

TEST_F(Pointer, ANonInteractableButtonIsHoveredButNotClicked)
{
    // The group sits on the button's own object and still governs it.
    button->GetSceneObject().AddComponent<engine::UIGroup>().SetInteractable(false);
    Press(Over);
    Release(Over);
    world.Tick();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Events().IsPointerOverUI());
    // No move was queued, so the press itself brought the pointer over the button. Later entries
    // are left unchecked.
    EXPECT_EQ(journal->entries.front(), "enter 1") << "cursor feedback still hears the pointer";
}

TEST_F(Pointer, DisabledRaycastersLetThePointerThroughAndAGroupThatDoesNotBlockDoesToo)
{
    MoveTo(Over);
    world.Tick(); // 1
    // The pointer rests from here on, yet the exit comes in frame 2: what lies under it is worked
    // out anew each frame, not only on a move.
    raycaster->SetEnabled(false);
    world.Tick(); // 2
    EXPECT_FALSE(Events().IsPointerOverUI());
    Press(Over);
    Release(Over);
    world.Tick(); // 3
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"enter 1", "exit 2"}));

    raycaster->SetEnabled(true);
    world.Tick(); // 4
    EXPECT_TRUE(Events().IsPointerOverUI());
    // Blocking is separate from being interactable: this group lets the pointer through, whereas
    // the one in the test above still caught it.
    button->GetSceneObject().AddComponent<engine::UIGroup>().SetBlocksPointer(false);
    world.Tick(); // 5
    EXPECT_FALSE(Events().IsPointerOverUI());
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"enter 1", "exit 2", "enter 4", "exit 5"}));
}

TEST_F(Pointer, APressSelectsTheControlAndAPressOnNothingOrSetSelectedNullClearsIt)
{
    Press(Over);
    Release(Over);
    world.Tick();
    EXPECT_EQ(Events().GetSelected(), &button->GetSceneObject());
    // Selection by code takes effect at once, without a tick.
    Events().SetSelected(nullptr);
    EXPECT_EQ(Events().GetSelected(), nullptr);
    // Selected again, so that the press outside has something to clear.
    Events().SetSelected(&button->GetSceneObject());
    Press(Outside);
    Release(Outside);
    world.Tick();
    EXPECT_EQ(Events().GetSelected(), nullptr);
}

TEST_F(Pointer, TheFirstTouchIsThePointerOnTouchScreens)
{
    world.GetInput().SetSimulateTouches(true);
    Press(Over);
    // Separate ticks for the beginning and the end allow the hover to be checked while the touch
    // is held.
    world.Tick(); // the touch begins
    EXPECT_TRUE(Events().IsPointerOverUI());
    Release(Over);
    world.Tick(); // it ends
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace rendertest
