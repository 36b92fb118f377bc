#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace enginetest {
namespace {

struct BrokenFile {
    const char* json;
    const char* error;
};

// Each broken file gives one error naming the file and the JSON path, and builds nothing.
TEST(SceneFileErrors, EachBrokenFileNamesTheFileAndThePlace)
{
    const BrokenFile cases[] = {
        {R"({"objects": [)", "room.json: not valid JSON: parse error at line 1, column 14: syntax error while "
                             "parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {R"([1, 2])", "room.json: expected an object with \"objects\" (and optionally \"assets\")"},
        {R"({"assets": []})", "room.json: missing \"objects\" (an array of scene objects)"},
        {R"({"objects": [], "lights": []})", "room.json: lights: unknown key"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Teleporter"}]}]})",
         "room.json: objects[0].components[0].type: unknown Component type \"Teleporter\""},
        {R"({"objects": [{"components": [{"type": "Component"}]}]})",
         "room.json: objects[0].components[0].type: unknown Component type \"Component\""},
        {R"({"objects": [{"children": [{"components": [{"type": "Recorder", "settings": {"_colour": 1}}]}]}]})",
         "room.json: objects[0].children[0].components[0].settings._colour: unknown setting of Recorder"},
        {R"({"objects": [{"components": [{"type": "Recorder", "settings": {"_label": 3}}]}]})",
         "room.json: objects[0].components[0].settings._label: expected a string"},
        {R"({"objects": [{"components": [{"type": "Recorder", "settings": {"_target": {"ref": "nobody"}}}]}]})",
         "room.json: objects[0].components[0].settings._target: no object, component or asset has the id \"nobody\""},
        {R"({"objects": [{"id": "q", "components": [{"type": "Quiet"}]},
                         {"components": [{"type": "Recorder", "settings": {"_peer": {"ref": "q"}}}]}]})",
         "room.json: objects[1].components[0].settings._peer: \"q\" is no Recorder"},
        {R"({"objects": [{"components": [{"type": "Recorder", "settings": {"_target": "door"}}]}]})",
         "room.json: objects[0].components[0].settings._target: expected {\"ref\": \"<id>\"} or null"},
        {R"({"objects": [{"components": [{"type": "Recorder", "settings": {"_targets": {"ref": "x"}}}]}]})",
         "room.json: objects[0].components[0].settings._targets: expected an array of SceneObject"},
        {R"({"objects": [{"id": "a"}, {"id": "a"}]})", "room.json: objects[1].id: the id \"a\" is used twice in this file"},
        {R"({"objects": [{"layer": 32}]})", "room.json: objects[0].layer: expected an integer from 0 to 31"},
        {R"({"objects": [{"position": [1, "2"]}]})", "room.json: objects[0].position: expected an array of 2 or 3 numbers"},
        {R"({"objects": [{"rotation": "up"}]})",
         "room.json: objects[0].rotation: expected an angle about z in degrees, or an array of 4 numbers x, y, z, w"},
        {R"({"objects": [{"active": 1}]})", "room.json: objects[0].active: expected true or false"},
        {R"({"objects": [{"children": [{"survivesLoads": true}]}]})",
         "room.json: objects[0].children[0].survivesLoads: only a root object can survive scene loads"},
        {R"({"objects": {}})", "room.json: objects: expected an array"},
        {R"({"objects": [{"components": [{"type": "TestLamp", "settings": {"_color": [1.5, 0, 0]}}]}]})",
         "room.json: objects[0].components[0].settings._color: expected an array of 3 or 4 numbers from 0 to 1"},
        {R"({"assets": [{"type": "TestPreset", "settings": {"_strength": 1}}], "objects": [{"components": [
             {"type": "Recorder", "settings": {"_label": "x", "_peer": null, "_targets": [null, 3]}}]}]})",
         "room.json: objects[0].components[0].settings._targets[1]: expected {\"ref\": \"<id>\"} or null"},
        {R"({"objects": [{"position": [1e309, 0]}]})", "room.json: not valid JSON: number overflow parsing '1e309'"},
        {R"({"objects": [{"position": [1e300, 0]}]})",
         "room.json: objects[0].position: numbers must be finite and within the float range (about 3.4e38)"},
        {R"({"objects": [{"children": [{"rotation": -1e39}]}]})",
         "room.json: objects[0].children[0].rotation: numbers must be finite and within the float range (about 3.4e38)"},
        {R"({"objects": [{"scale": [1, 1e300]}]})",
         "room.json: objects[0].scale: numbers must be finite and within the float range (about 3.4e38)"},
        {R"({"assets": [{"type": "TestPreset", "settings": {"_strength": 5e38}}], "objects": []})",
         "room.json: assets[0].settings._strength: numbers must be finite and within the float range (about 3.4e38)"},
        {R"({"objects": [{"layer": 4294967296}]})", "room.json: objects[0].layer: expected an integer from 0 to 31"},
        {R"({"objects": [{"layer": 18446744073709551615}]})", "room.json: objects[0].layer: expected an integer from 0 to 31"},
        {"\x89PNG\r\n\x1a\n\x00\x00", nullptr}, // binary: any JSON error, but an error
    };
    for (const BrokenFile& c : cases) {
        const engine::SceneFileResult result = engine::ParseSceneText(c.json, "room.json");
        EXPECT_EQ(result.blueprint, nullptr) << c.json;
        if (c.error)
            EXPECT_EQ(result.error, c.error) << c.json;
        else
            EXPECT_TRUE(result.error.starts_with("room.json: not valid JSON: ")) << result.error;
    }
}

// Children are read recursively, so their depth is limited; the limit itself still loads.
TEST(SceneFileErrors, ChildrenNestedBeyondTheDepthLimitAreRefusedWithoutExhaustingTheStack)
{
    const auto nested = [](int depth) {
        std::string text = R"({"objects": [{"name": "Root")";
        for (int i = 0; i < depth; ++i)
            text += R"(, "children": [{"name": "Child")";
        for (int i = 0; i < depth; ++i)
            text += "}]";
        return text + "}]}";
    };
    EXPECT_NE(engine::ParseSceneText(nested(engine::MaxObjectDepth), "deep.json").blueprint, nullptr);
    for (const int depth : {engine::MaxObjectDepth + 1, 20000}) {
        const engine::SceneFileResult result = engine::ParseSceneText(nested(depth), "deep.json");
        EXPECT_EQ(result.blueprint, nullptr);
        EXPECT_TRUE(result.error.starts_with("deep.json: objects[0].children[0].children[0]")) << result.error.substr(0, 80);
        EXPECT_TRUE(result.error.ends_with(": children nested more than 256 levels deep; flatten the hierarchy"))
            << result.error.substr(result.error.size() - 100);
    }
}

TEST(SceneFileErrors, ABrokenFileLoadedIntoTheWorldLogsItsErrorAndCreatesNothing)
{
    engine::World world;
    engine::LogCapture log;
    Journal().clear();
    const auto* scene = world.Scenes().LoadSceneFromText(
        R"({"objects": [{"name": "Fine", "components": [{"type": "Recorder"}]},
                        {"name": "Bad", "components": [{"type": "Recorder", "settings": {"_label": false}}]}]})",
        "half.json", engine::LoadSceneMode::Single);
    EXPECT_EQ(scene, nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"half.json: objects[1].components[0].settings._label: expected a string"}));
    EXPECT_EQ(world.Objects().LiveCount(), 0u);
    EXPECT_TRUE(Journal().empty()) << "no component was created, so none woke";
}

} // namespace
} // namespace enginetest
