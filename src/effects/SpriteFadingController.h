#pragma once

#include <functional>
#include <unordered_map>

#include "core/Singleton.h"
#include "engine/Math.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/render/SpriteRenderer.h"

namespace Quor::Framework {

// The scene's one place for fading sprites over game time: in (alpha 0 to 1), out (1 to 0, optionally
// deactivating the sprite's object at the end) or to a colour. A sprite has one fade at a time: a new
// one stops the running one, without its callback, and starts from the colour the sprite has then.
//
// A fade's first step runs inside the call; the others at the end of each frame. The step in which
// the duration has passed writes the end value exactly, then calls the callback, so a 1 s fade started
// in frame N ends in frame N + 60 at 60 frames a second. A duration of 0 or less writes the end value
// at once and ends at the end of the frame. A sprite destroyed mid-fade ends its fade at the next
// step, callback included, so nobody waits on it forever. Disabling the controller stops every fade
// where it is, without callbacks. Each call returns the fade's routine, which reads as not running
// once the fade has ended or was stopped.
class SpriteFadingController : public Singleton<SpriteFadingController> {
    QUOR_OBJECT(SpriteFadingController, Singleton<SpriteFadingController>)

public:
    using Callback = std::function<void()>;

    engine::RoutineHandle FadeIn(engine::SpriteRenderer& sprite, float duration, Callback callback);
    // Whether the object is deactivated at the end is this fade's own: later fades do not change it.
    engine::RoutineHandle FadeOut(engine::SpriteRenderer& sprite, float duration, Callback callback,
                                  bool unactiveSpriteOnFadeOut);
    engine::RoutineHandle FadeTo(engine::SpriteRenderer& sprite, engine::Color32 targetColor, float duration, Callback callback);

    bool IsFading(const engine::SpriteRenderer& sprite) const;

    void OnDisable() override;

private:
    struct Fade {
        float duration = 0.0f;
        bool deactivateAtEnd = false;
        Callback callback;
    };

    engine::RoutineHandle Start(engine::SpriteRenderer& sprite, engine::Routine routine);
    // The sprite's colour at each share of the fade (0 to 1); the start colour is read when the fade starts.
    using ColorAt = std::function<engine::Color(float)>;
    engine::Routine FadeRoutine(engine::Handle<engine::SpriteRenderer> sprite, ColorAt colorAt, Fade fade);
    // Forgets the sprite's fade and runs its end: the object off if asked, then the callback.
    void End(engine::Handle<engine::SpriteRenderer> sprite, const Fade& fade);

    // The running fade of each sprite.
    std::unordered_map<engine::Handle<engine::SpriteRenderer>, engine::RoutineHandle> _dict;
};

} // namespace Quor::Framework
