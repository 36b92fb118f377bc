/*
 * Supplies the drag tests with scene pieces as JSON text, a state action that records where an
 * object is, and a scripted drag. The JSON functions only build strings, which a test joins into
 * one scene; the machine from DragLogicJson runs NoteDrag when a drop or put event arrives, and
 * that writes to the Notes() list the tests read.
 */
#include "DragTestKit.h"

#include <cstdio>

namespace interactiontest {

// These names are the keys that scene JSON uses under "settings", so renaming one here means
// changing the machine text below as well.
QUOR_REGISTER(NoteDrag)
{
    type.Field("object", &NoteDrag::object).Field("label", &NoteDrag::label).Field("withDrag", &NoteDrag::withDrag);
}

// Without a controller the note says idle, and an object that is not found is noted at x=0.0, just
// like one standing at the origin.
void NoteDrag::OnEnter()
{
    const auto* controller = Quor::Framework::InteractionController::Instance();
    const engine::SceneObject* found = engine::World::Current().FindObject(object);
    char x[32];
    std::snprintf(x, sizeof x, "%.1f", found ? found->Position().x : 0.0f);
    const std::string drag = controller && controller->CurrentPickable() ? "dragging:" : "idle:";
    Notes().push_back(label + ":" + (withDrag ? drag : "") + "x=" + x);
    Finish();
}

// The transitions are global, so an event is taken from whatever state the machine is in and a
// test can expect any order of them.
std::string DragLogicJson()
{
    return R"({"id": "logic", "name": "Logic", "components": [{"type": "StateMachine", "settings": {"name": "Logic"},
      "machine": {
        "globalTransitions": {"PICK": "Picked", "DROP": "Dropped", "OVER": "Over", "PUT": "Put", "TAP": "Tapped"},
        "states": [
          {"name": "Idle"}, {"name": "Picked"}, {"name": "Over"}, {"name": "Tapped"},
          {"name": "Dropped", "actions": [{"type": "NoteDrag", "settings": {"label": "drop", "withDrag": false}}]},
          {"name": "Put", "actions": [{"type": "NoteDrag", "settings": {"label": "put"}}]}]}}]})";
}

// The settings are joined on with a comma added here, so they must not begin with one.
std::string PickableJson(const std::string& name, float x, float y, const std::string& settings, float height)
{
    std::string id = name;
    for (char& c : id)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string size = "[1, " + std::to_string(height) + "]";
    return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "layer": 9, "position": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(, 0],
       "components": [{"type": "SpriteRenderer", "settings": {"shape": "Rectangle", "size": )" + size + R"(}},
                      {"type": "BoxCollider2D", "settings": {"size": )" + size + R"(}},
                      {"type": "Rigidbody2D", "settings": {"bodyType": "Kinematic"}},
                      {"type": "Pickable", "settings": {"_restoreKinematicOnDrop": true)" +
           (settings.empty() ? "" : ", " + settings) + "}}]}";
}

// Has to match the audio manager's wording letter for letter, or checks that expect no warning
// would pass for the wrong reason.
std::string NoSoundGroup(const std::string& group)
{
    return "AudioManager: no sound group is called \"" + group + "\"; nothing plays, and later plays of it are not reported";
}

// The button is still down at the end; releasing is up to the caller. The press gets a frame of
// its own, so the drag starts at from and not at the first step.
void DragTo(Scene& scene, engine::Vector2 from, engine::Vector2 to, int steps, int hold)
{
    scene.Press(from);
    scene.Tick();
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        scene.MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        scene.Tick();
    }
    scene.Tick(hold);
}

} // namespace interactiontest
