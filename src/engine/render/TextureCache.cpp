/*
 * Turns image names into shared textures, with one map for finished ones and one for decodes in
 * flight, both keyed by the file FileOf gives. Get answers from the first map, finishes a prepared
 * decode or reads the file itself. Prepare and CollectPrepared move an image through the second
 * map into the first, while Decode works without either map and Adopt files its result. The paths
 * that read ahead drop failures silently, leaving Get to log them.
 */
#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

TextureCache::TextureCache(World& world) : _world(world) {}

TextureCache::~TextureCache()
{
    // Emptied by hand because members are destroyed only after this body, which would be after
    // SDL_image has shut down.
    _textures.clear();
    _decoding.clear();
    // Frees the PNG decoder's state; a later cache starts it again on its first read.
    IMG_Quit();
}

std::string TextureCache::FileOf(const std::string& name)
{
    // Both "sprites/door" and "sprites/door.png" give the same key and so share one texture. Any
    // dot ending counts as an extension: "door.v2" stays as it is.
    return std::filesystem::path(name).has_extension() ? name : name + ".png";
}

std::shared_ptr<Texture> TextureCache::Get(const std::string& name, const std::string& user)
{
    const std::string file = FileOf(name);
    if (const auto found = _textures.find(file); found != _textures.end())
        return found->second;

    const std::filesystem::path relative(file);
    const std::string shownBy = user.empty() ? "" : "; " + user + " shows a magenta and black placeholder";
    std::shared_ptr<Texture> texture;
    // Tests the name and not the file, which is ".png" for an empty name.
    if (name.empty()) {
        Log::Error("an empty image name: expected a file of the data folder such as \"sprites/door\"" + shownBy);
    } else if (!IsInsideDataFolder(relative)) {
        Log::Error(file + ": images are read from inside the data folder only: write a path such as \"sprites/door\"" +
                   shownBy);
    } else {
        const std::filesystem::path path = std::filesystem::path(_world.App().dataPath) / relative;
        // With an error code is_regular_file reports failure by returning false instead of
        // throwing.
        std::error_code missing;
        if (!std::filesystem::is_regular_file(path, missing)) {
            Log::Error(file + ": cannot be read (is it in the data folder " + _world.App().dataPath + "?)" + shownBy);
        } else {
            std::string error;
            if (const auto prepared = _decoding.find(file); prepared != _decoding.end()) {
                texture = Texture::Load(*prepared->second, error);
                // The entry goes whether or not the decode succeeded, as its result has been
                // taken.
                _decoding.erase(prepared);
            } else {
                texture = Texture::Load(path.string(), error);
            }
            if (!texture)
                Log::Error(file + ": not an image that can be read (" + error + ")" + shownBy);
        }
    }
    if (!texture)
        texture = Texture::Placeholder(file);
    // A placeholder is filed like an image, and this entry is what keeps the same error from being
    // logged again.
    _textures.emplace(file, texture);
    return texture;
}

std::optional<std::filesystem::path> TextureCache::ReadableFile(const std::string& dataPath, const std::string& name)
{
    const std::string file = FileOf(name);
    if (name.empty() || !IsInsideDataFolder(file))
        return std::nullopt;
    std::filesystem::path path = std::filesystem::path(dataPath) / file;
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing))
        return std::nullopt;
    return path;
}

void TextureCache::Prepare(const std::string& name)
{
    const std::string file = FileOf(name);
    // A placeholder counts as present, so an image that failed in Get is not tried again.
    if (_textures.contains(file) || _decoding.contains(file))
        return;
    if (const auto path = ReadableFile(_world.App().dataPath, name))
        _decoding.emplace(file, ImageDecode::Start(path->string()));
}

bool TextureCache::CollectPrepared(bool wait)
{
    for (auto decode = _decoding.begin(); decode != _decoding.end();) {
        if (!wait && !decode->second->Done()) {
            ++decode;
            continue;
        }
        std::string error;
        // A failed decode leaves its file in neither map, so a later Get reads it again and logs
        // the error.
        if (std::shared_ptr<Texture> texture = Texture::Load(*decode->second, error))
            _textures.emplace(decode->first, std::move(texture));
        // erase gives the next entry, so the loop steps forward itself only when it skips one.
        decode = _decoding.erase(decode);
    }
    return _decoding.empty();
}

std::shared_ptr<Texture> TextureCache::Decode(const std::string& dataPath, const std::string& name,
                                             const std::atomic<bool>* abandon)
{
    const auto path = ReadableFile(dataPath, name);
    if (!path)
        return nullptr;
    std::string error;
    // The decode is a temporary that lives until the end of this statement, long enough for Load
    // to take its image.
    std::shared_ptr<Texture> texture = Texture::Load(*ImageDecode::Start(path->string(), abandon), error);
    // Here rather than at its first drawing, which may be on the main thread.
    if (texture)
        texture->IsOpaque();
    return texture;
}

void TextureCache::Adopt(const std::string& name, std::shared_ptr<Texture> texture)
{
    // emplace changes nothing when the file has an entry, so a placeholder already handed out by
    // Get also stays.
    if (texture)
        _textures.emplace(FileOf(name), std::move(texture));
}

std::shared_ptr<Texture> TextureCache::Find(const std::string& name) const
{
    const auto found = _textures.find(FileOf(name));
    return found == _textures.end() ? nullptr : found->second;
}

} // namespace engine
