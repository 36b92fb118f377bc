#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class ImageDecode;

// An image in memory, 8-bit RGBA, shared by the sprites cut from it. The pixels stay in memory so
// bounds and hit tests work without a renderer; the renderer uploads a copy when it first draws it.
class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads a PNG (or any image SDL_image knows) now; null with `error` saying why.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);
    // The image a decode started earlier gives (see ImageDecode::Take); named after its file.
    static std::shared_ptr<Texture> Load(ImageDecode& decode, std::string& error);
    // Pixels made by code: `pixel(x, y)` for every pixel, x from the left, y from the bottom.
    static std::shared_ptr<Texture> Create(int width, int height, std::string name,
                                           const std::function<Color(int x, int y)>& pixel);
    // Pixels already in memory: `height` rows of `width` 8-bit RGBA pixels, `pitch` bytes apart, top
    // row first (as ReplacePixels takes them); copied row by row.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::string name, const void* rgba, int pitch);
    // One colour all over.
    static std::shared_ptr<Texture> Filled(int width, int height, std::string name, Color color);
    // What a sprite shows in place of an image that could not be read: a magenta and black checker.
    static std::shared_ptr<Texture> Placeholder(std::string name);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The file it came from, or the name code gave it.
    const std::string& Name() const { return _name; }
    bool IsPlaceholder() const { return _placeholder; }
    // The one colour of every pixel of a Filled texture (until its pixels are replaced); none for
    // others. The renderer draws such a texture as a filled rectangle, which needs no upload.
    const std::optional<Color>& UniformColor() const { return _uniform; }
    // Whether every pixel is fully opaque: looked at once, and again after ReplacePixels. The renderer
    // copies such an image without blending when nothing makes it translucent.
    bool IsOpaque() const;
    // x from the left, y from the bottom; transparent black outside the image.
    Color GetPixel(int x, int y) const;
    SDL_Surface* Surface() const { return _surface; }
    // Overwrites every pixel with `Height()` rows of `Width()` 8-bit RGBA pixels, `pitch` bytes apart,
    // top row first (as decoders write them); the device copy is refreshed at its next Upload. For
    // images that change while shown, such as video frames.
    void ReplacePixels(const void* rgba, int pitch);

    // The copy on this renderer's device, made on first use. The device is shared with the renderer
    // so a texture outliving it neither uses nor frees a copy the device already took down with it.
    SDL_Texture* Upload(const std::shared_ptr<SDL_Renderer>& device) const;
    // The region of this image `x`, `y`, `width` by `height` texture pixels from its top-left, stretched to
    // `toWidth` by `toHeight` on this device as a copy of Upload's texture would stretch it, for SDL's
    // software renderer, which stretches a smoothed image anew on every copy (a backdrop on a 2400x1080
    // screen: 6 ms a frame) where a copy of the stretched one is a plain copy. Kept until the pixels
    // change or another stretch is made. Null the first time a stretch is asked for, and whenever it
    // differs from the one asked for just before: a size that changes every frame, as in a zoom, costs
    // each copy its own stretch as before and no more.
    SDL_Texture* UploadStretched(const std::shared_ptr<SDL_Renderer>& device, int x, int y, int width, int height,
                                 int toWidth, int toHeight) const;
    // The same region stretched in memory by SDL's linear stretch, as SDL's software renderer stretches an
    // image before it turns it or blends it with a colour (SoftwareSprite draws from it): 8-bit RGBA like
    // Surface(). Kept until the pixels change or another region or size is asked for; null where SDL cannot
    // stretch it.
    const SDL_Surface* StretchedSurface(int x, int y, int width, int height, int toWidth, int toHeight) const;
    // Whether Upload has put the current pixels on this device already.
    bool IsUploadedTo(const std::shared_ptr<SDL_Renderer>& device) const
    {
        return _uploaded && !_uploadStale && _device.lock() == device;
    }

private:
    Texture(SDL_Surface* surface, std::string name);

    SDL_Surface* _surface = nullptr; // owned, always SDL_PIXELFORMAT_RGBA32
    int _width = 0;
    int _height = 0;
    std::string _name;
    bool _placeholder = false;
    std::optional<Color> _uniform;
    mutable std::optional<bool> _opaque;
    mutable SDL_Texture* _uploaded = nullptr;
    mutable bool _uploadStale = false;
    mutable std::weak_ptr<SDL_Renderer> _device;
    // UploadStretched's region and size, asked for last and made; the copy lives on _device.
    struct Stretch {
        int x = 0, y = 0, width = 0, height = 0, toWidth = 0, toHeight = 0;
        friend bool operator==(const Stretch&, const Stretch&) = default;
    };
    mutable Stretch _stretchAsked;
    mutable Stretch _stretchMade;
    mutable SDL_Texture* _stretched = nullptr;
    // StretchedSurface's region and size, and its pixels; owned.
    mutable Stretch _stretchedInMemory;
    mutable SDL_Surface* _stretchedSurface = nullptr;
    mutable std::vector<std::uint32_t> _stretchedPixels;
    void DropStretched() const;
    void DropStretchedSurface() const;
};

} // namespace engine
