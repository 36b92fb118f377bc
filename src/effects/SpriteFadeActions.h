#pragma once

#include <functional>

#include "core/GameVocabulary.h"
#include "engine/Math.h"
#include "engine/RoutineScheduler.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// What SpriteFade and SpriteLerpColor share: the sprite to fade, the event, and the wait. Entering the
// state activates the sprite's object and starts the fade on the scene's SpriteFadingController; when
// the fade has run out the action sends finishEvent and finishes, even when it did not wait. A fade
// stopped before its end (another fade of the same sprite, the controller disabled) finishes a waiting
// action without the event, so its state never hangs. A sprite setting that holds no SpriteRenderer, or
// a scene without the controller, is reported and the action finishes.
class SpriteFadeAction : public engine::StateAction {
public:
    engine::FsmValue<engine::Handle<engine::Object>> sprite{engine::FsmNone};
    engine::FsmValue<float> duration{0.0f};
    engine::FsmEvent finishEvent;
    engine::FsmValue<bool> waitForTheEnd{true};

    void OnEnter() override;
    void OnUpdate() override;

protected:
    template <class T>
    static void RegisterShared(engine::TypeBuilder<T>& type)
    {
        type.Field("sprite", &T::sprite)
            .Field("duration", &T::duration)
            .Field("finishEvent", &T::finishEvent)
            .Field("waitForTheEnd", &T::waitForTheEnd);
    }
    // Starts the fade on the live sprite, handing `done` on as its callback.
    virtual engine::RoutineHandle StartFade(engine::SpriteRenderer& renderer, std::function<void()> done) = 0;

private:
    void FinishCallback();

    engine::RoutineHandle _fade;
    bool _ended = false;
};

// Fades the sprite in (type IN) or out (OUT, and TO, which fades out too), first setting startColor when
// it is set.
class SpriteFade final : public SpriteFadeAction {
    QUOR_OBJECT(SpriteFade, engine::StateAction)

public:
    engine::FsmValue<engine::Color> startColor{engine::FsmNone};
    engine::FsmValue<FadeType> type{FadeType::IN};
    engine::FsmValue<bool> unactiveSpriteOnFadeOut{true};

private:
    engine::RoutineHandle StartFade(engine::SpriteRenderer& renderer, std::function<void()> done) override;
};

// Fades the sprite's colour to targetColor, in steps of 1/255 a channel.
class SpriteLerpColor final : public SpriteFadeAction {
    QUOR_OBJECT(SpriteLerpColor, engine::StateAction)

public:
    engine::FsmValue<engine::Color> targetColor{engine::FsmNone};

private:
    engine::RoutineHandle StartFade(engine::SpriteRenderer& renderer, std::function<void()> done) override;
};

} // namespace Quor::Framework
