#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "localization/LocalizationManager.h"

namespace testsupport {

// A headless world whose data and preferences live in a folder of the test's own, removed after it,
// with a string table loaded for the scene the test loads. The table stays loaded across worlds, so
// it is unloaded before and after.
class LocalizedSceneTest : public testing::Test {
protected:
    // `folderPrefix` names the test's folder in the temporary directory; `stringTable` is the text of
    // a localization file.
    LocalizedSceneTest(const std::string& folderPrefix, const std::string& stringTable)
        : _folder(std::filesystem::temp_directory_path() /
                  (folderPrefix + "-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        engine::Log::SetConsoleEnabled(false);
        Quor::Framework::LocalizationManager::Unload();
        world.App().headless = true;
        world.App().dataPath = _folder.string();
        world.App().prefsPath = (_folder / "prefs").string();
        std::istringstream table(stringTable);
        Quor::Framework::LocalizationManager::LoadLocalizationFile(&table);
    }
    ~LocalizedSceneTest() override
    {
        Quor::Framework::LocalizationManager::Unload();
        std::filesystem::remove_all(_folder);
    }

    // Loads the scene alone and runs its first frame.
    void LoadScene(const std::string& text, const std::string& name)
    {
        EXPECT_NE(world.Scenes().LoadSceneFromText(text, name, engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Tick();
    }

    std::filesystem::path _folder;
    engine::World world;
};

} // namespace testsupport
