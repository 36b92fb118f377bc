#include "engine/ui/UIButton.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"
#include "engine/physics/PhysicsText.h"

namespace engine {

QUOR_REGISTER(UIButton)
{
    type.Field("onClick", &UIButton::_calls).Field("clickSound", &UIButton::clickSound);
    type.Method("Click", &UIButton::Click);
}

namespace {
constexpr std::size_t ReentryReport = static_cast<std::size_t>(-1);
} // namespace

void UIButton::SetOnClickCalls(std::vector<Handle<UICall>> calls)
{
    _calls = std::move(calls);
    _reported.clear();
}

void UIButton::Click()
{
    if (!IsInteractable())
        return;
    // A listener or a call that clicks this button again would recurse until the stack runs out.
    if (_clicking) {
        ReportOnce(ReentryReport, "a click listener or call clicks this button again; that click is skipped");
        return;
    }
    _clicking = true;
    if (!clickSound.empty())
        World::Current().GetSystem<AudioManager>().PlaySound(clickSound);
    _onClick.Invoke();
    RunCalls();
    _clicking = false;
}

void UIButton::RunCalls()
{
    // A copy, so a call may change the list (or destroy the button) while the others run.
    const std::vector<Handle<UICall>> calls = _calls;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string entry = "onClick[" + std::to_string(i) + "]";
        UICall* call = calls[i].Get();
        if (!call) {
            ReportOnce(i, entry + " is none; it is skipped");
            continue;
        }
        if (std::string problem; !call->TryInvoke(problem))
            ReportOnce(i, entry + " " + call->Describe() + ": " + problem + "; the call is skipped");
    }
}

void UIButton::ReportOnce(std::size_t index, const std::string& problem)
{
    if (_reported.insert(index).second)
        Log::Error(physics_text::PlaceOf(*this) + ": " + problem);
}

void UIButton::OnPointerClick(const PointerEventData&) { Click(); }

} // namespace engine
