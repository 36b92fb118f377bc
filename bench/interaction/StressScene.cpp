/*
 * Writes a crowded scene as JSON text, loads it into a world of its own and steers a pointer
 * through it for the benchmarks. The calls have an order: construct a StressRun, check that its
 * camera is not null, call StartDrag if a drag is wanted, then push moves to Pointer(t) and tick
 * the world. A step that fails marks the benchmark as skipped, and the caller must return.
 */
#include "StressScene.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "interaction/InteractionController.h"

namespace stress {
namespace {
constexpr int Pickables = 1000;
constexpr int Hotspots = 500;
} // namespace

std::string StressScene()
{
    // Restarts the shared generator, so each benchmark that builds the scene scatters its objects
    // from the same seed.
    engine::Random::Seed(7);
    // The two layer settings are bit masks: 512 is 1 << 9, the layer 9 of the pickables, and 256
    // is 1 << 8, the layer 8 of the hotspots. Change a mask and the objects' layer together.
    std::string json = R"({"assets": [
      {"id": "mainData", "type": "CameraData", "settings": {"camera": {"ref": "camera"}, "pickableLayer": 512,
                                                           "interactableLayer": 256}}],
    "objects": [
      {"id": "camera", "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "settings": {"orthographicSize": 10}}]},
      {"name": "Controller", "components": [{"type": "InteractionController", "settings": {
         "_camerasData": [{"ref": "mainData"}], "_dragSound": ""}}]},
      {"name": "Dragged", "layer": 9, "position": [0, 0, -1], "components": [
         {"type": "SpriteRenderer", "settings": {"shape": "Rectangle", "size": [0.8, 0.8]}},
         {"type": "BoxCollider2D", "settings": {"size": [0.8, 0.8]}},
         {"type": "Rigidbody2D", "settings": {"bodyType": "Kinematic"}}, {"type": "Pickable"}]})";
    const auto at = [] {
        return std::to_string(engine::Random::Range(-20.0f, 20.0f)) + ", " + std::to_string(engine::Random::Range(-10.0f, 10.0f));
    };
    // Each added object brings its own leading comma, since the list already holds the fixed
    // objects; the last one thus leaves no trailing comma.
    for (int i = 0; i < Pickables; ++i)
        json += R"(,
      {"name": "P", "layer": 9, "position": [)" + at() + R"(, 0], "components": [
         {"type": "SpriteRenderer", "settings": {"shape": "Rectangle", "size": [0.8, 0.8]}},
         {"type": "BoxCollider2D", "settings": {"size": [0.8, 0.8]}},
         {"type": "Rigidbody2D", "settings": {"bodyType": "Kinematic"}}, {"type": "Pickable"}]})";
    // The numbered id lets a hotspot refer to the state machine on its own object: the one in h7
    // points to h7. Its over event must match the machine's transition name, OVER.
    for (int i = 0; i < Hotspots; ++i)
        json += R"(,
      {"id": "h)" + std::to_string(i) + R"(", "name": "H", "layer": 8, "position": [)" + at() + R"(, 0.5], "components": [
         {"type": "BoxCollider2D", "settings": {"size": [1.5, 1.5], "isTrigger": true}},
         {"type": "StateMachine", "machine": {"globalTransitions": {"OVER": "Over"}, "states": [{"name": "Idle"}, {"name": "Over"}]}},
         {"type": "Hotspot", "settings": {"_fsmController": {"ref": "h)" + std::to_string(i) + R"("}, "_overWithAnyPickable": true, "_overEvent": "OVER"}}]})";
    return json + "]}";
}

StressRun::StressRun(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    world.GetScreen().width = 800;
    world.GetScreen().height = 600;
    if (!world.Scenes().LoadSceneFromText(StressScene(), "stress.json", engine::LoadSceneMode::Single)) {
        state.SkipWithError("the stress scene did not load");
        return;
    }
    // The first frame starts the components, so the controller is running before StartDrag sends
    // its press.
    world.Tick();
    // Looked up once: finding the main camera searches the scene, which is not the frame's work.
    camera = engine::Camera::Main();
}

// Needs a camera that is not null. The path stays within 9 units across and 6 up or down: t = 0
// gives the origin, t = 1 about (5.8, 5.3).
engine::Vector2 StressRun::Pointer(float t) const
{
    const engine::Vector3 p{9.0f * std::sin(t * 0.7f), 6.0f * std::sin(t * 1.1f), 0.0f};
    return camera->WorldToScreenPoint(p).XY();
}

bool StressRun::StartDrag(benchmark::State& state)
{
    // Pointer(0) is the world origin, where the object named Dragged lies. No release is ever
    // pushed, so the later moves continue this press.
    world.GetInput().Push({engine::PointerEvent::Kind::Down, 0, Pointer(0.0f)});
    world.Tick();
    if (Quor::Framework::InteractionController::Instance()->CurrentPickable())
        return true;
    state.SkipWithError("the press did not start a drag");
    return false;
}

} // namespace stress
