/*
 * Builds scenes as JSON text and drives the loaded world frame by frame with pointer events. The
 * text builders just join strings; nothing is parsed until Scene::Load. The pointer methods queue
 * an event that takes effect in a later Tick, so a press without a Tick changes nothing yet. What
 * the logic machine saw is read back from its transitions and from one note list shared by the
 * whole process, which Load empties.
 */
#include "InteractionTestKit.h"

#include "engine/SceneManager.h"
#include "engine/state/StateMachine.h"

namespace interactiontest {

// The names given here are the keys that LogicJson uses in the action's settings, so the two must
// change together.
QUOR_REGISTER(NoteTarget) { type.Field("target", &NoteTarget::target).Field("label", &NoteTarget::label); }

std::vector<std::string>& Notes()
{
    static std::vector<std::string> notes;
    return notes;
}

// The target is resolved on entry, so the note holds the variable's value at that moment: with the
// label "tapped" and a door stored, it reads "tapped:Door". An unresolved target is noted as
// "none" instead of being dereferenced.
void NoteTarget::OnEnter()
{
    const engine::SceneObject* object = target.Resolve(Machine());
    Notes().push_back(label + ":" + (object ? object->Name() : std::string("none")));
    Finish();
}

std::string SceneJson(const std::string& objects, const std::string& assets, const std::string& controllerSettings,
                      const std::string& leadingObjects)
{
    // The layer settings are bit masks: 512 is 1 << 9 for PickableLayer and 256 is 1 << 8 for
    // HotspotLayer.
    std::string json = R"({"assets": [
      {"id": "mainData", "type": "CameraData", "settings": {"camera": {"ref": "camera"}, "pickableLayer": 512,
                                                           "interactableLayer": 256}})";
    if (!assets.empty())
        json += ",\n" + assets;
    json += R"(],
    "objects": [)";
    if (!leadingObjects.empty())
        json += leadingObjects + ",\n";
    json += R"(
      {"id": "camera", "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "settings": {"orthographicSize": 5}}]},
      {"name": "Controller", "components": [{"type": "InteractionController", "settings": {)";
    // The main camera's entry unless the settings give the controller its own list.
    if (controllerSettings.find("\"_camerasData\"") == std::string::npos)
        json += R"("_camerasData": [{"ref": "mainData"}])" + std::string(controllerSettings.empty() ? "" : ", ");
    // The separator before these settings is written just when there are some, since a trailing
    // comma would be invalid JSON.
    json += controllerSettings;
    json += "}}]}";
    if (!objects.empty())
        json += ",\n" + objects;
    json += "]}";
    return json;
}

std::string HotspotJson(const std::string& id, const std::string& name, float x, float y, float z,
                        const std::string& hotspotSettings)
{
    // std::to_string writes six decimals, so a depth of 0.5001 arrives in the scene as 0.500100.
    return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "layer": 8, "position": [)" + std::to_string(x) +
           ", " + std::to_string(y) + ", " + std::to_string(z) +
           R"(], "components": [{"type": "BoxCollider2D"}, {"type": "Hotspot", "settings": {)" + hotspotSettings +
           "}}]}";
}

// TAP is a global transition, so it leads to Tapped from whichever state the machine is in.
// RELEASE and LEAVE are listed in Tapped alone; Released and Left have no way out but the next
// TAP.
std::string LogicJson()
{
    return R"({"id": "logic", "name": "Logic", "components": [{"type": "StateMachine", "settings": {"name": "Logic"},
      "machine": {
        "variables": [{"name": "tapped", "type": "SceneObject"}],
        "globalTransitions": {"TAP": "Tapped"},
        "states": [
          {"name": "Idle"},
          {"name": "Tapped", "transitions": {"RELEASE": "Released", "LEAVE": "Left"},
           "actions": [{"type": "NoteTarget", "settings": {"target": {"var": "tapped"}, "label": "tapped"}}]},
          {"name": "Released"},
          {"name": "Left"}]}}]})";
}

bool Scene::Load(const std::string& json)
{
    // The size has to be in place before loading, because the controller's touch radius depends on
    // it.
    _world.GetScreen().width = screenWidth;
    _world.GetScreen().height = screenHeight;
    Notes().clear();
    // As the runner does for a phone: the left button acts as one finger.
    _world.GetInput().SetSimulateTouches(_world.App().IsMobilePlatform());
    if (!_world.Scenes().LoadSceneFromText(json, "interaction.json", engine::LoadSceneMode::Single))
        return false;
    _world.Tick();
    return true;
}

Quor::Framework::InteractionController& Scene::Controller() const
{
    return *Quor::Framework::InteractionController::Instance();
}

// Both lookups are dereferenced unchecked, so the scene must contain the object from LogicJson;
// LogicEvents has the same need.
engine::StateMachine& Scene::Logic() const { return *engine::StateMachine::Find(*_world.FindObject("Logic"), "Logic"); }

std::vector<std::string> Scene::LogicEvents() const
{
    // Transitions without an event, or taken because a state's actions finished, are left out, so
    // one tap on a door gives just {"TAP"}.
    std::vector<std::string> events;
    for (const engine::TransitionRecord& record : Logic().RecentTransitions())
        if (!record.event.empty() && record.event != engine::FinishedEvent)
            events.push_back(record.event);
    return events;
}

engine::Vector2 Scene::Screen(engine::Vector2 world) const
{
    // With the default screen and camera, (3, 0) becomes pixel (400 + 3 * 60, 300) = (580, 300).
    return engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f}).XY();
}

void Scene::Press(engine::Vector2 world)
{
    _world.GetInput().Push({engine::PointerEvent::Kind::Down, 0, Screen(world)});
}

void Scene::Release(engine::Vector2 world)
{
    _world.GetInput().Push({engine::PointerEvent::Kind::Up, 0, Screen(world)});
}

void Scene::MoveTo(engine::Vector2 world)
{
    _world.GetInput().Push({engine::PointerEvent::Kind::Move, 0, Screen(world)});
}

void Scene::Tick(int frames)
{
    for (int i = 0; i < frames; ++i)
        _world.Tick();
}

void Scene::Tap(engine::Vector2 world)
{
    // A frame runs between the two events so that the controller sees the pointer held down before
    // it is let go.
    Press(world);
    Tick();
    Release(world);
    Tick();
}

} // namespace interactiontest
