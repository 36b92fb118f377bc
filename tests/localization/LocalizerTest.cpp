/*
 * Checks that labels in a scene show the text which a shared localization table holds for their
 * identifier, and that they follow a change of language. The table is static state of
 * LocalizationManager and outlives a test, so the fixture unloads it before and after each one. A
 * test fills its own world with objects, loads a small table from memory or from a CSV file, ticks
 * the world and reads the labels back. Order matters: a label made before the table is loaded goes
 * on showing its identifier until something refreshes it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UIText.h"
#include "localization/LocalizationConfig.h"
#include "localization/LocalizationManager.h"
#include "localization/Localizer.h"

namespace localizationtest {
namespace {

using Quor::Framework::LocalizationConfig;
using Quor::Framework::LocalizationManager;
using Quor::Framework::Localizer;

class LocalizedText : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        // A table left by an earlier test in the same process would let "title" resolve before
        // LoadTable has run.
        LocalizationManager::Unload();
    }
    void TearDown() override { LocalizationManager::Unload(); }

    static void LoadTable()
    {
        // The last row stops after its English cell, so that identifier has no text in language 1.
        std::istringstream table("Key,Character,Delay,English,French\n"
                                 "title,,,The Hall,Le Hall\n"
                                 "play,,,Play,Jouer\n"
                                 "english_only,,,Only English\n");
        // On failure this returns from the helper only; the calling test goes on.
        ASSERT_TRUE(LocalizationManager::LoadLocalizationFile(&table));
    }

    template <class Label = engine::TextLabel>
    Label& Labelled(const std::string& name, const std::string& textId, bool active = true)
    {
        // The active state is set before the components are added, so with `active` false the
        // Localizer starts out on an inactive object. The label goes on before the Localizer, so
        // it is already there when SetTextId writes the text.
        engine::SceneObject& object = world.CreateObject(name);
        object.SetActive(active);
        Label& label = object.AddComponent<Label>();
        object.AddComponent<Localizer>().SetTextId(textId);
        return label;
    }

    engine::World world;
};

TEST_F(LocalizedText, ALabelShowsTheTextOfItsIdentifierOrTheIdentifierItself)
{
    engine::TextLabel& early = Labelled("Early", "title");
    EXPECT_EQ(early.Text(), "title") << "before the table is loaded";
    LoadTable();
    world.Tick();
    EXPECT_EQ(early.Text(), "title") << "a loaded table alone rewrites no label";

    engine::TextLabel& title = Labelled("Title", "title");
    EXPECT_EQ(title.Text(), "The Hall") << "shown at once";
    title.GetComponent<Localizer>()->SetTextId("play");
    EXPECT_EQ(title.Text(), "Play");
    title.GetComponent<Localizer>()->SetTextId("nowhere");
    EXPECT_EQ(title.Text(), "nowhere");
    EXPECT_EQ(Labelled<engine::UIText>("Button", "play").Text(), "Play") << "a label of the user interface";
}

TEST_F(LocalizedText, SetLanguageRewritesEveryLabelOfTheActiveSceneInactiveOnesIncluded)
{
    LoadTable();
    engine::TextLabel& title = Labelled("Title", "title");
    engine::TextLabel& hidden = Labelled("Hidden", "play", false);
    engine::TextLabel& partial = Labelled("Partial", "english_only");
    world.Tick();
    // Languages are counted from the first column after Key, Character and Delay: 0 is English, 1
    // is French.
    ASSERT_TRUE(LocalizationManager::SetLanguage(1));
    EXPECT_EQ(title.Text(), "Le Hall");
    EXPECT_EQ(hidden.Text(), "Jouer");
    EXPECT_EQ(partial.Text(), "english_only") << "no text in this language shows the identifier";

    ASSERT_TRUE(LocalizationManager::SetLanguage(0));
    hidden.SetText("stale");
    ASSERT_TRUE(LocalizationManager::SetLanguage(1));
    // This overwrite comes after the last SetLanguage, so "Jouer" can only return through the
    // enabling that follows.
    hidden.SetText("stale");
    hidden.GetSceneObject().SetActive(true);
    world.Tick();
    EXPECT_EQ(hidden.Text(), "Jouer") << "a Localizer refreshes itself when it is enabled";
}

TEST_F(LocalizedText, ALocalizerWithoutALabelSaysSoOnce)
{
    LoadTable();
    engine::LogCapture log;
    engine::SceneObject& object = world.CreateObject("Sign");
    Localizer& localizer = object.AddComponent<Localizer>();
    // SetTextId and Refresh both run without a label. The comparison with a one-element vector
    // fails on a repeated error as well as on a missing one.
    localizer.SetTextId("title");
    localizer.Refresh();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Localizer on 'Sign': its scene object has no TextLabel or UIText to show the "
                                       "text on; add one"});
}

TEST_F(LocalizedText, AConfigAssetLoadsTheTableWhenItsSceneIsActivatedUnlessOneIsLoaded)
{
    const auto folder = std::filesystem::temp_directory_path() / "quor-localization-config";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Localization.csv") << "Key,Character,Delay,English\ntitle,,,From the file\n";
    // The asset's JSON names no file; the table is found as Localization.csv under the world's
    // data path.
    world.App().dataPath = folder.string();
    const std::string scene = R"({"assets": [{"id": "config", "name": "Texts", "type": "LocalizationConfig"}],
        "objects": [{"name": "Title", "components": [{"type": "TextLabel"},
                    {"type": "Localizer", "settings": {"_textId": "title"}}]}]})";
    {
        engine::LogCapture log;
        ASSERT_NE(world.Scenes().LoadSceneFromText(scene, "Hall", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LocalizationConfig 'Texts' enabled"));
        EXPECT_EQ(LocalizationManager::GetLocalizedText("title"), "From the file");
        EXPECT_EQ(world.FindObject("Title")->GetComponent<engine::TextLabel>()->Text(), "From the file");
    }
    // Replaces the table read from the file, so the source of "title" can be told from its text:
    // "From the file" or "The Hall".
    LoadTable();
    {
        // A fresh capture, so that the "enabled" line of the first load cannot satisfy the check
        // for the second.
        engine::LogCapture log;
        ASSERT_NE(world.Scenes().LoadSceneFromText(scene, "Hall", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LocalizationConfig 'Texts' enabled"));
        EXPECT_EQ(LocalizationManager::GetLocalizedText("title"), "The Hall") << "nothing loaded once ready";
        EXPECT_EQ(world.FindObject("Title")->GetComponent<engine::TextLabel>()->Text(), "The Hall");
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace localizationtest
