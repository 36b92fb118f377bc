/*
 * Drives the save icon's animation with a counter that goes to the animator after a step, until
 * the icon switches itself off.
 */
#include "scene_flow/SaveIcon.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/animation/Animator.h"

namespace Quor::Framework {

QUOR_REGISTER(SaveIcon) { type.Method("IncrementAnimationCounter", &SaveIcon::IncrementAnimationCounter); }

namespace {
constexpr const char* counterParameter = "Counter";
constexpr int stepsShown = 2;
} // namespace

void SaveIcon::Awake() { _iconAnimation = GetSceneObject().GetComponent<engine::Animator>(); }

void SaveIcon::OnEnable()
{
    _counter = 0;
    if (engine::Animator* animation = _iconAnimation.Get())
        animation->SetInteger(counterParameter, 0);
}

void SaveIcon::IncrementAnimationCounter()
{
    engine::Log::Info("Counter : " + std::to_string(_counter));
    ++_counter;
    // The first call takes the counter from 0 to 1 and passes 1 on; the second reaches 2 and hides
    // the icon with the animator left at 1.
    if (_counter == stepsShown) {
        GetSceneObject().SetActive(false);
        return;
    }
    if (engine::Animator* animation = _iconAnimation.Get())
        animation->SetInteger(counterParameter, _counter);
}

} // namespace Quor::Framework
