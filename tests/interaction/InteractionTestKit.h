#pragma once

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"
#include "interaction/InteractionController.h"

namespace interactiontest {

// What NoteTarget actions saw, in order: "label:object name" (or "label:none").
std::vector<std::string>& Notes();

// A state action that notes the object its target names when its state is entered: bound to the
// variable a hotspot writes, it shows what the variable held when the event arrived.
class NoteTarget final : public engine::StateAction {
    QUOR_OBJECT(NoteTarget, engine::StateAction)

public:
    engine::FsmTarget target;
    std::string label = "note";

    void OnEnter() override;
};

// A screen of 800 x 600 pixels and a main camera at the origin with an orthographic size of 5: 60
// pixels per world unit, the view 13.3 units wide. Layer 8 holds hotspots, layer 9 pickables.
constexpr int HotspotLayer = 8;
constexpr int PickableLayer = 9;

// The scene's JSON: `objects` and `assets` are inserted after the camera, the controller and its
// camera entry. `controllerSettings` are more settings of the controller ("key": value, ...); when
// they hold "_camerasData", that list replaces the main camera's entry.
// `leadingObjects` come before the controller, so they wake first.
std::string SceneJson(const std::string& objects, const std::string& assets = "",
                      const std::string& controllerSettings = "", const std::string& leadingObjects = "");

// A hotspot object on the hotspot layer: a unit box at (x, y, z) with a Hotspot whose settings are
// `hotspotSettings`.
std::string HotspotJson(const std::string& id, const std::string& name, float x, float y, float z,
                        const std::string& hotspotSettings);

// The logic machine "Logic": Idle -TAP-> Tapped, which notes {"var": "tapped"}; Tapped -RELEASE->
// Released and -LEAVE-> Left; every state goes back to Idle on TAP.
std::string LogicJson();

class Scene {
public:
    explicit Scene(engine::World& world) : _world(world) {}

    // The screen the scene is loaded on, in pixels.
    int screenWidth = 800;
    int screenHeight = 600;

    // Loads the scene and runs one frame, so every Start has run.
    bool Load(const std::string& json);
    Quor::Framework::InteractionController& Controller() const;
    engine::StateMachine& Logic() const;
    // The events the logic machine took, in order.
    std::vector<std::string> LogicEvents() const;

    // Pointer events for the next frame, at a world point seen through the main camera.
    void Press(engine::Vector2 world);
    void Release(engine::Vector2 world);
    void MoveTo(engine::Vector2 world);
    void Tick(int frames = 1);
    // A press in one frame and its release in the next.
    void Tap(engine::Vector2 world);

private:
    engine::Vector2 Screen(engine::Vector2 world) const;
    engine::World& _world;
};

} // namespace interactiontest
