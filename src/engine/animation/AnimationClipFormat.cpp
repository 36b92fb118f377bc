// An AnimationClip's "tracks" and "events" blocks in scene files.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/SceneBlockRegistry.h"
#include "engine/animation/AnimationClip.h"

namespace engine {

namespace {

// [SECTION] Blueprint: the clip as the file describes it; sprite assets are references, resolved
// once the scene's assets exist.
struct SpriteKeyBlueprint {
    float time = 0.0f;
    std::string name;
    ValueTemplate asset; // used when `name` is empty
};

// The tracks of one object path, like AnimationTracks except that sprite assets are still
// unresolved references.
struct AnimationTracksBlueprint {
    std::string path;
    std::vector<AnimationTracks::FloatTrack> floats;
    std::vector<BoolKey> active;
    std::vector<SpriteKeyBlueprint> sprite;
};

// The parsed form of both blocks. ClipReader fills it while the file is read, and Build later
// copies it into the real clip.
class ClipBlock final : public SceneBlock {
public:
    std::vector<AnimationTracksBlueprint> tracks;
    std::vector<AnimationEvent> events;

    // The cast is unchecked: `owner` must be an AnimationClip, which is the type this block is
    // registered for. Keys are replayed in file order, which ReadTrack has checked to be time
    // order, as Length and Evaluate need.
    void Build(Object& owner, std::span<const ObjectId> ids) const override
    {
        auto& clip = static_cast<AnimationClip&>(owner);
        for (const AnimationTracksBlueprint& object : tracks) {
            for (const auto& track : object.floats)
                for (const FloatKey& key : track.keys)
                    clip.AddKey(track.property, key.time, key.value, object.path);
            for (const BoolKey& key : object.active)
                clip.AddActiveKey(key.time, key.value, object.path);
            for (const SpriteKeyBlueprint& key : object.sprite) {
                SpriteKey sprite;
                sprite.time = key.time;
                sprite.name = key.name;
                // The reader leaves the name empty only for a key that holds a reference, so
                // exactly one of the two sources is set here. `ids` turns that reference into a
                // handle to the created asset.
                if (key.name.empty())
                    sprite.asset = FromValue<Handle<SpriteAsset>>(key.asset.Resolve(ids));
                clip.AddSpriteKey(std::move(sprite), object.path);
            }
        }
        for (const AnimationEvent& event : events)
            clip.AddEvent(event);
    }
};

// [SECTION] Reading

class ClipReader {
public:
    // Keeps references to both arguments, so it must not outlive them; ReadClipBlock uses it as a
    // temporary.
    ClipReader(SceneReadContext& context, ClipBlock& clip) : _context(context), _clip(clip) {}

    // Both blocks are optional. Reading stops at the first error, which can leave the clip partly
    // filled; the caller then drops it.
    bool ReadClip(const Json& asset, const std::string& assetPath)
    {
        if (asset.contains("tracks")) {
            const Json& tracks = asset["tracks"];
            const std::string path = assetPath + ".tracks";
            if (!tracks.is_object())
                return _context.Error(path, "expected an object: track name -> array of keys");
            for (const auto& [name, keys] : tracks.items())
                if (!ReadTrack(name, keys, path + "." + name))
                    return false;
        }
        if (asset.contains("events") &&
            !_context.ForEach(asset["events"], assetPath + ".events", [&](const Json& entry, const std::string& at) {
                return ReadAnimationEvent(entry, at);
            }))
            return false;
        return true;
    }

private:
    bool ReadTrack(const std::string& name, const Json& keys, const std::string& path)
    {
        // The last slash separates object from property: "Bands/Top/position.y" gives "Bands/Top"
        // and "position.y". Without a slash the path is empty, which means the animator's own
        // object.
        const std::size_t slash = name.rfind('/');
        const std::string objectPath = slash == std::string::npos ? std::string() : name.substr(0, slash);
        const std::string property = slash == std::string::npos ? name : name.substr(slash + 1);
        // Refuses an empty object path as in "/position.y", a leading slash, and an empty name in
        // the middle as in "A//B/position.y".
        if (slash != std::string::npos &&
            (objectPath.empty() || objectPath.front() == '/' || objectPath.find("//") != std::string::npos))
            return _context.Error(path, "expected a path of child names such as \"Bands/Top/position.y\"");
        // Null from here on means "active" or "sprite", since the next check refuses other names;
        // the key loop below chooses its branch by it.
        const AnimatedProperty* animated = FindAnimatedProperty(property);
        if (!animated && property != "active" && property != "sprite")
            return _context.Error(path, "unknown track \"" + property +
                                            "\" (position.x, position.y, rotation.z, scale.x, scale.y, color.r, "
                                            "color.g, color.b, color.a, active, sprite; after a child path such as "
                                            "\"Top/\" for a descendant)");
        if (!keys.is_array() || keys.empty())
            return _context.Error(path, "expected an array of keys {\"time\": seconds, \"value\": ...}");
        // Tracks of the same object share one entry: "Top/position.x" and "Top/color.a" both land
        // in the one whose path is "Top".
        auto found = std::find_if(_clip.tracks.begin(), _clip.tracks.end(),
                                  [&](const AnimationTracksBlueprint& tracks) { return tracks.path == objectPath; });
        if (found == _clip.tracks.end()) {
            _clip.tracks.push_back({});
            _clip.tracks.back().path = objectPath;
            // push_back may have reallocated the vector, so the iterator is taken again before it
            // is used.
            found = _clip.tracks.end() - 1;
        }
        AnimationTracksBlueprint& tracks = *found;
        // The keys below go to floats.back(), which stays this track because nothing else is added
        // to `floats` during the call.
        if (animated)
            tracks.floats.push_back({*animated, {}});
        // Below the smallest time allowed, so a first key at 0 passes the strict comparison below.
        float previous = -1.0f;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Json& key = keys[i];
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (!key.is_object() || !key.contains("time") || !key.contains("value"))
                return _context.Error(at, "expected {\"time\": seconds, \"value\": ...}");
            if (!_context.CheckKeys(key, at, {"time", "value"}))
                return false;
            if (!key["time"].is_number() || key["time"].get<float>() < 0.0f)
                return _context.Error(at + ".time", "expected a number of seconds, at least 0");
            const float time = key["time"].get<float>();
            // Times must strictly increase: 0, 0.5, 0.5 fails at the third key. Interpolation can
            // therefore count on a span above zero between neighbouring keys read from a file.
            if (time <= previous)
                return _context.Error(at + ".time", "keys go in time order: " + SceneReadContext::ShortNumber(time) +
                                                        " comes after " + SceneReadContext::ShortNumber(previous));
            previous = time;
            const Json& value = key["value"];
            if (animated) {
                // Whole numbers are accepted too and converted to float.
                if (!value.is_number())
                    return _context.Error(at + ".value", "expected a number");
                tracks.floats.back().keys.push_back({time, value.get<float>()});
            } else if (property == "active") {
                if (!value.is_boolean())
                    return _context.Error(at + ".value", "expected true or false");
                tracks.active.push_back({time, value.get<bool>()});
            } else {
                SpriteKeyBlueprint sprite;
                sprite.time = time;
                // The kind tells ReadReference what the reference must point to, so it has to be
                // set before that call.
                sprite.asset.kind = &ValueTraits<Handle<SpriteAsset>>::Kind();
                // An empty string falls through to the error below, because it is not an object
                // either. This keeps an empty name free to mean "use the asset" in Build.
                if (value.is_string() && !value.get<std::string>().empty()) {
                    sprite.name = value.get<std::string>();
                } else if (!value.is_object() ||
                           !_context.ReadReference(value, at + ".value", *sprite.asset.kind, sprite.asset)) {
                    return _context.Error(at + ".value", "expected an image of the data folder (\"sprites/door\") or "
                                                         "{\"ref\": \"<id>\"} of a SpriteAsset");
                }
                tracks.sprite.push_back(std::move(sprite));
            }
        }
        return true;
    }

    // Reads one event into a local and appends it only after every check has passed, so the list
    // never holds a half-read event.
    bool ReadAnimationEvent(const Json& node, const std::string& path)
    {
        if (!node.is_object())
            return _context.Error(path, "expected an object with \"time\" and \"function\"");
        if (!_context.CheckKeys(node, path, {"time", "function", "argument"}))
            return false;
        AnimationEvent event;
        if (!node.contains("time") || !node["time"].is_number() || node["time"].get<float>() < 0.0f)
            return _context.Error(path + ".time", "expected a number of seconds, at least 0");
        event.time = node["time"].get<float>();
        // Unlike keys, events may share a time: 0.5 followed by 0.5 is accepted, 0.5 followed by
        // 0.4 is not. Comparing with the last stored event is enough to keep the whole list in
        // order.
        if (!_clip.events.empty() && event.time < _clip.events.back().time)
            return _context.Error(path + ".time", "events go in time order: " + SceneReadContext::ShortNumber(event.time) +
                                                      " comes after " +
                                                      SceneReadContext::ShortNumber(_clip.events.back().time));
        if (!_context.ReadString(node, "function", path, event.function))
            return false;
        if (event.function.empty())
            return _context.Error(path + ".function",
                                  "expected the name of an operation of a component of the animated object");
        // Optional: without it the argument keeps its default value, which stands for an operation
        // without parameters.
        if (node.contains("argument")) {
            const Json& argument = node["argument"];
            // The integer test must come before the general number test, which is true for
            // integers as well. So 2 is passed as an int and 2.0 as a float. Null, arrays and
            // objects reach the error.
            if (argument.is_boolean())
                event.argument = Value(argument.get<bool>());
            else if (argument.is_number_integer())
                event.argument = Value(argument.get<int>());
            else if (argument.is_number())
                event.argument = Value(argument.get<float>());
            else if (argument.is_string())
                event.argument = Value(argument.get<std::string>());
            else
                return _context.Error(path + ".argument", "expected a bool, a number or a string");
        }
        _clip.events.push_back(std::move(event));
        return true;
    }

    SceneReadContext& _context;
    ClipBlock& _clip;
};

// Returns null when reading failed, which also frees the partly filled block; otherwise the caller
// owns the result.
std::unique_ptr<SceneBlock> ReadClipBlock(SceneReadContext& context, const Json& asset, const std::string& path)
{
    auto clip = std::make_unique<ClipBlock>();
    if (!ClipReader(context, *clip).ReadClip(asset, path))
        return nullptr;
    return clip;
}

// Registration happens as a side effect of initialising this constant, before any code asks for
// the block by type. Its value is not read, hence the attribute.
[[maybe_unused]] const bool registered = SceneBlockRegistry::Register({
    .type = &AnimationClip::StaticType(),
    .keys = {{"tracks", "only an AnimationClip has tracks"}, {"events", "only an AnimationClip has events"}},
    .read = ReadClipBlock,
});

} // namespace

} // namespace engine
