// The build list reader over any bytes, and the lookups of the names it kept.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    static engine::World world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::SceneManager& scenes = world.Scenes();
    if (scenes.LoadBuildListText(text, "build.json", "/nonexistent"))
        for (const engine::BuildEntry& entry : scenes.BuildList())
            if (scenes.BuildIndexOf(entry.name) < 0)
                __builtin_trap(); // a listed name must be found
    return 0;
}
