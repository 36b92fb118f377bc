/*
 * Evaluates keyed curves as cubic Hermite segments. The constructor's sort lets Evaluate test
 * against the first and last key and find the segment by binary search; Linear goes through that
 * constructor before it derives tangents from neighbouring keys.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys))
{
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(std::vector<Keyframe> points)
{
    AnimationCurve curve(std::move(points));
    std::vector<Keyframe>& keys = curve._keys;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float span = keys[i + 1].time - keys[i].time;
        // Two points at the same time form a step and get slope 0 instead of a division by zero.
        const float slope = span > 0.0f ? (keys[i + 1].value - keys[i].value) / span : 0.0f;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return curve;
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty())
        return 0.0f;
    if (!(time > _keys.front().time)) // NaN reads as the start
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;
    // The checks above ensure that this is neither the first key nor the end, so next - 1 is
    // valid.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time; // > 0: time lies strictly between two keys of different times
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per time unit, so span scales them to the 0 to 1 range of s. Linear
    // points (0, 0) and (2, 4) at time 1 give 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace engine
