#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/Value.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAsset.h"

namespace engine {

class SceneObject;

// What a float track of a clip writes. Positions, angles and scales are local to the parent; the
// colour channels are those of the object's SpriteRenderer.
enum class AnimatedProperty { PositionX, PositionY, ZAngle, ScaleX, ScaleY, ColorR, ColorG, ColorB, ColorA };

struct FloatKey {
    float time = 0.0f; // seconds from the clip's start
    float value = 0.0f;
};

struct BoolKey {
    float time = 0.0f;
    bool value = false;
};

// One sprite of a sprite-swap track. First found wins: `sprite` (made by code), `asset`, `name` (an
// image of the data folder read through the TextureCache).
struct SpriteKey {
    float time = 0.0f;
    Sprite sprite;
    Handle<SpriteAsset> asset;
    std::string name;

    // The asset's or the image's sprite, looked up once.
    mutable Sprite resolved;
    mutable bool isResolved = false;
};

// Calls the operation `function` on the components of the animated object when playback passes
// `time`; `argument` is none for an operation without parameters.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    Value argument;
};

// The tracks of one animated object: the animator's own, or a descendant named by a path of child
// names from it ("Bands/Top"; empty for the animator's object).
struct AnimationTracks {
    struct FloatTrack {
        AnimatedProperty property;
        std::vector<FloatKey> keys;
    };
    std::string path;
    std::vector<FloatTrack> floats;
    std::vector<BoolKey> active;  // SceneObject::SetActive
    std::vector<SpriteKey> sprite; // the SpriteRenderer's sprite
};

// An animation: keyed values that a state of an AnimatorController plays on its animator's object.
// Floats are interpolated linearly between keys and hold their first and last values outside them;
// sprites and the active flag hold each key's value until the next key. Keys are added in time
// order. Only the tracks a clip has are written, every frame its state plays.
class AnimationClip final : public Asset {
    QUOR_OBJECT(AnimationClip, Asset)

public:
    // Seconds: the "length" setting when above 0, else the time of the last key or event, else 1 (a
    // clip of one pose still takes time to play, as an empty state does).
    float Length() const;
    void SetLength(float seconds) { _length = seconds; }
    // A looping clip starts over at its end; one that does not holds its last pose.
    bool IsLooping() const { return _loop; }
    void SetLooping(bool loop) { _loop = loop; }

    // [SECTION] Building, from code or from a scene file. `path` names the animated object (see
    // AnimationTracks).
    void AddKey(AnimatedProperty property, float time, float value, std::string_view path = {});
    void AddActiveKey(float time, bool active, std::string_view path = {});
    void AddSpriteKey(SpriteKey key, std::string_view path = {});
    void AddSpriteKey(float time, Sprite sprite, std::string_view path = {});
    void AddSpriteKey(float time, std::string imageName, std::string_view path = {});
    void AddEvent(AnimationEvent event);

    const std::vector<AnimationTracks>& Tracks() const { return _tracks; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // The value a float track has at `time` seconds (inside the clip: the caller wraps or clamps).
    static float Evaluate(const std::vector<FloatKey>& keys, float time);
    // The index of the key in force at `time`: the last at or before it, the first before any.
    template <class Key>
    static std::size_t KeyAt(const std::vector<Key>& keys, float time)
    {
        std::size_t found = 0;
        for (std::size_t i = 1; i < keys.size() && keys[i].time <= time; ++i)
            found = i;
        return found;
    }
    // The sprite of a key, resolved on first use; `user` names who shows it in the log.
    static const Sprite& Resolve(const SpriteKey& key, const std::string& user);

private:
    AnimationTracks& TracksOf(std::string_view path);

    float _length = 0.0f;
    bool _loop = false;
    std::vector<AnimationTracks> _tracks;
    std::vector<AnimationEvent> _events;
};

// "position.x" and the other names a scene file gives a float track; null for an unknown name.
const AnimatedProperty* FindAnimatedProperty(std::string_view name);

} // namespace engine
