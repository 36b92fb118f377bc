// The scene reader over any bytes; a scene that reads is loaded into a world and runs a few frames
// with every component and state action of the framework registered, templates read from the shipped
// data folder and the shipped build list, so its scene changes load the game's own scenes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

#ifndef QUOR_FUZZ_DATA
#define QUOR_FUZZ_DATA "game/data"
#endif

namespace {

// Frames a loaded scene runs: the first starts its components and enters its machines' first
// states, the next ones run what those states began and the transitions they send.
constexpr int SceneFrames = 4;
// Frames given at the end to scene loads the input started, so they land in its own run.
constexpr int LoadFrames = 4;

// One world for every input: making one opens an audio device and reads the data folder, which
// costs far more than most scenes. Each input leaves it as it found it (see Clear).
std::unique_ptr<engine::World> MakeWorld()
{
    auto world = std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    world->App().dataPath = QUOR_FUZZ_DATA;
    world->App().headless = true;
    world->Scenes().LoadBuildList(QUOR_FUZZ_DATA);
    return world;
}

std::unique_ptr<engine::World>& FuzzWorld()
{
    static std::unique_ptr<engine::World> world = [] {
        engine::Log::SetConsoleEnabled(false);
        return MakeWorld();
    }();
    return world;
}

// Destroys every object the input made, those surviving scene loads too (a pause menu gives back
// the time scale and the buses it paused as it goes), and frees them. A scene load still waiting
// (held back by a loading screen that is gone) would hold back every later input's loads and read
// on past its input: only a new world drops it.
void Clear(std::unique_ptr<engine::World>& holder)
{
    engine::World& world = *holder;
    for (int frame = 0; frame < LoadFrames && world.Scenes().HasPendingLoads(); ++frame)
        world.Tick();
    std::vector<engine::Scene*> scenes = world.LoadedScenes();
    scenes.push_back(&world.PersistentScene());
    for (engine::Scene* scene : scenes)
        for (engine::SceneObject* root : scene->RootObjects())
            world.Destroy(*root);
    world.SetTimeScale(1.0f);
    world.Tick();
    if (world.Scenes().HasPendingLoads()) {
        holder.reset();
        holder = MakeWorld();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<engine::World>& world = FuzzWorld();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!world->Scenes().LoadSceneFromText(text, "fuzz.json", engine::LoadSceneMode::Single))
        return 0;
    for (int frame = 0; frame < SceneFrames; ++frame)
        world->Tick();
    Clear(world);
    return 0;
}
