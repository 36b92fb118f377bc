/*
 * Keeps a world's running tweens as records and advances them once per Update, each writing its
 * value through a stored function. Float, Move and Fade build a record and hand it to Add, which
 * returns a handle holding the record's id; the handle's setters look that id up again on every
 * call. Stopping or finishing only marks a record, and Update erases the marked ones after its
 * loop, so callbacks may add or stop tweens while it runs.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/tween/HasAlpha.h"

namespace engine {

// [SECTION] TweenHandle

TweenHandle& TweenHandle::SetEase(Ease ease)
{
    // The lookup gives null for an empty handle or an ended tween, which makes the setter a no-op
    // that can still be chained.
    if (auto* record = _system ? _system->Find(_id) : nullptr)
        record->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime)
{
    if (auto* record = _system ? _system->Find(_id) : nullptr)
        record->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback)
{
    if (auto* record = _system ? _system->Find(_id) : nullptr)
        record->onStart = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback)
{
    if (auto* record = _system ? _system->Find(_id) : nullptr)
        record->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback)
{
    if (auto* record = _system ? _system->Find(_id) : nullptr)
        record->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const { return _system && _system->IsActive(_id); }

// [SECTION] Making tweens

TweenHandle Tweens::Add(Record record)
{
    record.id = _nextId++;
    // Update skips a tween in the frame it was made, which leaves the caller time to chain setters
    // before anything runs.
    record.madeInFrame = _world.GetTime().frameCount;
    _tweens.push_back(std::move(record));
    return TweenHandle(this, _tweens.back().id);
}

TweenHandle Tweens::Float(Handle<Object> target, float from, float to, float duration, std::function<void(float)> apply)
{
    Record record;
    record.target = target;
    // Kept apart from the handle, because a null handle alone could mean either that no target was
    // given or that it has since died; only the latter ends the tween.
    record.hasTarget = static_cast<bool>(target);
    record.duration = duration;
    // From 10 to 20, an eased 0.25 applies 12.5.
    record.apply = [from, to, apply = std::move(apply)](float eased) { apply(from + (to - from) * eased); };
    return Add(std::move(record));
}

TweenHandle Tweens::Move(SceneObject& object, Vector3 to, float duration)
{
    Record record;
    record.target = Handle<Object>(&object);
    record.hasTarget = true;
    record.duration = duration;
    // The start is read now, not at the first update, so a move made in between is overwritten.
    const Vector3 from = object.Position();
    const Handle<SceneObject> moved(object);
    record.apply = [moved, from, to](float eased) {
        if (SceneObject* target = moved.Get())
            target->SetPosition(from + (to - from) * eased);
    };
    return Add(std::move(record));
}

TweenHandle Tweens::MoveAtSpeed(SceneObject& object, Vector3 to, float speed)
{
    // Measured once, here: 10 units at speed 4 take 2.5 seconds.
    const float distance = (to - object.Position()).Magnitude();
    // A speed of 0 never arrives; it is taken as an instant move rather than a tween that never ends.
    return Move(object, to, speed > 0.0f ? distance / speed : 0.0f);
}

TweenHandle Tweens::Fade(Object& target, float to, float duration)
{
    auto* alpha = dynamic_cast<HasAlpha*>(&target);
    if (!alpha) {
        Log::Error("Fade: " + target.GetType().Name() + " has no alpha to fade");
        return TweenHandle();
    }
    const Handle<Object> faded(&target);
    // The object is looked up again for each value, since an OnStart callback can destroy it after
    // Update has checked the target.
    return Float(faded, alpha->Alpha(), to, duration, [faded](float value) {
        if (auto* live = dynamic_cast<HasAlpha*>(faded.Get()))
            live->SetAlpha(value);
    });
}

// [SECTION] Running

Tweens::Record* Tweens::Find(std::uint64_t id)
{
    for (Record& record : _tweens)
        if (record.id == id && !record.stopped)
            return &record;
    return nullptr;
}

const Tweens::Record* Tweens::Find(std::uint64_t id) const { return const_cast<Tweens*>(this)->Find(id); }

bool Tweens::IsActive(std::uint64_t id) const { return Find(id) != nullptr; }

std::size_t Tweens::ActiveCount() const
{
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const Record& r) { return !r.stopped; }));
}

void Tweens::Stop(TweenHandle tween)
{
    // Only marked, not erased: this may be called from a callback while Update holds a reference
    // into the deque.
    if (Record* record = Find(tween.Id()))
        record->stopped = true;
}

int Tweens::StopAll(const Object& target)
{
    int stopped = 0;
    for (Record& record : _tweens)
        if (!record.stopped && record.hasTarget && record.target.Id() == target.Id()) {
            record.stopped = true;
            ++stopped;
        }
    return stopped;
}

void Tweens::Update()
{
    const Time& time = _world.GetTime();
    // Taken before the loop, so tweens added by callbacks wait for a later Update.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& record = _tweens[i];
        if (record.stopped || record.madeInFrame == time.frameCount)
            continue;
        if (record.hasTarget && !record.target) {
            record.stopped = true;
            continue;
        }
        if (!record.started) {
            record.started = true;
            if (record.onStart)
                record.onStart();
            // The start callback may have stopped this very tween; then no value is written.
            if (record.stopped)
                continue;
        }
        record.elapsed += record.realTime ? time.unscaledDeltaTime : time.deltaTime;
        // The same allowance as timed waits, so a tween of N frames ends in its Nth.
        const bool done = record.duration <= 0.0f || record.elapsed + 1e-6 >= record.duration;
        // A finished tween gets exactly 1, which lands on the end value and keeps a zero duration
        // out of the division. With 0.125 of 0.5 seconds elapsed, t is 0.25, which OutQuad eases
        // to 0.4375.
        const float t = done ? 1.0f : static_cast<float>(record.elapsed / record.duration);
        record.apply(Evaluate(record.ease, t));
        if (record.onUpdate)
            record.onUpdate();
        // Checked again because writing the value or OnUpdate may have stopped it. The mark comes
        // before OnComplete, so the callback already sees this tween as inactive.
        if (done && !record.stopped) {
            record.stopped = true;
            if (record.onComplete)
                record.onComplete();
        }
    }
    std::erase_if(_tweens, [](const Record& record) { return record.stopped; });
}

detail::WaitAwaiter WaitForTween(TweenHandle tween)
{
    // The condition already holds for an empty handle, such as Fade returns for an object without
    // alpha.
    return WaitUntil([tween] { return !tween.IsActive(); });
}

} // namespace engine
