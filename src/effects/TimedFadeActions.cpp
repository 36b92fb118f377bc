/*
 * Runs each timed fade as one linear tween from 0 to 1 whose value is handed to a write function.
 * OnEnter asks the subclass's Begin for a Fade, which names the target, the writer and the end
 * step, and builds the tween from it; the subclasses differ only in that record and in their
 * set-up. Completion reaches the action through Completed, while OnUpdate covers a tween that went
 * inactive without completing and OnExit stops one that must not outlive the state.
 */
#include "effects/TimedFadeActions.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIText.h"

namespace Quor::Framework {

QUOR_REGISTER(Scene2DFadeIn)
{
    RegisterShared(type);
    type.Field("sprite", &Scene2DFadeIn::sprite)
        .Field("color", &Scene2DFadeIn::color)
        .Field("sortingOrder", &Scene2DFadeIn::sortingOrder)
        .Field("waitForTheEnd", &Scene2DFadeIn::waitForTheEnd);
}

QUOR_REGISTER(Scene2DFadeOut)
{
    RegisterShared(type);
    type.Field("sprite", &Scene2DFadeOut::sprite)
        .Field("color", &Scene2DFadeOut::color)
        .Field("waitForTheEnd", &Scene2DFadeOut::waitForTheEnd);
}

QUOR_REGISTER(UIGroupFadeIn)
{
    RegisterShared(type);
    type.Field("groupObj", &UIGroupFadeIn::groupObj);
}

QUOR_REGISTER(UIGroupFadeOut)
{
    RegisterShared(type);
    type.Field("groupObj", &UIGroupFadeOut::groupObj).Field("disableOnEnd", &UIGroupFadeOut::disableOnEnd);
}

QUOR_REGISTER(RichTextUIFadeIn)
{
    RegisterShared(type);
    type.Field("textObj", &RichTextUIFadeIn::textObj);
}

QUOR_REGISTER(RichTextUIFadeOut)
{
    RegisterShared(type);
    type.Field("textObj", &RichTextUIFadeOut::textObj).Field("disableOnEnd", &RichTextUIFadeOut::disableOnEnd);
}

QUOR_REGISTER(RichTextFade)
{
    RegisterShared(type);
    type.Field("textObj", &RichTextFade::textObj)
        .Field("type", &RichTextFade::type)
        .Field("waitForTheEnd", &RichTextFade::waitForTheEnd);
}

namespace {
engine::Tweens& Tweens() { return engine::World::Current().GetSystem<engine::Tweens>(); }

// From a to b by t; t = 1 is b itself, not a sum that may round beside it.
float Blend(float a, float b, float t) { return t >= 1.0f ? b : a + (b - a) * t; }

engine::Color Blend(engine::Color a, engine::Color b, float t)
{
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}

// Writes the colour from `from` to `to` into the sprite.
std::function<void(float)> ColorWriter(engine::SpriteRenderer& sprite, engine::Color from, engine::Color to)
{
    // Captures a handle rather than the reference, so a write after the sprite is destroyed finds
    // null and does nothing.
    return [sprite = engine::Handle<engine::SpriteRenderer>(sprite), from, to](float t) {
        if (engine::SpriteRenderer* live = sprite.Get())
            live->SetColor(Blend(from, to, t));
    };
}

// Writes the alpha from `from` to `to` into anything that has one.
template <class T>
std::function<void(float)> AlphaWriter(T& target, float from, float to)
{
    return [target = engine::Handle<T>(target), from, to](float t) {
        if (T* live = target.Get())
            live->SetAlpha(Blend(from, to, t));
    };
}

// Deactivates the object of the component at the end, when asked to.
std::function<void()> Deactivator(engine::Component& component, bool deactivate)
{
    // The flag is fixed when the fade begins, but the object is looked up only at the end, when it
    // may be gone.
    return [object = component.Owner(), deactivate] {
        if (engine::SceneObject* live = object.Get(); live && deactivate)
            live->SetActive(false);
    };
}

// Red, green and blue fade along with alpha: a white overlay halfway to this is (0.5, 0.5, 0.5,
// 0.5), not white at half alpha.
constexpr engine::Color TransparentBlack{0.0f, 0.0f, 0.0f, 0.0f};
} // namespace

// [SECTION] The clock and the end, shared

void TimedFadeAction::OnEnter()
{
    // Cleared on each entry, so that OnUpdate does not judge this fade by the tween or the
    // completion of an earlier one.
    _tween = {};
    _completed = false;
    std::optional<Fade> fade = Begin();
    if (!fade) {
        Finish();
        return;
    }
    _stopOnExit = !fade->outlivesState;
    // Written here rather than left to the tween, so the target, which Begin may just have
    // activated, does not show its old colour or alpha first.
    fade->write(0.0f);
    const bool wait = fade->wait;
    // The end step runs before completed, so an object to be deactivated is already off when
    // finishEvent is sent. Only completed is wrapped in WhileEntered; atEnd is not, so a fade that
    // outlives its state still deactivates its overlay.
    _tween = Tweens()
                 .Float(fade->target, 0.0f, 1.0f, time.Get(), fade->write)
                 .SetEase(engine::Ease::Linear)
                 .SetRealTime(realTime)
                 .OnComplete([atEnd = fade->atEnd, completed = WhileEntered([this, wait] { Completed(wait); })] {
                     if (atEnd)
                         atEnd();
                     completed();
                 });
    // Comes after the tween is built, so finishing at once leaves a fade that is already running.
    if (!wait)
        Finish();
}

void TimedFadeAction::OnUpdate()
{
    // The tween ends without completing only when its target went away.
    if (!_completed && !_tween.IsActive())
        Finish();
}

void TimedFadeAction::OnExit()
{
    if (_stopOnExit)
        Tweens().Stop(_tween);
}

// The event is sent whether or not the action waited. Finish is called only for a waiting one,
// since the other already finished in OnEnter.
void TimedFadeAction::Completed(bool wait)
{
    _completed = true;
    Send(finishEvent);
    if (wait)
        Finish();
}

void TimedFadeAction::ReportMissing(const char* setting, const std::string& kind) const
{
    engine::Log::Warning(Describe() + ": " + setting + " holds no " + kind + "; nothing is faded");
}

// [SECTION] The fades

std::optional<TimedFadeAction::Fade> Scene2DFadeIn::Begin()
{
    auto* overlay = TargetOf<engine::SpriteRenderer>(sprite, "sprite");
    if (!overlay)
        return std::nullopt;
    overlay->SetSortingOrder(sortingOrder.Get());
    overlay->GetSceneObject().SetActive(true);
    // Read once, so that the two flags below stay opposites: a fade that is waited for stops with
    // the state, and one that is not runs on.
    const bool wait = waitForTheEnd.Get();
    return Fade{*overlay, ColorWriter(*overlay, color.Get(), TransparentBlack), Deactivator(*overlay, true),
                !wait, wait};
}

std::optional<TimedFadeAction::Fade> Scene2DFadeOut::Begin()
{
    auto* overlay = TargetOf<engine::SpriteRenderer>(sprite, "sprite");
    if (!overlay)
        return std::nullopt;
    overlay->GetSceneObject().SetActive(true);
    const bool wait = waitForTheEnd.Get();
    // No end step: switching the overlay off would reveal the scene it has just covered.
    return Fade{*overlay, ColorWriter(*overlay, TransparentBlack, color.Get()), nullptr, !wait, wait};
}

std::optional<TimedFadeAction::Fade> UIGroupFadeIn::Begin()
{
    auto* group = TargetOf<engine::UIGroup>(groupObj, "groupObj");
    if (!group)
        return std::nullopt;
    group->GetSceneObject().SetActive(true);
    return Fade{*group, AlphaWriter(*group, 0.0f, 1.0f), nullptr};
}

std::optional<TimedFadeAction::Fade> UIGroupFadeOut::Begin()
{
    auto* group = TargetOf<engine::UIGroup>(groupObj, "groupObj");
    if (!group)
        return std::nullopt;
    // Starts from 1 whatever opacity the group has, so a group at 0.3 jumps to full before it
    // fades. Unlike the fade in, this does not activate the object.
    return Fade{*group, AlphaWriter(*group, 1.0f, 0.0f), Deactivator(*group, disableOnEnd.Get())};
}

std::optional<TimedFadeAction::Fade> RichTextUIFadeIn::Begin()
{
    auto* text = TargetOf<engine::UIText>(textObj, "textObj");
    if (!text)
        return std::nullopt;
    text->GetSceneObject().SetActive(true);
    return Fade{*text, AlphaWriter(*text, 0.0f, 1.0f), nullptr};
}

std::optional<TimedFadeAction::Fade> RichTextUIFadeOut::Begin()
{
    auto* text = TargetOf<engine::UIText>(textObj, "textObj");
    if (!text)
        return std::nullopt;
    return Fade{*text, AlphaWriter(*text, 1.0f, 0.0f), Deactivator(*text, disableOnEnd.Get())};
}

std::optional<TimedFadeAction::Fade> RichTextFade::Begin()
{
    auto* label = TargetOf<engine::TextLabel>(textObj, "textObj");
    if (!label)
        return std::nullopt;
    label->GetSceneObject().SetActive(true);
    // Stops earlier fades, which outlive their states and would go on writing the same alpha. It
    // must come before this fade's own tween exists, and OnEnter creates that only after Begin
    // returns.
    Tweens().StopAll(*label);
    const float to = type.Get() == FadeType::IN ? 1.0f : 0.0f;
    // Starts from the present alpha to avoid a jump, yet still takes the full time: from 0.4 to 1
    // it stands at 0.7 halfway. The fade outlives the state even when the action waits for it.
    return Fade{*label, AlphaWriter(*label, label->Alpha(), to), nullptr, true, waitForTheEnd.Get()};
}

} // namespace Quor::Framework
