/*
 * Checks that a scene file with a mistake is refused as a whole, with one message that says where
 * the mistake is. A table of broken texts goes through ParseSceneText and the returned error is
 * compared word for word, from JSON syntax through unknown types and keys to values of the wrong
 * kind or range. A second test loads such a text into a World and looks at the log, the object
 * count and the journal, to show that the valid part before the mistake leaves nothing behind
 * either.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace enginetest {
namespace {

// error is the full expected message, or null where only its beginning is checked.
struct BrokenFile {
    const char* json;
    const char* error;
};

// Each broken file gives one error naming the file and the JSON path, and builds nothing.
TEST(SceneFileErrors, EachBrokenFileNamesTheFileAndThePlace)
{
    // The first text is 13 characters long, so its sudden end is reported at column 14. Layer 32
    // is one past the top of the range. "q" exists, but its object carries a Quiet and no
    // Recorder, so the reference fails on its type and not as an unknown id. In the last case but
    // one the asset, the label, the null peer and the null at _targets[0] are all accepted, so the
    // error lands on index 1. The binary text ends at its first zero byte, since it is held as a
    // const char*.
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
        {"\x89PNG\r\n\x1a\n\x00\x00", nullptr}, // binary: any JSON error, but an error
    };
    for (const BrokenFile& c : cases) {
        const engine::SceneFileResult result = engine::ParseSceneText(c.json, "room.json");
        // Failure shows as a null blueprint, with the reason in error.
        EXPECT_EQ(result.blueprint, nullptr) << c.json;
        if (c.error)
            EXPECT_EQ(result.error, c.error) << c.json;
        else
            EXPECT_TRUE(result.error.starts_with("room.json: not valid JSON: ")) << result.error;
    }
}

TEST(SceneFileErrors, ABrokenFileLoadedIntoTheWorldLogsItsErrorAndCreatesNothing)
{
    engine::World world;
    engine::LogCapture log;
    // Drops entries left from earlier, so that the check at the end sees this load alone.
    Journal().clear();
    // Fine is valid and comes first, so a loader that created objects while still reading would
    // leave it behind.
    const auto* scene = world.Scenes().LoadSceneFromText(
        R"({"objects": [{"name": "Fine", "components": [{"type": "Recorder"}]},
                        {"name": "Bad", "components": [{"type": "Recorder", "settings": {"_label": false}}]}]})",
        "half.json", engine::LoadSceneMode::Single);
    EXPECT_EQ(scene, nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"half.json: objects[1].components[0].settings._label: expected a string"}));
    // Zero covers Fine as well as Bad.
    EXPECT_EQ(world.Objects().LiveCount(), 0u);
    EXPECT_TRUE(Journal().empty()) << "no component was created, so none woke";
}

} // namespace
} // namespace enginetest
