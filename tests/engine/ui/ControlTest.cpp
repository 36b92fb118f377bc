/*
 * Drives buttons, sliders, toggles, scrollbars and dropdowns with a simulated pointer and checks
 * what they draw, hold and announce. MoveTo, Press and Release place the pointer in screen pixels,
 * world.Tick() lets the controls react and draws the frame, and At reads a pixel back. Step tables
 * run in order on one control, so each row starts from the state the row before left behind. Other
 * checks call setters such as SetValue directly and record what the listeners hear.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "UIFixture.h"
#include "engine/audio/AudioManager.h"
#include "engine/render/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIScrollbar.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

namespace rendertest {
namespace {

using engine::Vector2;

// A slider track across the middle of the screen: (12, 20) to (52, 28), 40 pixels long.
class Controls : public UIFixture {
protected:
    // The object already has the box's image and rect when the control is added. Controls made
    // here cover the same rectangle, so a test that points at two of them has to destroy or move
    // one first.
    template <class T>
    T& AddControl(std::string name)
    {
        engine::SceneObject& object = AddBox(std::move(name), {1, 1, 1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 8});
        return object.AddComponent<T>();
    }
};

TEST_F(Controls, AButtonIsDrawnInTheColourOfItsState)
{
    auto& button = AddControl<engine::UIButton>("Button");
    button.normalColor = {1, 1, 1, 1};
    button.highlightedColor = {1, 0, 0, 1};
    button.pressedColor = {0, 1, 0, 1};
    button.disabledColor = {0, 0, 0, 1};
    const Vector2 inside{32, 24};
    const Vector2 outside{2, 2};
    struct Step {
        const char* what;
        std::function<void()> act;
        Pixel drawn;
    };
    // Leaving while held drops the pressed look without ending the press, which is why coming back
    // shows green again with no new Press.
    const Step steps[] = {
        {"untouched", [] {}, Pixel{255, 255, 255}},
        {"hovered", [&] { MoveTo(inside); }, Red},
        {"pressed", [&] { Press(inside); }, Green},
        {"held, the pointer moved off", [&] { MoveTo(outside); }, Pixel{255, 255, 255}},
        {"held, back over it", [&] { MoveTo(inside); }, Green},
        {"released", [&] { Release(inside); }, Red},
        {"not interactable", [&] { button.SetInteractable(false); }, Black},
        {"interactable again, the pointer gone", [&] { button.SetInteractable(true); MoveTo(outside); }, Pixel{255, 255, 255}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        world.Tick();
        EXPECT_EQ(At(32, 24), step.drawn);
    }
}

TEST_F(Controls, AChosenButtonKeepsItsChosenLookUnderThePointerAndGivesWayOnlyToAPress)
{
    auto& button = AddControl<engine::UIButton>("Button");
    button.highlightedColor = {1, 0, 0, 1};
    button.pressedColor = {0, 1, 0, 1};
    button.chosenColor = {0, 0, 0, 1};
    const Vector2 inside{32, 24};
    struct Step {
        const char* what;
        std::function<void()> act;
        Pixel drawn;
    };
    // Pressed beats chosen and chosen beats hovered. The pointer is still over the button in the
    // last row, so taking the choice away uncovers the highlight.
    const Step steps[] = {
        {"chosen", [&] { button.SetChosen(true); }, Black},
        {"chosen and hovered, as a phone's finger leaves it", [&] { MoveTo(inside); }, Black},
        {"pressed", [&] { Press(inside); }, Green},
        {"released", [&] { Release(inside); }, Black},
        {"no longer chosen", [&] { button.SetChosen(false); }, Red},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        world.Tick();
        EXPECT_EQ(At(32, 24), step.drawn);
    }
}

TEST_F(Controls, AButtonShowsTheSpriteOfItsStateAndItsOwnWhereTheStateNamesNone)
{
    // One-pixel images of three colours in a data folder of the test's own.
    const auto folder = std::filesystem::temp_directory_path() / ("quor-button-sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    world.App().dataPath = folder.string();
    for (const auto& [name, rgba] : {std::pair<const char*, std::array<std::uint8_t, 4>>{"own", {255, 255, 255, 255}},
                                     {"hover", {255, 0, 0, 255}}, {"down", {0, 255, 0, 255}}}) {
        engine::Image image{1, 1, {rgba.begin(), rgba.end()}};
        std::string error;
        ASSERT_TRUE(image.SavePng((folder / (std::string(name) + ".png")).string(), error)) << error;
    }
    engine::SceneObject& object =
        AddBox("Button", {1, 1, 1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 8});
    auto& image = *object.GetComponent<engine::UIImage>();
    image.SetSpriteName("own");
    auto& button = object.AddComponent<engine::UIButton>();
    // Two states get a sprite of their own; a state without one falls back to the image's own
    // sprite, which the last step expects back.
    button.highlightedSprite = "hover";
    button.pressedSprite = "down";
    const Vector2 inside{32, 24};
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* sprite;
        Pixel drawn;
    };
    const Step steps[] = {
        {"untouched", [] {}, "own", Pixel{255, 255, 255}},
        {"hovered", [&] { MoveTo(inside); }, "hover", Red},
        {"pressed", [&] { Press(inside); }, "down", Green},
        {"released", [&] { Release(inside); }, "hover", Red},
        {"not interactable: no disabled sprite, no normal sprite", [&] { button.SetInteractable(false); }, "own",
         Pixel{255, 255, 255}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        world.Tick();
        // The name shows which sprite was picked, the pixel that its file was found and drawn.
        EXPECT_EQ(image.SpriteName(), step.sprite);
        EXPECT_EQ(At(32, 24), step.drawn);
    }
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    std::filesystem::remove_all(folder);
}

TEST_F(Controls, AClickPlaysTheButtonsClickSoundAndADisabledButtonStaysSilent)
{
    auto& button = AddControl<engine::UIButton>("Button");
    button.clickSound = "Click";
    auto& audio = world.GetSystem<engine::AudioManager>();
    MoveTo({32, 24});
    // A click is a press and a release over the same button; the sound is expected once for the
    // pair.
    Press({32, 24});
    world.Tick();
    Release({32, 24});
    world.Tick();
    EXPECT_EQ(audio.PlayRequests("Click"), 1);
    button.SetInteractable(false);
    // Click() called from code goes past the pointer, and the disabled button has to refuse it as
    // well.
    button.Click();
    EXPECT_EQ(audio.PlayRequests("Click"), 1);
}

TEST_F(Controls, SetValueNotifiesOnlyOnAChangeAndOnlyWhenAsked)
{
    auto& slider = AddControl<engine::UISlider>("Slider");
    std::vector<float> heard;
    slider.OnValueChanged().AddListener([&](float value) { heard.push_back(value); });
    struct Case {
        const char* what;
        float value;
        bool notify;
        float expected;
        std::vector<float> heard;
    };
    // The rows share one slider: the third is no change just because the second left 0.6, and the
    // last keeps the 1 that clamping 7 left.
    const Case cases[] = {
        {"a change, notified", 0.3f, true, 0.3f, {0.3f}},
        {"a change, silent", 0.6f, false, 0.6f, {}},
        {"the same value, nothing to hear", 0.6f, true, 0.6f, {}},
        {"above the maximum, clamped", 7.0f, true, 1.0f, {1.0f}},
        {"not a number, ignored", NAN, true, 1.0f, {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        slider.SetValue(c.value, c.notify);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.what;
        EXPECT_EQ(heard, c.heard) << c.what;
    }

    auto& toggle = AddControl<engine::UIToggle>("Toggle");
    int toggled = 0;
    toggle.OnValueChanged().AddListener([&](bool) { ++toggled; });
    // The first call changes the state silently, the second finds it already on, so neither is
    // heard.
    toggle.SetIsOn(true, false);
    toggle.SetIsOn(true);
    EXPECT_EQ(toggled, 0);
    toggle.SetIsOn(false);
    EXPECT_EQ(toggled, 1);

    auto& scrollbar = AddControl<engine::UIScrollbar>("Scrollbar");
    int scrolled = 0;
    scrollbar.OnValueChanged().AddListener([&](float) { ++scrolled; });
    // 0.5 is set silently; 2 is clamped to 1, still a change from 0.5, and is heard once.
    scrollbar.SetValue(0.5f, false);
    scrollbar.SetValue(2.0f);
    EXPECT_FLOAT_EQ(scrollbar.Value(), 1.0f);
    EXPECT_EQ(scrolled, 1);

    auto& dropdown = AddControl<engine::UIDropdown>("Dropdown");
    // A child text alone is not a caption: this one is never passed to SetCaption, so the dropdown
    // leaves it as it was.
    engine::SceneObject& caption = world.CreateObject("Caption");
    caption.SetParent(&dropdown.GetSceneObject());
    auto& captionText = caption.AddComponent<engine::UIText>();
    int chosen = 0;
    dropdown.OnValueChanged().AddListener([&](int) { ++chosen; });
    dropdown.SetOptions({"English", "Français", "日本語"});
    world.Tick();
    dropdown.SetValue(2, false);
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(captionText.Text(), "") << "no caption is set";
}

TEST_F(Controls, PressingAndDraggingMovesASliderAndAClickFlipsAToggle)
{
    auto& slider = AddControl<engine::UISlider>("Slider");
    // The track runs from x = 12 to 52, so a press at 42 gives (42 - 12) / 40 * 10 = 7.5, and 22
    // gives 2.5.
    slider.SetRange(0.0f, 10.0f);
    Press({42, 24});
    world.Tick();
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    MoveTo({22, 24});
    world.Tick();
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f) << "it follows the held pointer";
    MoveTo({0, 24});
    world.Tick();
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f) << "off the track it stays at the end";
    Release({0, 24});
    world.Tick();
    slider.SetInteractable(false);
    Press({42, 24});
    Release({42, 24});
    world.Tick();
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f) << "not while it is not interactable";
    // The toggle below takes the same rectangle, so the slider has to go first.
    world.Destroy(slider.GetSceneObject());

    auto& toggle = AddControl<engine::UIToggle>("Toggle");
    // Both come before one tick, so a click that starts and ends within a frame still counts.
    Press({32, 24});
    Release({32, 24});
    world.Tick();
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(Controls, ADropdownOpensOnAClickAndARowClickChoosesItsOption)
{
    auto& dropdown = AddControl<engine::UIDropdown>("Dropdown");
    // Moves the control up by 12, which leaves 32 pixels below it for three rows of 8.
    dropdown.GetSceneObject().GetComponent<engine::UIRect>()->SetPosition({0, 12}); // (12, 32) to (52, 40)
    engine::SceneObject& caption = world.CreateObject("Caption");
    caption.SetParent(&dropdown.GetSceneObject());
    auto& captionText = caption.AddComponent<engine::UIText>();
    captionText.SetFontSize(6.0f);
    dropdown.SetCaption(&caption);
    dropdown.SetOptions({"One", "Two", "Three"});
    std::vector<int> heard;
    dropdown.OnValueChanged().AddListener([&](int value) { heard.push_back(value); });
    EXPECT_EQ(captionText.Text(), "One");

    Press({30, 36});
    Release({30, 36});
    world.Tick();
    EXPECT_TRUE(dropdown.IsExpanded());
    EXPECT_NE(At(30, 12), Blue) << "the third row of the list is drawn under it";
    // The rows hang down from the bottom edge at 32, so y = 12 falls in the third, which is option
    // 2 counting from 0.
    Press({30, 12}); // rows: (24-32), (16-24), (8-16)
    Release({30, 12});
    world.Tick();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(captionText.Text(), "Three");

    Press({30, 36});
    Release({30, 36});
    world.Tick();
    // Outside both the control and its list, so the list closes and the choice stays.
    Press({2, 46});
    Release({2, 46});
    world.Tick();
    EXPECT_FALSE(dropdown.IsExpanded()) << "a press elsewhere closes the list";
    EXPECT_EQ(dropdown.Value(), 2);
}

} // namespace
} // namespace rendertest
