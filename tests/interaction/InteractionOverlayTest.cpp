/*
 * Checks what the developer overlay reports about interaction by asking DevOverlayExtensions
 * directly. One test reads text lines by their label while a drag is in progress, the other
 * collects the outlines and then switches a hotspot off. Both load the same two-object scene and
 * run a frame before looking.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DragTestKit.h"
#include "engine/overlay/DevOverlayExtensions.h"

namespace interactiontest {
namespace {

// The key at (-3, 0) and a box at (3, 0) that any dragged pickable may hover.
std::string KeyAndBox()
{
    return SceneJson(DragLogicJson() + ",\n" + PickableJson("Key", -3, 0, R"("_fsmController": {"ref": "logic"})") +
                     ",\n" + HotspotJson("box", "Box", 3, 0, 0, R"("_overWithAnyPickable": true)"));
}

// The lines are asked for again on each call, so a test can change the state and read the new
// value. A missing section or label comes back as a text of its own, so the failed comparison
// tells which of the two was absent.
std::string LineOf(engine::World& world, const std::string& label)
{
    const auto& sections = engine::DevOverlayExtensions::Sections();
    const auto section = std::find_if(sections.begin(), sections.end(),
                                      [](const auto& s) { return s.title == "Interaction controller"; });
    if (section == sections.end())
        return "no section";
    for (const engine::DevOverlayLine& line : section->lines(world))
        if (line.label == label)
            return line.value;
    return "no line";
}

TEST(InteractionOverlay, TheControllerSectionShowsWhatIsDraggedAndTheHotspotItIsOver)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(KeyAndBox()));
    scene.Tick();
    EXPECT_EQ(LineOf(world, "dragging"), "none");
    EXPECT_EQ(LineOf(world, "locked"), "no");

    // The drag stops 0.2 below the box's lower side at y = -0.5 and is not released, so the key is
    // still held when the lines are read.
    DragTo(scene, {-3.0f, 0.0f}, {3.0f, -0.7f});
    EXPECT_EQ(LineOf(world, "dragging"), "Key");
    EXPECT_EQ(LineOf(world, "hovered hotspot"), "Box");

    scene.Controller().SetLocked(true);
    EXPECT_EQ(LineOf(world, "locked"), "yes");
}

TEST(InteractionOverlay, EveryEnabledHotspotAndPickableIsOutlinedAtItsColliderWithItsName)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(KeyAndBox()));
    scene.Tick();
    auto outlines = engine::DevOverlayExtensions::CollectOutlines(world);
    // Sorting by name frees the checks from the order of collection: Box lands at index 0 and Key
    // at index 1.
    std::sort(outlines.begin(), outlines.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].name, "Box");
    EXPECT_FALSE(outlines[0].pickable);
    EXPECT_NEAR(outlines[0].bounds.center.x, 3.0f, 0.01f);
    EXPECT_EQ(outlines[1].name, "Key");
    EXPECT_TRUE(outlines[1].pickable);
    EXPECT_NEAR(outlines[1].bounds.center.x, -3.0f, 0.01f);

    // No frame runs before the next collection, so the outline has to go as soon as the component
    // is disabled.
    world.FindObject("Box")->GetComponent<Quor::Framework::Hotspot>()->SetEnabled(false);
    EXPECT_EQ(engine::DevOverlayExtensions::CollectOutlines(world).size(), 1u) << "a disabled hotspot is no hint";
}

} // namespace
} // namespace interactiontest
