/*
 * Checks that a running scene follows changes to its file. The fixture writes a small data folder,
 * starts the scene from it and lets frames pass so that the HotReload system can poll. A good file
 * replaces the scene in place; a broken one is logged and leaves the running scene as it was. Each
 * test must call Start before it rewrites the file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/HotReload.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace enginetest {
namespace {

using engine::LogLevel;

// A data folder of one scene, "Room", whose file the tests rewrite while it runs.
class HotReloadScene : public ::testing::Test {
protected:
    HotReloadScene()
    {
        std::filesystem::create_directories(folder / "scenes");
        std::ofstream(folder / "build.json") << R"({"scenes": ["Room"]})";
        Write(R"({"objects": [{"name": "Lamp"}]})");
        // The result is not needed: the call is there to have the system in the world before any
        // scene is loaded.
        world.GetSystem<engine::HotReload>();
    }
    ~HotReloadScene() override { std::filesystem::remove_all(folder); }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // content is complete before the next Tick can poll it.
    void Write(const std::string& json) { std::ofstream(folder / "scenes" / "Room.json") << json; }

    // Loads scene 0 of the build list, "Room". False means that the list or the scene did not
    // load, so tests assert on the result.
    bool Start()
    {
        if (!world.Scenes().LoadBuildList(folder.string()) || !world.Scenes().LoadScene(0))
            return false;
        // LoadScene alone does not make the scene active for the check below; Poll carries the
        // load through without running a frame.
        world.Scenes().Poll();
        return world.ActiveScene() != nullptr;
    }

    // Two seconds of frames: the file is polled at least once after a change.
    void RunTwoSeconds()
    {
        for (int frame = 0; frame < 120; ++frame)
            world.Tick();
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quor-hot-reload-" + std::to_string(::getpid()));
    // Declared before the world, so it is capturing while the world is built and until it is
    // destroyed.
    engine::LogCapture log;
    engine::World world{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};
};

TEST_F(HotReloadScene, AGoodSceneFileIsLoadedAgainInPlaceAndWhatSurvivesLoadsStays)
{
    ASSERT_TRUE(Start());
    // Placed in the persistent scene, which a reload of "Room" must not touch.
    world.CreateObject("Keeper", &world.PersistentScene());
    RunTwoSeconds();
    ASSERT_NE(world.FindObject("Lamp"), nullptr);

    Write(R"({"objects": [{"name": "Candle"}, {"name": "Table"}]})");
    RunTwoSeconds();
    EXPECT_EQ(world.FindObject("Lamp"), nullptr);
    EXPECT_NE(world.FindObject("Candle"), nullptr);
    EXPECT_NE(world.FindObject("Table"), nullptr);
    EXPECT_NE(world.FindObject("Keeper"), nullptr) << "an object that survives loads is kept";
    EXPECT_EQ(world.ActiveScene()->Name(), "Room");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Hot reload: scenes/Room.json changed; the scene 'Room' is loaded again"));

    // Unchanged, it is not loaded again.
    log.Clear();
    // Another 120 frames without a write: a reload triggered by each poll would log again here.
    RunTwoSeconds();
    EXPECT_TRUE(log.Texts(LogLevel::Info).empty());
}

TEST_F(HotReloadScene, ABrokenSceneFileIsReportedWithItsPlaceAndTheRunningSceneStays)
{
    ASSERT_TRUE(Start());
    RunTwoSeconds();
    // Kept to show later that the scene is the same one, and not a fresh copy with the same name.
    const engine::Scene* running = world.ActiveScene();

    Write(R"({"objects": [{"name": "Candle", "components": [{"type": "Teleporter"}]}]})");
    RunTwoSeconds();
    // Comparing the full list also proves that the error is reported once, although polling goes
    // on for the two seconds. The message leads to the faulty field by its path in the JSON.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Hot reload: scenes/Room.json: objects[0].components[0].type: unknown Component "
                                        "type \"Teleporter\"; the running scene stays"}));
    EXPECT_EQ(world.ActiveScene(), running);
    EXPECT_NE(world.FindObject("Lamp"), nullptr);

    // Mended, it loads.
    Write(R"({"objects": [{"name": "Candle"}]})");
    RunTwoSeconds();
    EXPECT_NE(world.FindObject("Candle"), nullptr);
}

} // namespace
} // namespace enginetest
