#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/EngineSystem.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/Texture.h"

namespace engine {

class World;

// The images of the data folder, read once each and shared: `World::GetSystem<TextureCache>()`.
class TextureCache final : public EngineSystem {
public:
    explicit TextureCache(World& world);
    ~TextureCache() override;

    // The image `name` of the data folder: a path inside it, ".png" added when it has no extension
    // ("sprites/door" reads data/sprites/door.png). An image that cannot be read logs one error that
    // names the file and `user` (who asked, such as "SpriteRenderer of 'Door'") and gives the
    // placeholder, so the game runs on with the rest; later requests get the same placeholder.
    std::shared_ptr<Texture> Get(const std::string& name, const std::string& user = {});
    // Starts reading the image `name` ahead of its first use: a scene load spreads its images' reading
    // over frames this way. The image joins the cache once CollectPrepared finds its decode done (at
    // once where SDL_image decodes it; some frames later where a browser page does, ImageDecode); a Get
    // before that decodes it on the spot. One that cannot be read is left for Get to report, naming the
    // one who asks for it.
    void Prepare(const std::string& name);
    // Takes in the prepared images whose decodes are done, or with `wait` all of them, decoding what is
    // not done on the spot; true when none is left in flight.
    bool CollectPrepared(bool wait = false);
    // The image `name` of the data folder `dataPath` decoded now, or null when it cannot be (Get
    // reports it). Safe off the main thread: it touches no cache, so a load where there are threads
    // decodes its images on one this way, and Prepare is for builds without. Once `abandon` (when
    // given) is set, the decode in hand gives up at its next read of the file and gives null.
    static std::shared_ptr<Texture> Decode(const std::string& dataPath, const std::string& name,
                                           const std::atomic<bool>* abandon = nullptr);
    // Keeps `texture`, decoded ahead by Decode, as the image `name`; an image already kept stays, and
    // a null texture is left for Get to report.
    void Adopt(const std::string& name, std::shared_ptr<Texture> texture);
    // The image `name` if it was read already (or its placeholder), else null; reads nothing.
    std::shared_ptr<Texture> Find(const std::string& name) const;
    // The file a name resolves to, relative to the data folder.
    static std::string FileOf(const std::string& name);

private:
    // The image's file in the data folder when it can be read; none where Get has something to report.
    static std::optional<std::filesystem::path> ReadableFile(const std::string& dataPath, const std::string& name);

    World& _world;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    // Prepared images still being decoded, by file.
    std::map<std::string, std::unique_ptr<ImageDecode>, std::less<>> _decoding;
};

} // namespace engine
