#include "engine/render/PixelPagesWarmUp.h"

#include "engine/Compat.h"

namespace engine {

void PixelPagesWarmUp::Start(void* pixels, std::size_t bytes)
{
    Wait();
    if constexpr (!HasThreads)
        return;
    _writing = BackgroundWork([start = static_cast<volatile unsigned char*>(pixels), bytes] {
        // 4 KB is the smallest page of the systems the engine runs on; a larger one is written more
        // than once, which costs nothing.
        constexpr std::size_t page = 4096;
        for (std::size_t offset = 0; offset < bytes; offset += page)
            start[offset] = 0;
        if (bytes > 0)
            start[bytes - 1] = 0;
    });
}

} // namespace engine
