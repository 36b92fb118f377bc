#pragma once

#include <cstddef>
#include <deque>
#include <memory>

struct SDL_Renderer;

namespace engine {

class Texture;

// Textures put on the drawing device ahead of their first drawing, a share of them each frame: a
// loading scene's images go up during its loading frames, so its first frame uploads nothing.
class TextureUploads {
public:
    // About one full-screen image (1280x720, 3.5 MB) a frame: 2-3 ms on a software renderer.
    static constexpr std::size_t BytesPerFrame = std::size_t{4} << 20;

    // A texture gone by its turn is skipped; one of a single colour is drawn without an upload and
    // is not queued.
    void Queue(std::shared_ptr<const Texture> texture);
    // Textures queued and not uploaded yet.
    std::size_t Count() const { return _queue.size(); }
    // Uploads queued textures, in the order queued, while they fit in `bytes` of pixels; the first
    // goes up however large it is, so every call moves on. One on the device already costs nothing.
    void Run(const std::shared_ptr<SDL_Renderer>& device, std::size_t bytes);
    // Uploads every queued texture now.
    void Finish(const std::shared_ptr<SDL_Renderer>& device);
    void Clear() { _queue.clear(); }

private:
    std::deque<std::weak_ptr<const Texture>> _queue;
};

} // namespace engine
