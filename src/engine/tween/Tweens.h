#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/EngineSystem.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

class World;
class SceneObject;
class Tweens;

// Names a tween and sets it up in place: tweens.Move(door, to, 1).SetEase(Ease::Linear).OnComplete(...).
// Setters on a tween that has ended do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tweens* system, std::uint64_t id) : _system(system), _id(id) {}

    TweenHandle& SetEase(Ease ease);
    // Real time runs on while the time scale is 0; game time (the default) stops.
    TweenHandle& SetRealTime(bool realTime);
    // Runs in the tween's first update, before its first value is written.
    TweenHandle& OnStart(std::function<void()> callback);
    // Runs after every value written.
    TweenHandle& OnUpdate(std::function<void()> callback);
    // Runs once the end value is written; never for a tween stopped or whose target died.
    TweenHandle& OnComplete(std::function<void()> callback);

    bool IsActive() const;
    std::uint64_t Id() const { return _id; }

private:
    Tweens* _system = nullptr;
    std::uint64_t _id = 0;
};

// The tweening service of a world. Tweens advance in the frame's system update, right after every
// component's Update, by the frame's game-time or real-time delta, starting with the frame after the one
// they were made in: at 60 frames per second one of 1 s made in frame N (or before the first frame, N = 0)
// starts in frame N + 1 and writes its end value in frame N + 60. A tween tied to a target object ends
// quietly once the target is destroyed.
class Tweens final : public EngineSystem {
public:
    explicit Tweens(World& world) : _world(world) {}

    // Calls `apply` with the value from `from` to `to`, over `duration` seconds.
    TweenHandle Float(Handle<Object> target, float from, float to, float duration, std::function<void(float)> apply);
    // The object's world position to `to` over `duration` seconds, or at `speed` units per second.
    TweenHandle Move(SceneObject& object, Vector3 to, float duration);
    TweenHandle MoveAtSpeed(SceneObject& object, Vector3 to, float speed);
    // The overall alpha of a component that has one (see HasAlpha); null when it has none.
    TweenHandle Fade(Object& target, float to, float duration);

    // Stop without completing: no completion callback, the value stays where it is.
    void Stop(TweenHandle tween);
    // Stops every tween tied to this target; returns how many.
    int StopAll(const Object& target);
    bool IsActive(std::uint64_t id) const;
    std::size_t ActiveCount() const;

    void Update() override;

private:
    friend class TweenHandle;
    struct Record {
        std::uint64_t id = 0;
        long madeInFrame = 0;
        Handle<Object> target;
        bool hasTarget = false;
        float duration = 0.0f;
        double elapsed = 0.0;
        Ease ease = Ease::OutQuad;
        bool realTime = false;
        bool started = false;
        bool stopped = false;
        std::function<void(float)> apply; // takes the eased fraction
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
    };
    TweenHandle Add(Record record);
    Record* Find(std::uint64_t id);
    const Record* Find(std::uint64_t id) const;

    World& _world;
    // A deque, so callbacks that add tweens never move the record being run.
    std::deque<Record> _tweens;
    std::uint64_t _nextId = 1;
};

// For routines: `co_await WaitForTween(tween)` resumes in the frame the tween ends (completed or not).
detail::WaitAwaiter WaitForTween(TweenHandle tween);

} // namespace engine
