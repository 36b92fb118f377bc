#pragma once

#include <vector>

namespace engine {

// One key of an AnimationCurve: the curve passes through `value` at `time`, leaving the key before it
// with slope `inTangent` and the key after it with slope `outTangent` (value units per time unit).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    friend constexpr bool operator==(Keyframe, Keyframe) = default;
};

// A value over time, authored as keys and evaluated as cubic Hermite segments between them. Before
// the first key and after the last the curve holds that key's value; a curve without keys is 0.
// Keys are kept in time order.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys in any order; equal times keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // Straight lines between the points (time, value): each key's tangents are the slopes of its
    // segments, so every segment evaluates exactly linearly.
    static AnimationCurve Linear(std::vector<Keyframe> points);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine
