/*
 * Runs state machine actions that copy, read and set the sorting layer and order of renderers, and
 * one that measures a sprite's bounds. A test splices the JSON of its action into one scene text,
 * loads that, runs a single frame and then looks at the renderers, the machine's variables and the
 * state it reached. The sorting layers are global rather than part of a world, so the fixture adds
 * them before a scene is loaded and resets them afterwards. Where a test needs a second scene, it
 * builds another SceneWorld that uses the same layers.
 */
#include "EffectsScene.h"

#include <string>

#include "effects/GetSpriteBoundsRect.h"
#include "effects/SortingLayerActions.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"

namespace effectstest {
namespace {

// A sprite "Hero" on layer "Front" at order 7, 2 by 1 units at (3, 4); "Shadow", a sprite on
// "Default" at 0; "Caption", a text label; "Empty", nothing drawn; and a machine on "Logic" that
// runs `action` in its state "Act" from the start and goes to "Done" when that state finishes.
std::string LayerScene(const std::string& action)
{
    // The raw string is cut open inside the "actions" array, so `action` may be one action or
    // several separated by commas. The variables start at values no action here would write
    // ("unread", -5, a box of nines), which lets a test tell an output that was left alone from
    // one that was written.
    return R"({"objects": [
      {"id": "hero", "name": "Hero", "position": [3, 4, 0], "components": [{"id": "heroSprite", "type": "SpriteRenderer",
        "settings": {"shape": "Rectangle", "size": [2, 1], "sortingLayer": "Front", "sortingOrder": 7}}]},
      {"id": "shadow", "name": "Shadow", "components": [{"id": "shadowSprite", "type": "SpriteRenderer", "settings": {"shape": "Rectangle"}}]},
      {"id": "caption", "name": "Caption", "components": [{"id": "captionLabel", "type": "TextLabel", "settings": {"text": "Hi"}}]},
      {"id": "empty", "name": "Empty"},
      {"name": "Logic", "components": [{"type": "StateMachine", "machine": {
        "variables": [{"name": "name", "type": "string", "value": "unread"}, {"name": "id", "type": "int", "value": -5},
                      {"name": "order", "type": "int", "value": -5}, {"name": "box", "type": "Rect", "value": [9, 9, 9, 9]}],
        "start": "Act", "states": [
        {"name": "Act", "transitions": {"FINISHED": "Done"}, "actions": [)" +
           action + R"(]},
        {"name": "Done"}]}}]}
    ]})";
}

class SortingLayerActions : public ::testing::Test {
protected:
    // Members are built before this body runs, so `scene` already exists but has loaded nothing
    // yet. The layers must be there before Act, because the scene text puts Hero on "Front".
    SortingLayerActions()
    {
        engine::SortingLayers::Add("Back");
        engine::SortingLayers::Add("Front");
    }
    // The layers are shared by the whole process; without the reset, "Back" and "Front" would
    // carry over into the next test.
    ~SortingLayerActions() override { engine::SortingLayers::Reset(); }

    engine::Variable& Variable(const std::string& name)
    {
        engine::Variable* variable = scene.Get<engine::StateMachine>("Logic").FindVariable(name);
        EXPECT_NE(variable, nullptr) << name;
        return *variable;
    }
    // T has to fit the type the variable is declared with in the scene: int for "id" and "order",
    // std::string for "name", engine::Rect for "box".
    template <class T>
    T Read(const std::string& name)
    {
        return engine::FromValue<T>(Variable(name).value);
    }
    // One frame is enough, because the actions tested here finish at once and the machine is in
    // "Done" by the end of it. Set up everything the action needs in the scene text, since it runs
    // from the start state.
    void Act(const std::string& action)
    {
        scene.Load(LayerScene(action));
        scene.Run(1);
    }
    engine::SpriteRenderer& Sprite(const std::string& name) { return scene.Get<engine::SpriteRenderer>(name); }

    SceneWorld scene;
};

TEST_F(SortingLayerActions, MatchingCopiesTheLayerAndOrderFromOneSpriteToAnother)
{
    // Shadow starts on "Default" at 0, so "Front" and 7 can only have come from Hero. This action
    // takes objects and looks up their renderers, while MatchSortingRendererLayer below is given
    // the renderers themselves.
    Act(R"({"type": "MatchGaoSortingRendererLayer", "settings": {"srcGao": {"ref": "hero"}, "destGao": {"ref": "shadow"}}})");
    EXPECT_EQ(Sprite("Shadow").SortingLayerName(), "Front");
    EXPECT_EQ(Sprite("Shadow").SortingOrder(), 7);
    EXPECT_EQ(scene.StateOf("Logic"), "Done");
}

TEST_F(SortingLayerActions, MatchingRenderersCopiesAndAnUnsetOneCopiesNothing)
{
    // The second action has no dest. It must do nothing and stay silent, which the empty log at
    // the end checks; the object-based action warns when one of its objects is unset.
    Act(R"({"type": "MatchSortingRendererLayer", "settings": {"src": {"ref": "heroSprite"}, "dest": {"ref": "shadowSprite"}}},
           {"type": "MatchSortingRendererLayer", "settings": {"src": {"ref": "shadowSprite"}}})");
    EXPECT_EQ(Sprite("Shadow").SortingLayerName(), "Front");
    EXPECT_EQ(Sprite("Shadow").SortingOrder(), 7);
    EXPECT_EQ(scene.StateOf("Logic"), "Done");
    EXPECT_TRUE(scene.log.Entries().empty());
}

TEST_F(SortingLayerActions, GettingWritesOnlyTheOutputsThatAreSet)
{
    // Only layerOrder is bound to a variable. The name and id outputs are unset, so their
    // variables must still hold the values from the scene text.
    Act(R"({"type": "GetSortingRendererLayer", "settings": {"srcGao": {"ref": "hero"}, "layerOrder": {"var": "order"}}})");
    EXPECT_EQ(Read<int>("order"), 7);
    EXPECT_EQ(Read<std::string>("name"), "unread");
    EXPECT_EQ(Read<int>("id"), -5);
}

TEST_F(SortingLayerActions, GettingWritesTheNameIdAndOrder)
{
    Act(R"({"type": "GetSortingRendererLayer", "settings": {"srcGao": {"ref": "hero"}, "layerName": {"var": "name"},
                                                            "layerId": {"var": "id"}, "layerOrder": {"var": "order"}}})");
    EXPECT_EQ(Read<std::string>("name"), "Front");
    // Compared with what the registry answers rather than with a fixed number, so the test does
    // not depend on how ids are handed out.
    EXPECT_EQ(Read<int>("id"), engine::SortingLayers::Find("Front"));
    EXPECT_EQ(Read<int>("order"), 7);
}

TEST_F(SortingLayerActions, SettingGivesTheLayerByNameAndTheOrderToAnyRenderer)
{
    // Caption carries a TextLabel, not a sprite, so this shows that setting works on other
    // renderers too; the getter refuses the same object in the warning cases below. The second
    // action leaves layerString out and must change the order alone, here to a negative one.
    Act(R"({"type": "SetSortingRendererLayer", "settings": {"targetObject": {"ref": "caption"}, "layerString": "Back", "layerOrder": 3}},
           {"type": "SetSortingRendererLayer", "settings": {"targetObject": {"ref": "hero"}, "layerOrder": -2}})");
    const auto& caption = scene.Get<engine::TextLabel>("Caption");
    EXPECT_EQ(caption.SortingLayerName(), "Back");
    EXPECT_EQ(caption.SortingOrder(), 3);
    EXPECT_EQ(Sprite("Hero").SortingLayerName(), "Front") << "an empty name keeps the layer";
    EXPECT_EQ(Sprite("Hero").SortingOrder(), -2);
}

TEST_F(SortingLayerActions, MissingObjectsAndRenderersAreReportedAndTheStateStillFinishes)
{
    // One broken action and the warning it has to log, including the state, machine and object
    // names that lead a scene author to it.
    struct Case {
        const char* action;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"type": "MatchGaoSortingRendererLayer", "settings": {"srcGao": null, "destGao": {"ref": "shadow"}}})",
         "MatchGaoSortingRendererLayer in state 'Act' of state machine 'FSM' on 'Logic': srcGao names no object (unset or destroyed); "
         "the action finishes without acting"},
        {R"({"type": "MatchGaoSortingRendererLayer", "settings": {"srcGao": {"ref": "hero"}, "destGao": {"ref": "empty"}}})",
         "MatchGaoSortingRendererLayer in state 'Act' of state machine 'FSM' on 'Logic': 'Empty' carries no SpriteRenderer; the "
         "action finishes without acting"},
        {R"({"type": "GetSortingRendererLayer", "settings": {"srcGao": {"ref": "caption"}, "layerOrder": {"var": "order"}}})",
         "GetSortingRendererLayer in state 'Act' of state machine 'FSM' on 'Logic': 'Caption' carries no SpriteRenderer; the "
         "action finishes without acting"},
        {R"({"type": "SetSortingRendererLayer", "settings": {"layerOrder": 1}})",
         "SetSortingRendererLayer in state 'Act' of state machine 'FSM' on 'Logic': targetObject names no object (unset or "
         "destroyed); the action finishes without acting"},
        {R"({"type": "SetSortingRendererLayer", "settings": {"targetObject": {"ref": "empty"}, "layerOrder": 1}})",
         "SetSortingRendererLayer in state 'Act' of state machine 'FSM' on 'Logic': missing renderer: Empty"},
    };
    // Each case gets its own world, so a warning or a changed value from one case cannot make a
    // later one pass.
    for (const Case& c : cases) {
        SceneWorld fresh;
        fresh.Load(LayerScene(c.action));
        fresh.Run(1);
        EXPECT_EQ(fresh.StateOf("Logic"), "Done") << c.action;
        EXPECT_TRUE(fresh.log.Contains(engine::LogLevel::Warning, c.warning)) << c.action;
        // Nothing may be half done: Shadow keeps order 0 and the "order" variable keeps -5,
        // whichever of the two the action could have touched.
        EXPECT_EQ(fresh.Get<engine::SpriteRenderer>("Shadow").SortingOrder(), 0);
        EXPECT_EQ(engine::FromValue<int>(fresh.Get<engine::StateMachine>("Logic").FindVariable("order")->value), -5);
    }
}

TEST_F(SortingLayerActions, SpriteBoundsAreTheLowerLeftCornerAndTheSize)
{
    Act(R"({"type": "GetSpriteBoundsRect", "settings": {"targetObject": {"ref": "hero"}, "rectVar": {"var": "box"}}})");
    // The position is the sprite's centre: x = 3 - 2/2 = 2 and y = 4 - 1/2 = 3.5, followed by the
    // width 2 and height 1.
    EXPECT_EQ(Read<engine::Rect>("box"), (engine::Rect{2.0f, 3.5f, 2.0f, 1.0f}));
    EXPECT_EQ(scene.StateOf("Logic"), "Done");
}

TEST_F(SortingLayerActions, SpriteBoundsOfNothingDrawnAreZeroAndOfNoObjectLeaveTheVariable)
{
    // An object that exists but draws nothing still gives an answer, a zero rect that replaces the
    // nines. With no object at all there is no answer, and the variable must keep its nines, as
    // the second half checks.
    Act(R"({"type": "GetSpriteBoundsRect", "settings": {"targetObject": {"ref": "empty"}, "rectVar": {"var": "box"}}})");
    EXPECT_EQ(Read<engine::Rect>("box"), (engine::Rect{0.0f, 0.0f, 0.0f, 0.0f}));

    SceneWorld none;
    none.Load(LayerScene(R"({"type": "GetSpriteBoundsRect", "settings": {"targetObject": null, "rectVar": {"var": "box"}}})"));
    none.Run(1);
    EXPECT_EQ(engine::FromValue<engine::Rect>(none.Get<engine::StateMachine>("Logic").FindVariable("box")->value),
              (engine::Rect{9.0f, 9.0f, 9.0f, 9.0f}));
    EXPECT_EQ(none.StateOf("Logic"), "Done");
    EXPECT_TRUE(none.log.Contains(engine::LogLevel::Warning,
                                  "GetSpriteBoundsRect in state 'Act' of state machine 'FSM' on 'Logic': targetObject names no object "
                                  "(unset or destroyed); rectVar keeps its value"));
}

} // namespace
} // namespace effectstest
