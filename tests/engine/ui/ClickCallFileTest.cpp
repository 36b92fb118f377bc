/*
 * Parses scene text with one broken entry in a button's click list and expects no blueprint and an
 * error that gives the file name, the path to the value and what was wrong.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/SceneFile.h"

namespace {

TEST(ClickCallFiles, ABrokenCallNamesTheFileAndThePlace)
{
    // Wraps a single call in a scene of one object and one button, so each expected path starts
    // with the same objects[0].components[0].settings.onClick[0].
    const auto scene = [](const std::string& call) {
        return R"({"objects": [{"components": [{"type": "UIButton", "settings": {"onClick": [)" + call + "]}}]}]}";
    };
    const std::pair<std::string, std::string> cases[] = {
        {scene(R"({"type": "UICall", "settings": {"argument": "Text"}})"),
         "t.json: objects[0].components[0].settings.onClick[0].settings.argument: expected a UICallArgument (None, "
         "Bool, Int, Float, String) or its number"},
        {scene(R"({"type": "UICall", "settings": {"target": {"ref": "nowhere"}}})"),
         "t.json: objects[0].components[0].settings.onClick[0].settings.target: no object, component or asset has "
         "the id \"nowhere\""},
        {scene(R"({"type": "SpriteAsset"})"),
         "t.json: objects[0].components[0].settings.onClick[0].type: a SpriteAsset is no UICall"},
    };
    for (const auto& [json, error] : cases) {
        const engine::SceneFileResult result = engine::ParseSceneText(json, "t.json");
        EXPECT_EQ(result.blueprint, nullptr) << json;
        EXPECT_EQ(result.error, error) << json;
    }
}

} // namespace
