/*
 * Draws all its numbers from one Mersenne Twister shared by the whole program, so each call shifts
 * what later calls return.
 */
#include "engine/Random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

float Random::Value()
{
    // 24 bits fill a float's mantissa exactly, so both 0 and 1 can come out.
    const std::uint32_t bits = Generator()() >> 8;
    // The largest draw, 16777215, is divided by itself and gives exactly 1.
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max)
{
    // The distribution below needs min <= max - 1.
    if (max <= min)
        return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

Vector2 Random::InsideUnitCircle()
{
    // Points outside the circle are drawn again, about 1.27 tries on average, which keeps the
    // density even.
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    for (;;) {
        const Vector2 p{coordinate(Generator()), coordinate(Generator())};
        if (p.x * p.x + p.y * p.y <= 1.0f)
            return p;
    }
}

} // namespace engine
