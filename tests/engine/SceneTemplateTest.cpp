/*
 * Loads scenes that place objects from template files and checks the objects they become, then
 * checks the error text for placements that fail. The first two tests go through a world's scene
 * manager, once by a build list name and once from inline text; the last calls the parser directly
 * and needs no world. Template files come from the folder QUOR_TEST_DATA names, so the ids, labels
 * and names expected here must match the files there.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace enginetest {
namespace {

TEST(SceneTemplates, APlacementPutsTheTemplatesObjectWithItsOwnKeysAndOverriddenSettings)
{
    engine::World world;
    // Keeps the errors logged during the load, so that a failed assertion can print why.
    engine::LogCapture log;
    world.Scenes().SetBuildList({{"Placed", "scenes/Placed.json"}}, QUOR_TEST_DATA);
    ASSERT_TRUE(world.Scenes().LoadScene("Placed")) << testing::PrintToString(log.Texts(engine::LogLevel::Error));
    world.Tick();

    const engine::SceneObject* lamp = world.FindObject("DeskLamp");
    ASSERT_NE(lamp, nullptr) << "the placement's name replaces the template's";
    EXPECT_EQ(world.FindObject("Lamp"), nullptr);
    EXPECT_EQ(lamp->LocalPosition(), (engine::Vector3{5, 6, 0}));
    const Recorder* own = lamp->GetComponent<Recorder>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->_label, "template") << "settings no override names stay as the template has them";
    EXPECT_EQ(own->_target.Get(), world.FindObject("Room")) << "a template's references find the ids of the scene";

    // Asserted before the next line, which indexes child 0 without a check.
    ASSERT_EQ(lamp->ChildCount(), 1u);
    const Recorder* bulb = lamp->Children()[0].Get()->GetComponent<Recorder>();
    ASSERT_NE(bulb, nullptr);
    EXPECT_EQ(bulb->_label, "bright");
    EXPECT_EQ(bulb->_peer.Get(), own) << "an override's reference finds the template's own ids";
}

TEST(SceneTemplates, SceneTextReadsItsTemplatesFromTheBuildListsDataFolder)
{
    engine::World world;
    engine::LogCapture log;
    // The build list is empty, yet the call matters: its second argument gives LoadSceneFromText
    // the folder in which it looks up templates/Lamp.json.
    world.Scenes().SetBuildList({}, QUOR_TEST_DATA);
    // The room object is there for the template's own reference, which fails to resolve without
    // it, as a case in the next test shows. The placement gives no name, so the object keeps the
    // template's.
    const char* text = R"({"objects": [{"id": "room", "name": "Room"}, {"template": "templates/Lamp.json"}]})";
    ASSERT_NE(world.Scenes().LoadSceneFromText(text, "hall.json", engine::LoadSceneMode::Single), nullptr)
        << testing::PrintToString(log.Texts(engine::LogLevel::Error));
    const engine::SceneObject* lamp = world.FindObject("Lamp");
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(lamp->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(lamp->GetComponent<Recorder>()->_target.Get(), world.FindObject("Room"));
}

TEST(SceneTemplates, AnErrorNamesTheSceneFileThePlacementAndTheTemplate)
{
    struct Case {
        const char* json;
        const char* error;
    };
    // A fault in the placement is located by its path in the scene, such as objects[0].components;
    // a fault inside the template reads "objects[0] from" its file, then a path that starts at
    // object. Cases with a room object satisfy the lamp's reference, so that the intended fault is
    // the one reported, and the room moves the placement to index 1. Placing the lamp twice fails
    // at index 2, since both copies bring the id lampRecorder into one scene.
    const Case cases[] = {
        {R"({"objects": [{"template": 3}]})",
         "hall.json: objects[0].template: expected the file of a template, such as \"templates/PauseMenu.json\""},
        {R"({"objects": [{"template": "../Lamp.json"}]})",
         "hall.json: objects[0].template: ../Lamp.json: templates are read from inside the data folder only"},
        {R"({"objects": [{"template": "templates/Absent.json"}]})",
         "hall.json: objects[0].template: templates/Absent.json cannot be read (is it in the data folder?)"},
        {R"({"objects": [{"template": "templates/NotATemplate.json"}]})",
         "hall.json: objects[0].template: templates/NotATemplate.json is no template: expected {\"object\": {...}}, the "
         "scene object it places"},
        {R"({"objects": [{"template": "templates/Lamp.json", "components": []}]})",
         "hall.json: objects[0].components: unknown key"},
        {R"({"objects": [{"id": "room"}, {"children": [{"template": "templates/Lamp.json", "overrides": {"lamp": {}}}]}]})",
         "hall.json: objects[1].children[0].overrides.lamp: templates/Lamp.json has no component with the id \"lamp\""},
        {R"({"objects": [{"id": "room"}, {"template": "templates/Lamp.json", "overrides": {"lampRecorder": {"_lable": "x"}}}]})",
         "hall.json: objects[1].overrides.lampRecorder._lable: unknown setting of Recorder"},
        {R"({"objects": [{"template": "templates/Faulty.json"}]})",
         "hall.json: objects[0] from templates/Faulty.json: object.components[0].settings._lable: unknown setting of Recorder"},
        {R"({"objects": [{"template": "templates/Lamp.json"}]})",
         "hall.json: objects[0] from templates/Lamp.json: object.components[0].settings._target: no object, component or "
         "asset has the id \"room\""},
        {R"({"objects": [{"id": "room"}, {"template": "templates/Lamp.json"}, {"template": "templates/Lamp.json"}]})",
         "hall.json: objects[2] from templates/Lamp.json: object.components[0].id: the id \"lampRecorder\" is used twice in "
         "this file"},
        {R"({"objects": [{"template": "templates/Loop.json"}]})",
         "hall.json: objects[0] from templates/Loop.json: object.children[0].template: templates/Loop.json places itself"},
    };
    for (const Case& c : cases) {
        const engine::SceneFileResult result = engine::ParseSceneText(c.json, "hall.json", QUOR_TEST_DATA);
        EXPECT_EQ(result.blueprint, nullptr) << c.json;
        EXPECT_EQ(result.error, c.error) << c.json;
    }
    // Leaves out the folder argument, so even a template that the cases above can read is refused.
    EXPECT_EQ(engine::ParseSceneText(R"({"objects": [{"template": "templates/Lamp.json"}]})", "hall.json").error,
              "hall.json: objects[0].template: this scene text has no data folder to read the template "
              "templates/Lamp.json from");
}

} // namespace
} // namespace enginetest
