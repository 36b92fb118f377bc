/*
 * Gives two test types a block of their own in scene files and checks how such a block is read,
 * refused and built. A reader registered for the type turns the JSON under its key into a
 * SceneBlock that holds value templates; when the scene is built, the block's Build resolves those
 * templates against the object ids and writes the results into its owner. The first test follows a
 * good file through to the finished objects, the second parses broken blocks and compares the
 * error text without needing a World. The readers must be registered before a test parses a scene,
 * which the namespace-scope constants see to.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Journal.h"
#include "engine/SceneBlockRegistry.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace enginetest {
namespace {

using engine::Handle;
using engine::SceneObject;

// An asset with a block of its own: "pages", the names of its pages.
class Atlas : public engine::Asset {
    QUOR_OBJECT(Atlas, engine::Asset)

public:
    std::vector<std::string> pages;
};

// No field is listed here: pages is filled by PagesBlock and not through "settings".
QUOR_REGISTER(Atlas) {}

// A component with a block of its own: "route", the objects it points along and the atlas it names.
class Signpost : public engine::Component {
    QUOR_OBJECT(Signpost, engine::Component)

public:
    std::string _label;
    std::vector<Handle<SceneObject>> stops;
    // What the route found when it was built.
    std::string labelAtBuild;
    // Stays 0 if the route names no atlas, so a count of 2 shows both that the handle resolved and
    // that the atlas already had its pages.
    std::size_t atlasPagesAtBuild = 0;
};

QUOR_REGISTER(Signpost) { type.Field("_label", &Signpost::_label); }

class PagesBlock final : public engine::SceneBlock {
public:
    engine::ValueTemplate pages;

    void Build(engine::Object& owner, std::span<const engine::ObjectId> ids) const override
    {
        // The cast is unchecked; it holds because the registration below ties this block to
        // Atlas::StaticType().
        static_cast<Atlas&>(owner).pages = engine::FromValue<std::vector<std::string>>(pages.Resolve(ids));
    }
};

class RouteBlock final : public engine::SceneBlock {
public:
    engine::ValueTemplate atlas;
    engine::ValueTemplate stops;

    void Build(engine::Object& owner, std::span<const engine::ObjectId> ids) const override
    {
        auto& signpost = static_cast<Signpost&>(owner);
        signpost.stops = engine::FromValue<std::vector<Handle<SceneObject>>>(stops.Resolve(ids));
        // These copies record what was ready at this moment; reading _label or the atlas after the
        // load could not show the order.
        signpost.labelAtBuild = signpost._label;
        if (Atlas* named = engine::FromValue<Handle<Atlas>>(atlas.Resolve(ids)).Get())
            signpost.atlasPagesAtBuild = named->pages.size();
    }
};

std::unique_ptr<engine::SceneBlock> ReadPages(engine::SceneReadContext& context, const engine::Json& asset,
                                              const std::string& path)
{
    auto block = std::make_unique<PagesBlock>();
    if (!context.ReadValue(asset["pages"], path + ".pages", engine::ValueTraits<std::vector<std::string>>::Kind(),
                           block->pages))
        return nullptr;
    return block;
}

std::unique_ptr<engine::SceneBlock> ReadRoute(engine::SceneReadContext& context, const engine::Json& component,
                                              const std::string& path)
{
    // operator[] on a const Json doesn't add a lacking key, so this reader must be called with
    // "route" present.
    const engine::Json& route = component["route"];
    const std::string at = path + ".route";
    // value() throws on JSON that is no object, so anything else has to be turned away before the
    // calls below.
    if (!route.is_object()) {
        context.Error(at, "expected an object");
        return nullptr;
    }
    auto block = std::make_unique<RouteBlock>();
    // The first check that fails ends the read. A lacking atlas is read as null and lacking stops
    // as an empty array, which makes both optional; without CheckKeys a misspelt {"stop": []}
    // would pass as a route with no stops.
    if (!context.CheckKeys(route, at, {"atlas", "stops"}) ||
        !context.ReadValue(route.value("atlas", engine::Json()), at + ".atlas",
                           engine::ValueTraits<Handle<Atlas>>::Kind(), block->atlas) ||
        !context.ReadValue(route.value("stops", engine::Json::array()), at + ".stops",
                           engine::ValueTraits<std::vector<Handle<SceneObject>>>::Kind(), block->stops))
        return nullptr;
    return block;
}

// Initialising the constant is what runs the registration; its value isn't read. The text beside
// the key is the error for a type that uses the key without owning it.
[[maybe_unused]] const bool pagesRegistered = engine::SceneBlockRegistry::Register({
    .type = &Atlas::StaticType(),
    .keys = {{"pages", "only an Atlas has pages"}},
    .read = ReadPages,
});

[[maybe_unused]] const bool routeRegistered = engine::SceneBlockRegistry::Register({
    .type = &Signpost::StaticType(),
    .keys = {{"route", "only a Signpost has a route"}},
    .read = ReadRoute,
});

// Post comes before A and B in the file and names b before a, so the route has to reach objects
// declared later and keep its own order, not that of the file.
TEST(SceneBlocks, ARegisteredBlockIsBuiltWithItsReferencesOnceTheSettingsAndTheAssetsItNamesAreComplete)
{
    engine::World world;
    const engine::Scene* scene = world.Scenes().LoadSceneFromText(
        R"({"assets": [{"id": "atlas", "type": "Atlas", "pages": ["north", "south"]}],
            "objects": [{"name": "Post", "components": [{"type": "Signpost", "settings": {"_label": "Mill"},
                                                         "route": {"atlas": {"ref": "atlas"},
                                                                   "stops": [{"ref": "b"}, {"ref": "a"}]}}]},
                        {"id": "a", "name": "A"}, {"id": "b", "name": "B"}]})",
        "route.json", engine::LoadSceneMode::Single);
    ASSERT_NE(scene, nullptr);
    const auto* signpost = world.FindObject("Post")->GetComponent<Signpost>();
    ASSERT_NE(signpost, nullptr);
    ASSERT_EQ(signpost->stops.size(), 2u);
    EXPECT_EQ(signpost->stops[0]->Name(), "B");
    EXPECT_EQ(signpost->stops[1]->Name(), "A");
    EXPECT_EQ(signpost->labelAtBuild, "Mill");
    EXPECT_EQ(signpost->atlasPagesAtBuild, 2u);
}

struct BrokenBlock {
    const char* json;
    const char* error;
};

TEST(SceneBlocks, ABlockIsCheckedLikeTheRestOfTheFileAndOnlyTheTypeItBelongsToMayHaveIt)
{
    // "route" on a Recorder gets the registered text, but "pages" on a Signpost is just an unknown
    // key: Atlas is an asset and Signpost a component. The last two cases fail in ParseSceneText,
    // so ids and the types they lead to are checked before anything is built.
    const BrokenBlock cases[] = {
        {R"({"objects": [{"components": [{"type": "Recorder", "route": {}}]}]})",
         "room.json: objects[0].components[0].route: only a Signpost has a route"},
        {R"({"assets": [{"type": "TestPreset", "pages": []}], "objects": []})",
         "room.json: assets[0].pages: only an Atlas has pages"},
        {R"({"objects": [{"components": [{"type": "Signpost", "pages": []}]}]})",
         "room.json: objects[0].components[0].pages: unknown key"},
        {R"({"objects": [{"components": [{"type": "Signpost", "route": {"stop": []}}]}]})",
         "room.json: objects[0].components[0].route.stop: unknown key"},
        {R"({"objects": [{"components": [{"type": "Signpost", "route": {"stops": [{"ref": "nowhere"}]}}]}]})",
         "room.json: objects[0].components[0].route.stops[0]: no object, component or asset has the id \"nowhere\""},
        {R"({"objects": [{"id": "post", "components": [{"type": "Signpost", "route": {"atlas": {"ref": "post"}}}]}]})",
         "room.json: objects[0].components[0].route.atlas: \"post\" is no Atlas"},
    };
    for (const BrokenBlock& c : cases) {
        const engine::SceneFileResult result = engine::ParseSceneText(c.json, "room.json");
        EXPECT_EQ(result.blueprint, nullptr) << c.json;
        EXPECT_EQ(result.error, c.error) << c.json;
    }
}

} // namespace
} // namespace enginetest
