/*
 * Checks the helpers that set UI widgets from code, using a small settings scene that a shared
 * fixture loads into a headless world. Listeners on the widgets record what is announced, so each
 * test can compare the stored value with what was heard. Slider, toggle and scroll bar take a flag
 * that decides whether listeners are told, while the dropdown's setter is called without one and
 * stays silent. A frame is run after setting values and before the results are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIScrollbar.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "utilities/UISetExtensions.h"

namespace utilitiestest {
namespace {

using namespace Quor::Framework;

// The dropdown's caption is a reference to the child with the id "caption", which is how a chosen
// option reaches the text the test reads.
constexpr const char* SettingsScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
    {"name": "Music", "components": [{"type": "UISlider", "settings": {"minValue": 0, "maxValue": 1}}]},
    {"name": "Subtitles", "components": [{"type": "UIToggle"}]},
    {"name": "Credits", "components": [{"type": "UIScrollbar"}]},
    {"name": "Language", "components": [{"type": "UIDropdown", "settings": {
      "options": ["English", "French", "German"], "caption": {"ref": "caption"}}}], "children": [
      {"id": "caption", "name": "Caption", "components": [{"type": "UIText"}]}]}]}
]})";

class UISetters : public ::testing::Test {
protected:
    UISetters()
    {
        engine::Log::SetConsoleEnabled(false);
        world.App().headless = true;
        // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_NE(world.Scenes().LoadSceneFromText(SettingsScene, "Settings", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }
    template <class W>
    W& Widget(const char* name)
    {
        // Nothing is checked before the dereference, so the name must be in the scene and its
        // object must carry a W.
        return *world.FindObject(name)->GetComponent<W>();
    }

    engine::World world;
};

TEST_F(UISetters, AValueSetWithoutTheCallbackIsTakenSilentlyAndWithItIsHeardOnce)
{
    std::vector<std::string> heard;
    auto& slider = Widget<engine::UISlider>("Music");
    auto& toggle = Widget<engine::UIToggle>("Subtitles");
    auto& scrollbar = Widget<engine::UIScrollbar>("Credits");
    slider.OnValueChanged().AddListener([&](float v) { heard.push_back("slider " + std::to_string(v)); });
    toggle.OnValueChanged().AddListener([&](bool on) { heard.push_back(on ? "toggle on" : "toggle off"); });
    scrollbar.OnValueChanged().AddListener([&](float v) { heard.push_back("scrollbar " + std::to_string(v)); });

    UISetExtensions::Set(slider, 0.3f, false);
    UISetExtensions::Set(toggle, true, false);
    UISetExtensions::Set(scrollbar, 0.5f, false);
    // The frame gives a notification put off until the next update the chance to arrive, so the
    // silence checked below covers that too.
    world.Tick();
    EXPECT_FLOAT_EQ(slider.Value(), 0.3f);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_FLOAT_EQ(scrollbar.Value(), 0.5f);
    EXPECT_TRUE(heard.empty());

    // These values differ from those set above, so each is a real change. The scroll bar is given
    // 2.0 and its listener hears 1.0, the value after limiting rather than the one passed in.
    UISetExtensions::Set(slider, 0.6f, true);
    UISetExtensions::Set(toggle, false, true);
    UISetExtensions::Set(scrollbar, 2.0f, true);
    world.Tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"slider " + std::to_string(0.6f), "toggle off",
                                               "scrollbar " + std::to_string(1.0f)}))
        << "the scroll bar keeps to 0..1";
}

TEST_F(UISetters, ADropdownIndexIsKeptToItsOptionsShownInTheCaptionAndNotHeard)
{
    auto& dropdown = Widget<engine::UIDropdown>("Language");
    int heard = 0;
    dropdown.OnValueChanged().AddListener([&](int) { ++heard; });
    // Looks the text up afresh at each call, so it reads what the caption shows after the latest
    // frame.
    const auto caption = [this] { return Widget<engine::UIText>("Caption").Text(); };

    struct Case {
        int index, chosen;
        const char* shown;
    };
    // Indices beyond either end go to the nearest option: 7 becomes 2, the last of three, and -3
    // becomes 0. The cases share one dropdown, so 7 arrives while German is already chosen, and
    // the later two move the choice again.
    for (const Case& c : {Case{2, 2, "German"}, Case{7, 2, "German"}, Case{-3, 0, "English"}, Case{1, 1, "French"}}) {
        UISetExtensions::Set(dropdown, c.index);
        world.Tick();
        EXPECT_EQ(dropdown.Value(), c.chosen) << c.index;
        EXPECT_EQ(caption(), c.shown) << c.index;
    }
    EXPECT_EQ(heard, 0);
}

} // namespace
} // namespace utilitiestest
