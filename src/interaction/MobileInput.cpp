/*
 * Answers mouse-style button and position queries from the current world's touches. Each query
 * fetches its touch through TouchAt and tests its phase, keeping nothing between calls.
 */
#include "interaction/MobileInput.h"

#include "engine/World.h"

namespace Quor::Framework {

namespace {
// The touch at `idx`, or null when there are not that many (or `idx` is negative).
const engine::Touch* TouchAt(int idx)
{
    const engine::Input& input = engine::World::Current().GetInput();
    // Testing for a negative `idx` first keeps the cast below from wrapping. With one touch, idx 0
    // needs a count of 1 and passes; idx 1 needs 2 and gives null.
    if (idx < 0 || input.TouchCount() < idx + 1)
        return nullptr;
    return &input.Touches()[static_cast<std::size_t>(idx)];
}
} // namespace

bool MobileInput::GetMouseButtonDown(int idx) const
{
    const engine::Touch* touch = TouchAt(idx);
    return touch && touch->phase == engine::TouchPhase::Began;
}

bool MobileInput::GetMouseButton(int idx) const
{
    const engine::Touch* touch = TouchAt(idx);
    return touch && (touch->phase == engine::TouchPhase::Moved || touch->phase == engine::TouchPhase::Stationary);
}

bool MobileInput::GetMouseButtonUp(int idx) const
{
    const engine::Touch* touch = TouchAt(idx);
    return touch && (touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled);
}

engine::Vector3 MobileInput::Position() const
{
    const engine::Touch* touch = TouchAt(0);
    return touch ? engine::Vector3(touch->position) : engine::Vector3();
}

} // namespace Quor::Framework
