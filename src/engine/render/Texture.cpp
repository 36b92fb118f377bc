/*
 * Keeps an image's pixels in an SDL surface and derives three copies from them on demand: one on
 * the drawing device, one stretched on that device and one stretched in memory. The factories fill
 * a new surface or take over a decoded one. ReplacePixels rewrites the surface in place, marks the
 * device copy stale and drops both stretched ones. The device is held weakly, and device copies
 * are destroyed only while it lives, since it takes its textures down with it. Surface rows run
 * top-down, whereas Create and GetPixel count y from the bottom.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/DevicePixelFormat.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/RenderTargetSwitch.h"

namespace engine {
namespace {

// Clamps before the cast, as a float outside the byte's range has no defined conversion, and adds
// a half so that truncation rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Writes every pixel of `surface` into `texture` of the same size, converted to the texture's format.
bool CopyPixels(SDL_Texture* texture, const SDL_Surface& surface)
{
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0)
        return false;
    // With equal formats SDL reads the surface directly, its own pitch stepping over any padding
    // between rows.
    if (format == surface.format->format)
        return SDL_UpdateTexture(texture, nullptr, surface.pixels, surface.pitch) == 0;
    // Kept from one upload to the next (uploads run on the drawing thread), so a video's frames allocate
    // nothing.
    static std::vector<std::uint32_t> converted;
    const std::size_t width = static_cast<std::size_t>(surface.w);
    // One 32-bit word per pixel and no padding between rows, so the upload at the end passes w * 4
    // as the pitch and not the surface's.
    converted.resize(width * static_cast<std::size_t>(surface.h));
    if (surface.format->format == SDL_PIXELFORMAT_ABGR8888 && format == SDL_PIXELFORMAT_ARGB8888) {
        // Red and blue change places in each pixel's word: a loop the compiler vectorises, several times
        // faster than SDL_ConvertPixels.
        for (int y = 0; y < surface.h; ++y) {
            const auto* from = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
            std::uint32_t* to = converted.data() + static_cast<std::size_t>(y) * width;
            for (std::size_t x = 0; x < width; ++x) {
                std::uint32_t pixel = 0;
                // Copied through memcpy because the source is addressed as bytes; reading it
                // through a word pointer would assume an alignment and type the language does not
                // grant.
                std::memcpy(&pixel, from + x * 4, 4);
                to[x] = RgbaToArgb(pixel);
            }
        }
    } else if (SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch, format,
                                 converted.data(), surface.w * 4) != 0) {
        return false;
    }
    return SDL_UpdateTexture(texture, nullptr, converted.data(), surface.w * 4) == 0;
}

} // namespace

// Takes ownership of `surface`, which must not be null: its size is read here, so each factory
// checks it first. The pixel code relies on four bytes per pixel in the order red, green, blue,
// alpha.
Texture::Texture(SDL_Surface* surface, std::string name)
    : _surface(surface), _width(surface->w), _height(surface->h), _name(std::move(name))
{
}

Texture::~Texture()
{
    DropStretched();
    DropStretchedSurface();
    if (_uploaded && !_device.expired())
        SDL_DestroyTexture(_uploaded);
    SDL_FreeSurface(_surface);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string& error)
{
    SDL_Surface* decoded = ImageDecode::DecodeNow(path, error);
    // The constructor is private, out of reach of make_shared, hence the plain new.
    return decoded ? std::shared_ptr<Texture>(new Texture(decoded, path)) : nullptr;
}

std::shared_ptr<Texture> Texture::Load(ImageDecode& decode, std::string& error)
{
    SDL_Surface* decoded = decode.Take(error);
    return decoded ? std::shared_ptr<Texture>(new Texture(decoded, decode.Path())) : nullptr;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name,
                                         const std::function<Color(int x, int y)>& pixel)
{
    // A side of zero or less becomes 1, so `pixel` is called at least once, for 0, 0.
    width = std::max(width, 1);
    height = std::max(height, 1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        // Surfaces run top-down; callers think bottom-up like the rest of the engine.
        std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(height - 1 - y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const Color c = pixel(x, y);
            row[x * 4 + 0] = ToByte(c.r);
            row[x * 4 + 1] = ToByte(c.g);
            row[x * 4 + 2] = ToByte(c.b);
            row[x * 4 + 3] = ToByte(c.a);
        }
    }
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::string name, const void* rgba, int pitch)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    auto texture = std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
    // With an empty side there is nothing to read from `rgba`, yet ReplacePixels would copy at
    // least one row, since the surface's sides were raised to 1.
    if (width > 0 && height > 0)
        texture->ReplacePixels(rgba, pitch);
    return texture;
}

std::shared_ptr<Texture> Texture::Filled(int width, int height, std::string name, Color color)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    const Color32 bytes = Color32::From(color);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, bytes.r, bytes.g, bytes.b, bytes.a));
    auto texture = std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
    // Taken from the rounded bytes rather than from `color`, so a rectangle filled with it matches
    // the pixels in the surface.
    texture->_uniform = bytes.ToColor();
    return texture;
}

std::shared_ptr<Texture> Texture::Placeholder(std::string name)
{
    constexpr int cell = 8;
    auto texture = Create(8 * cell, 8 * cell, std::move(name), [](int x, int y) {
        // Whole-number division gives the cell: pixel 8, 0 lies in cell 1, 0, an odd sum, so
        // black; pixel 8, 8 lies in cell 1, 1, an even sum, so magenta.
        return ((x / cell + y / cell) % 2 == 0) ? Color{1.0f, 0.0f, 1.0f, 1.0f} : Color{0.0f, 0.0f, 0.0f, 1.0f};
    });
    if (texture)
        texture->_placeholder = true;
    return texture;
}

Color Texture::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    const auto* rows = static_cast<const std::uint8_t*>(_surface->pixels);
    // Turns y over as Create does: in an image 4 pixels high, y 0 reads row 3 of the surface.
    const std::uint8_t* p = rows + static_cast<std::ptrdiff_t>(_height - 1 - y) * _surface->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Texture::IsOpaque() const
{
    // An empty optional means not looked at yet. The answer is stored without a lock, so the first
    // call must not run on two threads at once.
    if (!_opaque) {
        const auto* rows = static_cast<const std::uint8_t*>(_surface->pixels);
        // Assumed until a pixel says otherwise. The break below ends only its row; the outer
        // loop's test of this value ends the scan.
        _opaque = true;
        for (int y = 0; y < _height && *_opaque; ++y) {
            const std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
            for (int x = 0; x < _width; ++x)
                if (row[x * 4 + 3] != 255) {
                    _opaque = false;
                    break;
                }
        }
    }
    return *_opaque;
}

void Texture::ReplacePixels(const void* rgba, int pitch)
{
    const auto* from = static_cast<const std::uint8_t*>(rgba);
    auto* to = static_cast<std::uint8_t*>(_surface->pixels);
    // Only the pixels of a row are copied, since source and surface may pad their rows
    // differently.
    const std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
    for (int y = 0; y < _height; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * _surface->pitch, from + static_cast<std::ptrdiff_t>(y) * pitch,
                    rowBytes);
    _uploadStale = true;
    _uniform.reset();
    _opaque.reset();
    DropStretched();
    DropStretchedSurface();
}

SDL_Texture* Texture::Upload(const std::shared_ptr<SDL_Renderer>& device) const
{
    const std::shared_ptr<SDL_Renderer> current = _device.lock();
    // On the same device the texture is kept and at most its pixels are rewritten. If that fails
    // the flag stays set, so the older pixels are returned and the next call tries again.
    if (_uploaded && current == device) {
        // A static texture, and SDL_UpdateTexture accepts that for whole rewrites.
        if (_uploadStale && CopyPixels(_uploaded, *_surface))
            _uploadStale = false;
        return _uploaded;
    }
    // Must come before _device changes below: DropStretched asks _device whether the old stretched
    // copy may still be destroyed.
    DropStretched();
    if (_uploaded && current)
        SDL_DestroyTexture(_uploaded);
    _uploaded = SDL_CreateTexture(device.get(), DevicePixelFormat(device.get()), SDL_TEXTUREACCESS_STATIC, _width, _height);
    // A texture without its pixels is not kept; with _uploaded null, the next call starts over.
    if (_uploaded && !CopyPixels(_uploaded, *_surface)) {
        SDL_DestroyTexture(_uploaded);
        _uploaded = nullptr;
    }
    _uploadStale = false;
    _device = device;
    // SDL creates textures with blending off, which would draw transparent pixels as solid.
    if (_uploaded)
        SDL_SetTextureBlendMode(_uploaded, SDL_BLENDMODE_BLEND);
    return _uploaded;
}

SDL_Texture* Texture::UploadStretched(const std::shared_ptr<SDL_Renderer>& device, int x, int y, int width, int height,
                                      int toWidth, int toHeight) const
{
    // Comes first because a change of device drops the stretched copy here, so the comparison
    // below cannot match one made on the former device.
    SDL_Texture* uploaded = Upload(device);
    const Stretch asked{x, y, width, height, toWidth, toHeight};
    if (!uploaded)
        return nullptr;
    if (_stretched && _stretchMade == asked)
        return _stretched;
    // Asking for size A three times gives null, a new copy, then that same copy. Size B after that
    // gives null but leaves A's copy in place until B is asked for again.
    const bool askedBefore = asked == _stretchAsked;
    _stretchAsked = asked;
    if (!askedBefore || toWidth <= 0 || toHeight <= 0)
        return nullptr;
    DropStretched();
    SDL_Renderer* renderer = device.get();
    _stretched = SDL_CreateTexture(renderer, DevicePixelFormat(renderer), SDL_TEXTUREACCESS_TARGET, toWidth, toHeight);
    if (!_stretched)
        return nullptr;
    const SDL_Rect region{x, y, width, height};
    bool drawn = false;
    {
        // Drawn in the middle of a frame.
        const RenderTargetSwitch onCopy(renderer, _stretched);
        // The pixels must arrive unchanged: blending would mix translucent ones with what the new
        // target holds, and a tint left by an earlier draw would be baked into the copy.
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(uploaded, 255, 255, 255);
        SDL_SetTextureAlphaMod(uploaded, 255);
        drawn = SDL_RenderCopy(renderer, uploaded, &region, nullptr) == 0;
        // Put back here because Upload sets the blend mode only when it creates the texture.
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    }
    if (!drawn) {
        DropStretched();
        return nullptr;
    }
    SDL_SetTextureBlendMode(_stretched, SDL_BLENDMODE_BLEND);
    _stretchMade = asked;
    return _stretched;
}

// The surface returned still belongs to this texture: a call for another stretch or ReplacePixels
// may free it, so callers must not hold on to it.
const SDL_Surface* Texture::StretchedSurface(int x, int y, int width, int height, int toWidth, int toHeight) const
{
    const Stretch asked{x, y, width, height, toWidth, toHeight};
    if (_stretchedSurface && _stretchedInMemory == asked)
        return _stretchedSurface;
    if (toWidth <= 0 || toHeight <= 0)
        return nullptr;
    // A zoom asks for another size every frame: its pixels reuse the memory of the last, so only the
    // surface's header is allocated.
    SDL_FreeSurface(_stretchedSurface);
    _stretchedSurface = nullptr;
    _stretchedInMemory = {};
    // Resizing may move the memory the former surface pointed into, which is why that surface is
    // freed first.
    _stretchedPixels.resize(static_cast<std::size_t>(toWidth) * static_cast<std::size_t>(toHeight));
    // This surface only borrows the vector's memory; freeing it leaves the pixels alone.
    _stretchedSurface = SDL_CreateRGBSurfaceWithFormatFrom(_stretchedPixels.data(), toWidth, toHeight, 32, toWidth * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    SDL_Rect region{x, y, width, height};
    if (!_stretchedSurface || SDL_SoftStretchLinear(_surface, &region, _stretchedSurface, nullptr) != 0) {
        DropStretchedSurface();
        return nullptr;
    }
    _stretchedInMemory = asked;
    return _stretchedSurface;
}

void Texture::DropStretchedSurface() const
{
    SDL_FreeSurface(_stretchedSurface);
    _stretchedSurface = nullptr;
    _stretchedInMemory = {};
    _stretchedPixels = {};
}

void Texture::DropStretched() const
{
    if (_stretched && !_device.expired())
        SDL_DestroyTexture(_stretched);
    // _stretchAsked is left as it is, so after new pixels the size asked for last is stretched at
    // the next call, with no null in between.
    _stretched = nullptr;
    _stretchMade = {};
}

} // namespace engine
