// The replay reader over any bytes, and the feeding of what it read into a world.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Replay.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::Replay> replay = engine::Replay::Parse(text, "fuzz.txt", error);
    if (!replay)
        return 0;
    static engine::World world(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    for (long frame = 1; frame <= 3; ++frame)
        replay->Feed(world, frame);
    return 0;
}
