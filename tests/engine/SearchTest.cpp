/*
 * Checks how a world and its objects look up components and objects, and how positions, rotations
 * and scales pass between parent and child. Every test starts from the same two scenes, built by
 * the fixture's constructor, and the results depend on their order, tags and inactive object.
 * Changing that scene text therefore means rechecking the expected lists and counts throughout.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace enginetest {
namespace {

using engine::SearchScope;
using engine::World;

// Keeps the order of the search result, so comparing labels checks the order as well as the set.
std::vector<std::string> Labels(const std::vector<Recorder*>& recorders)
{
    std::vector<std::string> labels;
    for (const Recorder* recorder : recorders)
        labels.push_back(recorder->_label);
    return labels;
}

class Searches : public ::testing::Test {
protected:
    Searches()
    {
        // Main holds A with children A1 (inactive) and A2, then B, whose Quiet component comes
        // before its Recorder.
        world.Scenes().LoadSceneFromText(R"({"objects": [
            {"name": "A", "tag": "Navigation", "components": [{"type": "Recorder", "settings": {"_label": "a"}}],
             "children": [
               {"name": "A1", "active": false, "components": [{"type": "Recorder", "settings": {"_label": "a1"}}]},
               {"name": "A2", "tag": "Navigation", "components": [{"type": "Recorder", "settings": {"_label": "a2"}}]}]},
            {"name": "B", "components": [{"type": "Quiet"}, {"type": "Recorder", "settings": {"_label": "b"}}]}]})",
                                         "Main", engine::LoadSceneMode::Single);
        // Loaded additively, so Main stays loaded and stays the active scene; that is why "c"
        // appears only under the LoadedScenes scope.
        world.Scenes().LoadSceneFromText(
            R"({"objects": [{"name": "C", "components": [{"type": "Recorder", "settings": {"_label": "c"}}]}]})",
            "Extra", engine::LoadSceneMode::Additive);
    }
    World world;
};

TEST_F(Searches, ComponentsAreFoundInHierarchyOrderByScopeAndActivity)
{
    struct Case {
        SearchScope scope;
        bool includeInactive;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {SearchScope::LoadedScenes, false, {"a", "a2", "b", "c"}},
        {SearchScope::LoadedScenes, true, {"a", "a1", "a2", "b", "c"}},
        {SearchScope::ActiveScene, true, {"a", "a1", "a2", "b"}},
        {SearchScope::ActiveScene, false, {"a", "a2", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Labels(world.FindComponents<Recorder>(c.scope, c.includeInactive)), c.labels)
            << "scope " << static_cast<int>(c.scope) << ", inactive " << c.includeInactive;
}

TEST_F(Searches, BaseTypesFindDerivedComponents)
{
    // The five are the Recorders a, a2, b and c plus the Quiet on B.
    EXPECT_EQ(world.FindComponents<engine::Component>().size(), 5u) << "a1 is inactive";
    EXPECT_EQ(world.FindObject("B")->GetComponents<engine::Component>().size(), 2u);
}

TEST_F(Searches, ObjectsAreFoundByNameAndTagAmongActiveOnes)
{
    EXPECT_EQ(world.FindObject("A2")->Name(), "A2");
    EXPECT_EQ(world.FindObject("A1"), nullptr) << "inactive";
    EXPECT_EQ(world.FindObject("C")->Name(), "C") << "additive scene";
    const auto tagged = world.FindAllWithTag("Navigation");
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0]->Name(), "A");
    EXPECT_EQ(world.FindWithTag("Ground"), nullptr);
}

TEST_F(Searches, AnObjectSearchesItselfItsChildrenAndItsParents)
{
    engine::SceneObject& a = *world.FindObject("A");
    EXPECT_EQ(Labels(a.GetComponentsInChildren<Recorder>()), (std::vector<std::string>{"a", "a2"}));
    EXPECT_EQ(Labels(a.GetComponentsInChildren<Recorder>(true)), (std::vector<std::string>{"a", "a1", "a2"}));
    engine::SceneObject& a2 = *world.FindObject("A2");
    // The search starts at the object itself, so A2's own Recorder wins over the one on its parent
    // A.
    EXPECT_EQ(a2.GetComponentInParent<Recorder>()->_label, "a2");
    // The only Quiet sits on B, which is not above A2.
    EXPECT_EQ(a2.GetComponentInParent<Quiet>(), nullptr);
    // Unlike the world's FindObject, FindChild also returns an inactive object.
    EXPECT_EQ(a.FindChild("A1")->Name(), "A1");
}

TEST_F(Searches, WorldPositionsComposeThroughTheHierarchy)
{
    engine::SceneObject& parent = *world.FindObject("A");
    engine::SceneObject& child = *world.FindObject("A2");
    parent.SetPosition({1.0f, 2.0f, 0.0f});
    parent.SetZAngle(90.0f);
    parent.SetLocalScale({2.0f, 2.0f, 1.0f});
    child.SetLocalPosition({1.0f, 0.0f, 0.0f});
    // The child's local (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2) and moved by
    // (1, 2), giving (1, 4). This local hides the fixture's world for the rest of the test, so
    // object lookups must come before it.
    const engine::Vector3 world = child.Position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.y, 4.0f, 1e-5f);
    EXPECT_NEAR(child.ZAngle(), 90.0f, 1e-4f);

    // Goes the other way: the offset (4, 3) from the parent, turned back and halved, is stored as
    // local (1.5, -2).
    child.SetPosition({5.0f, 5.0f, 0.0f});
    EXPECT_NEAR(child.Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(child.Position().y, 5.0f, 1e-5f);
    // Reparenting keeps the world placement.
    child.SetParent(nullptr);
    EXPECT_NEAR(child.Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(child.ZAngle(), 90.0f, 1e-4f);
    // With no parent left, the child's own scale of 1 has to take over the parent's 2.
    EXPECT_NEAR(child.LocalScale().x, 2.0f, 1e-5f);
}

TEST_F(Searches, SettingPositionAndRotationTogetherPlacesAChildExactlyAsSettingThemInTurn)
{
    engine::SceneObject& parent = *world.FindObject("A");
    engine::SceneObject& child = *world.FindObject("A2");
    parent.SetPosition({1.0f, 2.0f, 0.5f});
    parent.SetZAngle(37.0f);
    parent.SetLocalScale({2.0f, 0.5f, 1.0f});
    const engine::Vector3 position{-3.25f, 7.125f, 0.5f};
    const engine::Quaternion rotation = engine::Quaternion::AngleZ(-121.5f);

    child.SetPosition(position);
    child.SetRotation(rotation);
    const engine::Vector3 localPosition = child.LocalPosition();
    const engine::Quaternion localRotation = child.LocalRotation();
    // Clears the local values first, so that a combined call that did nothing could not pass.
    child.SetLocalPosition({});
    child.SetLocalRotation({});
    child.SetPositionAndRotation(position, rotation);
    // Compared without a tolerance: both routes must end in equal local values, even under a
    // parent that is rotated and unevenly scaled.
    EXPECT_EQ(child.LocalPosition(), localPosition);
    EXPECT_EQ(child.LocalRotation(), localRotation);
}

} // namespace
} // namespace enginetest
