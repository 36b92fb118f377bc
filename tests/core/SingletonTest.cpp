/*
 * Checks how a singleton's instance is found, remembered and dropped. The first read searches the
 * world for active instances, and later reads return the remembered one until it is destroyed,
 * cleared or gone with its world. A search that finds two logs an error and destroys both. The
 * remembered instance is shared by the whole program, so the tests, each with a world of its own,
 * rely on an earlier world's instance no longer counting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "core/Singleton.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace coretest {

// A controller of the scene, as the speech or pause controller is.
class Lantern : public Quor::Framework::Singleton<Lantern> {
    QUOR_OBJECT(Lantern, Quor::Framework::Singleton<Lantern>)
};

// A controller derived from one: found by its base's search.
class StormLantern final : public Lantern {
    QUOR_OBJECT(StormLantern, Lantern)
};

QUOR_REGISTER(Lantern) {}
QUOR_REGISTER(StormLantern) {}

namespace {

using Quor::Framework::GameManager;

constexpr const char* DuplicateError = "You have more than one Lantern in the scene. You only need 1, it's a singleton!";

TEST(Singleton, TheFirstReadFindsTheOneInstanceAndRenamesItsObjectAfterTheType)
{
    engine::World world;
    engine::SceneObject& object = world.CreateObject("Hall lamp");
    Lantern& lantern = object.AddComponent<StormLantern>();
    EXPECT_EQ(Lantern::Instance(), &lantern) << "derived types count";
    // The object takes the name of the type that was asked for, not of the StormLantern it holds.
    // Renaming it by hand then tells a remembered read from a search, because a second search
    // would rename it back.
    EXPECT_EQ(object.Name(), "Lantern");
    object.SetName("Renamed");
    EXPECT_EQ(Lantern::Instance(), &lantern);
    EXPECT_EQ(object.Name(), "Renamed") << "a remembered instance is not searched for again";
}

TEST(Singleton, TwoInstancesAreBothDestroyedAndTheReadYieldsNone)
{
    engine::World world;
    engine::LogCapture log;
    // Handles, unlike references, can be asked whether their object still exists. Both must be
    // empty right after the read, with no Tick in between, so the objects are destroyed at once.
    engine::Handle<engine::SceneObject> first = world.CreateObject("First");
    engine::Handle<engine::SceneObject> second = world.CreateObject("Second");
    first->AddComponent<Lantern>();
    second->AddComponent<Lantern>();
    EXPECT_EQ(Lantern::Instance(), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{DuplicateError});
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Lantern::Instance(), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << "nothing left to find, nothing more to say";
}

TEST(Singleton, AnInactiveInstanceIsNotFoundButARememberedOneStaysWhileItLives)
{
    engine::World world;
    engine::SceneObject& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<Lantern>();
    hidden.SetActive(false);
    // Finding none is not remembered as an answer: the read after reactivation searches again.
    EXPECT_EQ(Lantern::Instance(), nullptr);

    hidden.SetActive(true);
    Lantern* found = Lantern::Instance();
    ASSERT_NE(found, nullptr);
    hidden.SetActive(false);
    EXPECT_EQ(Lantern::Instance(), found);

    world.Destroy(hidden);
    engine::SceneObject& next = world.CreateObject("Next");
    Lantern& replacement = next.AddComponent<Lantern>();
    EXPECT_EQ(Lantern::Instance(), &replacement) << "a destroyed instance is searched for again";
}

TEST(Singleton, AnInstanceOfAnEarlierWorldIsNotFoundInALaterOne)
{
    {
        engine::World first;
        first.CreateObject("Lamp").AddComponent<Lantern>();
        ASSERT_NE(Lantern::Instance(), nullptr);
    }
    engine::World second;
    // Gives the second world a component of another type, so the null shows that neither the old
    // instance nor this one is taken for a Lantern.
    second.CreateObject("Filler").AddComponent<GameManager>();
    EXPECT_EQ(Lantern::Instance(), nullptr);
}

TEST(GameManagerScreen, TheManagerRecordsTheScreensDiagonalAndSurvivesSceneLoads)
{
    engine::World world;
    // The screen is set before the scene loads, because the manager's result is checked straight
    // after the load, without a Tick.
    world.GetScreen().width = 1080;
    world.GetScreen().height = 2340;
    world.GetScreen().dpi = 400.0f;
    engine::LogCapture log;
    constexpr const char* managerScene = R"({"objects": [{"name": "Manager", "components": [{"type": "GameManager"}]}]})";
    ASSERT_NE(world.Scenes().LoadSceneFromText(managerScene, "first.json", engine::LoadSceneMode::Single), nullptr);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    // w = 2.7, h = 5.85 inches.
    EXPECT_NEAR(manager->ScreenInches(), std::sqrt(2.7f * 2.7f + 5.85f * 5.85f), 1e-5f);
    // The squares 7.29 and 34.2225 add up to 41.5125, whose root is about 6.443.
    EXPECT_NEAR(manager->ScreenInches(), 6.443f, 1e-3f);
    const auto infos = log.Texts(engine::LogLevel::Info);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].rfind("Getting device inches: 6.44", 0), 0u) << infos[0];

    ASSERT_NE(world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "Room"}]})", "second.json",
                                               engine::LoadSceneMode::Single),
              nullptr);
    world.Tick();
    EXPECT_EQ(GameManager::Instance(), manager) << "it lives in the scene that outlives loads";

    // A scene with a second manager: the next read finds two and destroys both.
    ASSERT_NE(world.Scenes().LoadSceneFromText(managerScene, "third.json", engine::LoadSceneMode::Single), nullptr);
    world.Tick();
    EXPECT_EQ(GameManager::Instance(), manager) << "the remembered one is still alive";
    // Clearing the remembered instance forces the next read to search. That read destroys both
    // managers, so the manager pointer must not be followed after it.
    GameManager::SetInstance(nullptr);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "You have more than one GameManager in the scene. You only need 1, it's a singleton!"));
}

} // namespace
} // namespace coretest
