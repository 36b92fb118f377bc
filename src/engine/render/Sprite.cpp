#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Sprites drawn by code are rasterised at the default density, with their largest side held to this
// many pixels so a huge backdrop does not cost a huge texture.
constexpr float LargestShapeSide = 1024.0f;

float ShapeDensity(Vector2 size)
{
    const float largest = std::max(std::abs(size.x), std::abs(size.y));
    return largest * Sprite::DefaultPixelsPerUnit > LargestShapeSide ? LargestShapeSide / largest
                                                                       : Sprite::DefaultPixelsPerUnit;
}

int PixelsFor(float units, float density) { return std::max(1, static_cast<int>(std::lround(std::abs(units) * density))); }

Color Mix(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

Rect Sprite::PixelRegion() const
{
    if (!texture)
        return {};
    if (region.width > 0.0f && region.height > 0.0f)
        return region;
    return {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

Vector2 Sprite::Size() const
{
    const Rect pixels = PixelRegion();
    const float density = pixelsPerUnit > 0.0f ? pixelsPerUnit : DefaultPixelsPerUnit;
    return {pixels.width / density, pixels.height / density};
}

Sprite Sprite::FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit, Vector2 pivot, Rect region)
{
    return Sprite{std::move(texture), region, pixelsPerUnit, pivot};
}

Sprite Sprite::Rectangle(Vector2 size)
{
    // Every rectangle of one pixel size shows the same white texture (tinted by its renderer), so they
    // share it while any of them lives. Scenes may be read on other threads, and a load's thread may
    // still be at work while statics are destroyed at exit (a world kept in a static waits for it only
    // then): the table is never destroyed.
    static std::mutex& guard = *new std::mutex;
    static auto& shared = *new std::map<std::pair<int, int>, std::weak_ptr<const Texture>>;
    const float density = ShapeDensity(size);
    const std::pair<int, int> pixels{PixelsFor(size.x, density), PixelsFor(size.y, density)};
    const std::lock_guard lock(guard);
    std::shared_ptr<const Texture> texture = shared[pixels].lock();
    if (!texture) {
        texture = Texture::Filled(pixels.first, pixels.second, "rectangle", Color{});
        shared[pixels] = texture;
    }
    return FromTexture(std::move(texture), density);
}

Sprite Sprite::Circle(float diameter)
{
    const float density = ShapeDensity({diameter, diameter});
    const int side = PixelsFor(diameter, density);
    const float radius = side * 0.5f;
    auto texture = Texture::Create(side, side, "circle", [radius](int x, int y) {
        const float dx = x + 0.5f - radius;
        const float dy = y + 0.5f - radius;
        const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
        return Color{1.0f, 1.0f, 1.0f, coverage};
    });
    return FromTexture(std::move(texture), density);
}

Sprite Sprite::Gradient(Vector2 size, Color from, Color to, GradientDirection direction)
{
    const float density = ShapeDensity(size);
    const int width = PixelsFor(size.x, density);
    const int height = PixelsFor(size.y, density);
    auto texture = Texture::Create(width, height, "gradient", [=](int x, int y) {
        const bool upward = direction == GradientDirection::BottomToTop;
        const int steps = (upward ? height : width) - 1;
        const float t = steps > 0 ? static_cast<float>(upward ? y : x) / static_cast<float>(steps) : 0.0f;
        return Mix(from, to, t);
    });
    return FromTexture(std::move(texture), density);
}

} // namespace engine
