/*
 * Checks that a LanguageOption marks the button or toggle on its object as chosen while its
 * language is the current one. Each test builds its objects in a bare world over a table with two
 * languages, changes the language through LocalizationManager and ticks before it looks at the
 * controls.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIToggle.h"
#include "localization/LanguageOption.h"
#include "localization/LocalizationManager.h"

namespace localizationtest {
namespace {

using Quor::Framework::LanguageOption;
using Quor::Framework::LocalizationManager;

class LanguageOptions : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        LocalizationManager::Unload();
        std::istringstream table("Key,Character,Delay,English,French\n"
                                 "play,,,Play,Jouer\n");
        ASSERT_TRUE(LocalizationManager::LoadLocalizationFile(&table));
    }
    void TearDown() override { LocalizationManager::Unload(); }

    // Puts the control on the object before the LanguageOption and returns the control, so one
    // helper serves buttons and toggles. The id is a language index: 0 is English and 1 is French
    // in the table above.
    template <class Control>
    Control& Option(const std::string& name, int languageId)
    {
        engine::SceneObject& object = world.CreateObject(name);
        Control& control = object.AddComponent<Control>();
        object.AddComponent<LanguageOption>().SetLanguageId(languageId);
        return control;
    }

    engine::LogCapture log;
    engine::World world;
};

TEST_F(LanguageOptions, TheControlOfTheCurrentLanguageIsChosenWhateverSetTheLanguage)
{
    engine::UIButton& english = Option<engine::UIButton>("English", 0);
    engine::UIToggle& french = Option<engine::UIToggle>("French", 1);
    world.Tick();
    EXPECT_TRUE(english.Chosen());
    EXPECT_FALSE(french.Chosen());

    // The language changes without a click on either control; the option has to notice it in the
    // next tick.
    ASSERT_TRUE(LocalizationManager::SetLanguage(1));
    world.Tick();
    EXPECT_FALSE(english.Chosen());
    EXPECT_TRUE(french.Chosen());
    EXPECT_EQ(french.CurrentLook(), engine::UISelectable::LookState::Chosen);

    EXPECT_FALSE(LocalizationManager::SetLanguage(7)) << "an index out of range changes nothing";
    world.Tick();
    EXPECT_TRUE(french.Chosen());
}

TEST_F(LanguageOptions, AnOptionWithoutAControlIsReportedOnce)
{
    // The object has neither kind of control. Three ticks and a comparison with the whole list of
    // warnings show that the message is not repeated each frame.
    world.CreateObject("Bare").AddComponent<LanguageOption>();
    for (int frame = 0; frame < 3; ++frame)
        world.Tick();
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"LanguageOption on 'Bare': the object has no UIButton or UIToggle to show the "
                                       "choice on"});
}

} // namespace
} // namespace localizationtest
