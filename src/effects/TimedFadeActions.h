#pragma once

#include <functional>
#include <optional>

#include "core/GameVocabulary.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"
#include "engine/tween/Tweens.h"

namespace Quor::Framework {

// The base of the timed fades: one element faded in or out over `time` seconds of game time, or of
// real time with `realTime` (which runs on while the game is paused). Entering the state writes the
// start value at once; the last frame writes the end value exactly, then sends finishEvent and
// finishes. A time of 0 or less fades in one frame. Leaving the state early stops the fade where it is,
// except where an action says otherwise. A target that is missing or of another kind is reported and
// the action finishes; a target destroyed mid-fade finishes it without the event.
class TimedFadeAction : public engine::StateAction {
public:
    engine::FsmValue<float> time{1.0f};
    engine::FsmEvent finishEvent;
    bool realTime = false;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

protected:
    // What one entry fades: the target the tween is tied to, how a share of the fade (0 to 1) is
    // written, and what is done to the target at the end. They outlive the entry, so they capture
    // values and handles, never the action.
    struct Fade {
        engine::Handle<engine::Object> target;
        std::function<void(float)> write;
        std::function<void()> atEnd;
        // Whether the fade goes on after the state is left.
        bool outlivesState = false;
        // Whether the action waits for the end.
        bool wait = true;
    };

    template <class T>
    static void RegisterShared(engine::TypeBuilder<T>& type)
    {
        type.Field("time", &T::time).Field("finishEvent", &T::finishEvent).Field("realTime", &T::realTime);
    }
    // Resolves the target and does the set-up of entry; none (after a warning) when there is no target.
    virtual std::optional<Fade> Begin() = 0;
    // The target of kind T held in `value`, or null after a warning naming the setting.
    template <class T>
    T* TargetOf(const engine::FsmValue<engine::Handle<engine::Object>>& value, const char* setting) const
    {
        auto* target = dynamic_cast<T*>(value.Get().Get());
        if (!target)
            ReportMissing(setting, T::StaticType().Name());
        return target;
    }

private:
    void ReportMissing(const char* setting, const std::string& kind) const;
    void Completed(bool wait);

    engine::TweenHandle _tween;
    bool _completed = false;
    bool _stopOnExit = true;
};

// A full-screen overlay sprite fades from `color` to transparent black, revealing the scene: its
// order in layer is set to sortingOrder and its object activated on entry, and deactivated at the end.
// With waitForTheEnd false the action finishes on entry and the fade runs on to its end, even after
// the state is left (finishEvent then comes only while the state lasts).
class Scene2DFadeIn final : public TimedFadeAction {
    QUOR_OBJECT(Scene2DFadeIn, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::Object>> sprite{engine::FsmNone};
    engine::FsmValue<engine::Color> color{engine::Color{0.0f, 0.0f, 0.0f, 1.0f}};
    engine::FsmValue<int> sortingOrder{100};
    engine::FsmValue<bool> waitForTheEnd{true};

private:
    std::optional<Fade> Begin() override;
};

// The overlay fades from transparent black to `color`, hiding the scene; it stays active at the end.
// waitForTheEnd as for Scene2DFadeIn.
class Scene2DFadeOut final : public TimedFadeAction {
    QUOR_OBJECT(Scene2DFadeOut, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::Object>> sprite{engine::FsmNone};
    engine::FsmValue<engine::Color> color{engine::Color{0.0f, 0.0f, 0.0f, 1.0f}};
    engine::FsmValue<bool> waitForTheEnd{true};

private:
    std::optional<Fade> Begin() override;
};

// A UIGroup's opacity from 0 to 1; its object is activated on entry.
class UIGroupFadeIn final : public TimedFadeAction {
    QUOR_OBJECT(UIGroupFadeIn, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::Object>> groupObj{engine::FsmNone};

private:
    std::optional<Fade> Begin() override;
};

// A UIGroup's opacity from 1 to 0; with disableOnEnd its object is deactivated at the end.
class UIGroupFadeOut final : public TimedFadeAction {
    QUOR_OBJECT(UIGroupFadeOut, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::Object>> groupObj{engine::FsmNone};
    engine::FsmValue<bool> disableOnEnd{false};

private:
    std::optional<Fade> Begin() override;
};

// A UIText label's alpha from 0 to 1; its object is activated on entry.
class RichTextUIFadeIn final : public TimedFadeAction {
    QUOR_OBJECT(RichTextUIFadeIn, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::Object>> textObj{engine::FsmNone};

private:
    std::optional<Fade> Begin() override;
};

// A UIText label's alpha from 1 to 0; with disableOnEnd its object is deactivated at the end.
class RichTextUIFadeOut final : public TimedFadeAction {
    QUOR_OBJECT(RichTextUIFadeOut, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::Object>> textObj{engine::FsmNone};
    engine::FsmValue<bool> disableOnEnd{false};

private:
    std::optional<Fade> Begin() override;
};

// A TextLabel in the scene fades from the alpha it has to 1 (type IN) or 0 (OUT, TO), linearly. The
// fade goes on to its end when the state is left; entering again stops every other fade of the label.
class RichTextFade final : public TimedFadeAction {
    QUOR_OBJECT(RichTextFade, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::Object>> textObj{engine::FsmNone};
    engine::FsmValue<FadeType> type{FadeType::IN};
    engine::FsmValue<bool> waitForTheEnd{true};

private:
    std::optional<Fade> Begin() override;
};

} // namespace Quor::Framework
