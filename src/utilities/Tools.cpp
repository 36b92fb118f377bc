/*
 * Implements helpers that mostly stand alone; Scale is the one that builds on another, taking each
 * outline's centroid as the fixed point of its scaling.
 */
#include "utilities/Tools.h"

#include <cmath>

#include "engine/Compat.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Quor::Framework {

engine::Vector2 Tools::GetCentroid(std::span<const engine::Vector2> points)
{
    float sx = 0.0f;
    float sy = 0.0f;
    float area = 0.0f;
    const std::size_t count = points.size();
    // Each edge adds its signed cross product, and the modulo joins the last vertex to the first.
    // Reversing the winding flips the sign of all three sums, so the quotient stays the same.
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Vector2 a = points[i];
        const engine::Vector2 b = points[(i + 1) % count];
        const float first = a.x * b.y;
        const float second = b.x * a.y;
        const float cross = first - second;
        sx += (a.x + b.x) * cross;
        sy += (a.y + b.y) * cross;
        area += cross;
    }
    // `area` holds twice the signed area here. The unit square from (0,0) gives area 2 and sx 3,
    // so the factor is 1/6 and the centroid's x is 0.5.
    const float factor = 1.0f / (area * 0.5f * 6.0f);
    return {sx * factor, sy * factor};
}

void Tools::Scale(engine::PolygonCollider2D& collider, float scaleRatio)
{
    for (int index = 0; index < collider.PathCount(); ++index) {
        // The points are a local copy, so the change reaches the collider only through SetPath.
        std::vector<engine::Vector2> points = collider.GetPath(index);
        const engine::Vector2 centre = GetCentroid(points);
        for (engine::Vector2& point : points)
            point = centre + (point - centre) * scaleRatio;
        collider.SetPath(index, points);
    }
}

float Tools::DeviceDiagonalSizeInInches()
{
    const engine::Screen& screen = engine::World::Current().GetScreen();
    const float width = static_cast<float>(screen.width) / screen.dpi;
    const float height = static_cast<float>(screen.height) / screen.dpi;
    const float diagonal = std::sqrt(width * width + height * height);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, diagonal);
    engine::Log::Info("Getting device inches: " + std::string(text, written.ptr));
    return diagonal;
}

engine::Routine Tools::PauseWhile(std::function<bool()> condition)
{
    if (!condition)
        co_return;
    // The condition is tested before the first wait, so one that already holds costs no frame.
    while (!condition())
        co_await engine::NextFrame();
}

float Tools::ConvertRange(float originalStart, float originalEnd, float newStart, float newEnd, float value)
{
    // Mapping 5 from 0..10 onto 0..100 gives 5 * (100 / 10) + 0 = 50, and 15 gives 150.
    return (value - originalStart) * ((newEnd - newStart) / (originalEnd - originalStart)) + newStart;
}

int Tools::RandomSign() { return engine::Random::Value() < 0.5f ? 1 : -1; }

} // namespace Quor::Framework
