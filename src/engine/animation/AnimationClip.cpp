/*
 * Holds the keyed data of a clip and answers what playback asks of it: how long it lasts, what a
 * float track is worth at a time, and which sprite a key shows. The Add functions append to a
 * group of tracks that TracksOf finds or creates by object path; nothing here sorts, so Length and
 * Evaluate rely on keys having been added in time order. Sprites given by asset or image name are
 * looked up late, in Resolve, which stores the result in the key itself and needs a current World
 * for image names.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/World.h"
#include "engine/render/TextureCache.h"

namespace engine {

QUOR_REGISTER(AnimationClip)
{
    type.Field("length", &AnimationClip::_length).Field("loop", &AnimationClip::_loop);
    type.Method("Length", &AnimationClip::Length).Method("IsLooping", &AnimationClip::IsLooping);
}

const AnimatedProperty* FindAnimatedProperty(std::string_view name)
{
    // Static because the function returns a pointer into this table, which must stay valid after
    // the call.
    static constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 9> names{{
        {"position.x", AnimatedProperty::PositionX},
        {"position.y", AnimatedProperty::PositionY},
        {"rotation.z", AnimatedProperty::ZAngle},
        {"scale.x", AnimatedProperty::ScaleX},
        {"scale.y", AnimatedProperty::ScaleY},
        {"color.r", AnimatedProperty::ColorR},
        {"color.g", AnimatedProperty::ColorG},
        {"color.b", AnimatedProperty::ColorB},
        {"color.a", AnimatedProperty::ColorA},
    }};
    for (const auto& [text, property] : names)
        if (text == name)
            return &property;
    return nullptr;
}

float AnimationClip::Length() const
{
    if (_length > 0.0f)
        return _length;
    float last = 0.0f;
    // Only the last key of each track is looked at, which is its latest because keys are in time
    // order. Float keys ending at 0.5 and 0.8 with an event at 1.2 give 1.2.
    for (const AnimationTracks& tracks : _tracks) {
        for (const auto& track : tracks.floats)
            if (!track.keys.empty())
                last = std::max(last, track.keys.back().time);
        if (!tracks.active.empty())
            last = std::max(last, tracks.active.back().time);
        if (!tracks.sprite.empty())
            last = std::max(last, tracks.sprite.back().time);
    }
    for (const AnimationEvent& event : _events)
        last = std::max(last, event.time);
    return last > 0.0f ? last : 1.0f;
}

AnimationTracks& AnimationClip::TracksOf(std::string_view path)
{
    for (AnimationTracks& tracks : _tracks)
        if (tracks.path == path)
            return tracks;
    // Growing the vector can move the groups, so a reference returned earlier must not be kept
    // across a call with a new path.
    _tracks.push_back({});
    _tracks.back().path = std::string(path);
    return _tracks.back();
}

void AnimationClip::AddKey(AnimatedProperty property, float time, float value, std::string_view path)
{
    AnimationTracks& tracks = TracksOf(path);
    for (auto& track : tracks.floats)
        if (track.property == property) {
            // An object has one float track per property, so later keys of that property extend
            // it.
            track.keys.push_back({time, value});
            return;
        }
    tracks.floats.push_back({property, {{time, value}}});
}

void AnimationClip::AddActiveKey(float time, bool active, std::string_view path)
{
    TracksOf(path).active.push_back({time, active});
}

void AnimationClip::AddSpriteKey(SpriteKey key, std::string_view path) { TracksOf(path).sprite.push_back(std::move(key)); }

void AnimationClip::AddSpriteKey(float time, Sprite sprite, std::string_view path)
{
    SpriteKey key;
    key.time = time;
    key.sprite = std::move(sprite);
    AddSpriteKey(std::move(key), path);
}

void AnimationClip::AddSpriteKey(float time, std::string imageName, std::string_view path)
{
    SpriteKey key;
    key.time = time;
    key.name = std::move(imageName);
    AddSpriteKey(std::move(key), path);
}

void AnimationClip::AddEvent(AnimationEvent event) { _events.push_back(std::move(event)); }

float AnimationClip::Evaluate(const std::vector<FloatKey>& keys, float time)
{
    if (keys.empty())
        return 0.0f;
    if (time <= keys.front().time)
        return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const FloatKey& a = keys[i - 1];
        const FloatKey& b = keys[i];
        // The first key later than `time` closes the interval. With keys (0, 0) and (2, 10), time
        // 0.5 gives 0 + 10 * (0.5 / 2) = 2.5. With keys at 0, 1 and 1, time 1 passes both equal
        // keys and takes the value of the last.
        if (time < b.time) {
            const float span = b.time - a.time;
            return span > 0.0f ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

const Sprite& AnimationClip::Resolve(const SpriteKey& key, const std::string& user)
{
    if (key.sprite)
        return key.sprite;
    // A key whose asset handle reads none and which has no name stays unresolved: it yields the
    // empty sprite now and tries the handle again on the next call.
    if (!key.isResolved) {
        if (SpriteAsset* asset = key.asset.Get()) {
            key.resolved = asset->GetSprite();
            key.isResolved = true;
        } else if (!key.name.empty()) {
            // Marked resolved whatever the cache returned, so each key asks for its image once.
            key.resolved = Sprite::FromTexture(World::Current().GetSystem<TextureCache>().Get(key.name, user));
            key.isResolved = true;
        }
    }
    return key.resolved;
}

} // namespace engine
