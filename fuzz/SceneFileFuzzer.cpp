// The scene reader over any bytes; a scene that reads is loaded into a world and runs a few frames
// with every component and state action of the framework registered.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

#ifndef QUOR_FUZZ_DATA
#define QUOR_FUZZ_DATA "game/data"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::World world(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    world.App().dataPath = QUOR_FUZZ_DATA;
    world.App().headless = true;
    world.Scenes().LoadBuildList(QUOR_FUZZ_DATA);
    if (!world.Scenes().LoadSceneFromText(text, "fuzz.json", engine::LoadSceneMode::Single))
        return 0;
    for (int frame = 0; frame < 4; ++frame)
        world.Tick();
    return 0;
}
