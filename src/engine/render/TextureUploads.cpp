/*
 * Spreads texture uploads over several calls: queued textures wait as weak pointers, Run takes
 * them from the front until its byte budget is used up, and Finish takes all that are left at
 * once.
 */
#include "engine/render/TextureUploads.h"

#include "engine/render/Texture.h"

namespace engine {
namespace {

std::size_t BytesOf(const Texture& texture)
{
    return static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * 4;
}

} // namespace

void TextureUploads::Queue(std::shared_ptr<const Texture> texture)
{
    if (texture && !texture->UniformColor())
        _queue.push_back(std::move(texture));
}

void TextureUploads::Run(const std::shared_ptr<SDL_Renderer>& device, std::size_t bytes)
{
    std::size_t spent = 0;
    bool first = true;
    while (!_queue.empty()) {
        const std::shared_ptr<const Texture> texture = _queue.front().lock();
        if (texture && !texture->IsUploadedTo(device)) {
            const std::size_t size = BytesOf(*texture);
            // Returning before the pop keeps this texture at the front for the next call. With a
            // budget of 4,194,304 bytes, a 1280x720 texture (3,686,400) goes up and a second would
            // make 7,372,800, so it waits.
            if (!first && spent + size > bytes)
                return;
            texture->Upload(device);
            spent += size;
            first = false;
        }
        _queue.pop_front();
    }
}

void TextureUploads::Finish(const std::shared_ptr<SDL_Renderer>& device)
{
    for (const std::weak_ptr<const Texture>& queued : _queue)
        if (const std::shared_ptr<const Texture> texture = queued.lock())
            texture->Upload(device);
    _queue.clear();
}

} // namespace engine
