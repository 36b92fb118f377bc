/*
 * Runs the scene tool's entry point inside the test process and compares its exit code and both
 * output streams. The check command is tried on the demo data, on a folder of prepared faults and
 * on an empty folder: 0 means no findings, 1 means findings on the output stream, and 2 means the
 * command could not be carried out, with the reason on the error stream. The schema command is
 * judged by parsing the JSON it prints. The last test reads the engine's own registries, on which
 * the check of data names rests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "QuorScene.h"
#include "engine/DataNames.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace toolstest {
namespace {

namespace fs = std::filesystem;

// The code starts at -1, which none of the tests expects, so a default value cannot pass for a
// result.
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// The arguments leave out the program name and start with the command. Console logging is switched
// off first and stays off for the tests that follow.
ToolRun Scene(std::vector<std::string> arguments)
{
    engine::Log::SetConsoleEnabled(false);
    std::ostringstream out, err;
    ToolRun run;
    run.code = Quor::Tools::RunQuorScene(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(QuorSceneCheck, TheDemoDataIsClean)
{
    // QUOR_GAME_DATA must be defined by the build as a string holding the folder's path.
    const ToolRun run = Scene({"check", QUOR_GAME_DATA});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(QuorSceneCheck, ReportsEachFaultOfTheDataFolderOnItsOwnLineWithFileAndPlace)
{
    const std::string data = std::string(QUOR_TEST_DATA) + "/scene-check";
    const ToolRun run = Scene({"check", data});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(run.err, "");
    // The tool prints paths beginning with the folder as it was given, so the expected text is
    // built from the same string.
    const std::string broken = data + "/scenes/Broken.json", named = data + "/scenes/Named.json";
    // The whole output is one string, so the order of the findings matters as much as their
    // wording. A fault inside a template is placed by the object that uses it, then by the
    // template file and the path within it, as for objects[4]. The unlisted scene comes last.
    EXPECT_EQ(run.out,
              broken + ": objects[0].components[0].settings.sprit: unknown setting of SpriteRenderer\n" +
                  data + "/scenes/Gone.json: cannot be read (is it in the data folder?)\n" + //
                  named + ": assets[0].settings.file: the image '../outside' is outside the data folder: write a path inside it\n" +
                  named + ": objects[0].components[0].settings.sprite: the image 'art/absent' is no file of the data folder (" +
                  data + "/art/absent.png)\n" + //
                  named + ": objects[0].components[1].settings.font: the font 'NoSuchFont' is neither in " + data +
                  " (as .ttf or .otf, or in fonts/) nor in /usr/share/fonts/truetype/dejavu\n" + //
                  named + ": objects[0].components[2].settings._textId: the text key 'goodbye' is not in the string table " +
                  data + "/Localization.csv\n" + //
                  named + ": objects[1].components[0].settings.variations[1]: the sound 'sfx/absent.ogg' is no file of the data folder (" +
                  data + "/sfx/absent.ogg)\n" + //
                  named + ": objects[2].components[0].settings.clip: the video 'videos/absent.gif' is no file of the data folder (" +
                  data + "/videos/absent.gif)\n" + //
                  named + ": objects[3].components[0].machine.states[0].actions[0].settings.speechName: the text key 'unspoken' is not in "
                          "the string table " + data + "/Localization.csv\n" + //
                  named + ": objects[4] from templates/Sign.json: object.components[0].settings.sprite: the image 'art/gone' is "
                          "no file of the data folder (" + data + "/art/gone.png)\n" + //
                  data + "/scenes/Unlisted.json: not in the build list, so the game never loads it\n");
}

TEST(QuorSceneCheck, ABuildListThatCannotBeReadIsAFinding)
{
    // The random suffix keeps runs that happen at the same time from sharing a folder. It is left
    // empty, so the build list is what the tool misses.
    const fs::path folder = fs::temp_directory_path() / ("quor-scene-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const ToolRun run = Scene({"check", folder.string()});
    // Removed before the expectations, which need only the path text and the captured output.
    fs::remove_all(folder);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, folder.string() + "/build.json: cannot be read; the data folder needs a build list (see docs/scene-format.md)\n");
}

TEST(QuorSceneCheck, ABadCommandLineOrAMissingFolderIsUnusable)
{
    // Only the "/no/such/folder" case is a well-formed command; the others have a missing, unknown
    // or surplus argument. A surplus argument is refused rather than ignored, as "schema" with a
    // file name shows.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {"lint", "x"}, {"check"}, {"check", "a", "b"}, {"check", "x", "--fast"}, {"check", "/no/such/folder"},
             {"schema", "out.json"}}) {
        const ToolRun run = Scene(arguments);
        EXPECT_EQ(run.code, 2) << testing::PrintToString(arguments);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("quor-scene: ")) << run.err;
    }
}

// Whether files validate is checked by tests/tools/validate_scenes.py; here, what the schema is made of.
TEST(QuorSceneSchema, DescribesEachRegisteredTypeWithItsSettingsAndBlocks)
{
    const ToolRun run = Scene({"schema"});
    // An assertion, because parsing the empty output of a failed run would throw and hide the
    // tool's own message.
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json schema = nlohmann::json::parse(run.out);
    EXPECT_EQ(schema["$schema"], "http://json-schema.org/draft-07/schema#");
    const nlohmann::json& definitions = schema["definitions"];
    const nlohmann::json& sprite = definitions["node:SpriteRenderer"]["properties"]["settings"]["properties"];
    EXPECT_EQ(sprite["sprite"]["type"], "string");
    EXPECT_TRUE(sprite["sprite"].contains("description")) << "a setting that names a file says so";
    EXPECT_EQ(sprite["sortingOrder"]["type"], "integer");
    // With false here, a validator refuses a misspelt member of the node instead of passing over
    // it.
    EXPECT_EQ(definitions["node:SpriteRenderer"]["additionalProperties"], false);
    // A state machine's block, and its actions' settings, which may bind to a variable.
    const nlohmann::json& machine = definitions["node:StateMachine"]["properties"]["machine"];
    EXPECT_EQ(machine["required"], nlohmann::json::array({"states"}));
    EXPECT_EQ(machine["properties"]["states"]["items"]["properties"]["actions"]["items"]["$ref"],
              "#/definitions/any:StateAction");
    const nlohmann::json& speech = definitions["node:PlaySpeech"]["properties"]["settings"]["properties"]["speechName"];
    // The alternative that binds to a variable is found by its place, so changing the order of the
    // alternatives in the schema means changing this index.
    EXPECT_EQ(speech["anyOf"][2]["required"], nlohmann::json::array({"var"}));
    EXPECT_FALSE(definitions.contains("node:Component")) << "a type that cannot be created is offered nowhere";
}

// A data name that names no setting of its type would silently check nothing.
TEST(QuorSceneCheck, EveryRegisteredDataNameIsAStringSettingOfItsType)
{
    for (const engine::DataNameInfo& entry : engine::DataNames::All()) {
        const engine::FieldInfo* field = entry.type->FindField(entry.field);
        ASSERT_NE(field, nullptr) << entry.type->Name() << "." << entry.field;
        // A setting that holds a list is judged by the kind of its elements, so a list of file
        // names counts as strings. Only one level of list is opened.
        const engine::ValueKind* kind = field->kind->type == engine::ValueType::Array ? field->kind->element : field->kind;
        EXPECT_EQ(kind->type, engine::ValueType::String) << entry.type->Name() << "." << entry.field;
    }
    // What a setting names is found through its type; other settings name nothing.
    const engine::DataName* sprite =
        engine::DataNames::Find(*engine::TypeRegistry::Instance().Find("SpriteRenderer"), "sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(*sprite, engine::DataName::Image);
    EXPECT_EQ(engine::DataNames::Find(*engine::TypeRegistry::Instance().Find("SpriteRenderer"), "color"), nullptr);
}

} // namespace
} // namespace toolstest
