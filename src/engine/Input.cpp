#include "engine/Input.h"

#include <utility>

namespace engine {

void Input::BeginFrame()
{
    _down = {};
    _up = {};
    _keysDown = std::exchange(_pendingKeys, {});
    bool fingerDown = false;
    bool fingerUp = false;
    bool fingerCancelled = false;
    bool moved = false;
    for (const PointerEvent& event : _pending) {
        const Vector2 previous = _mousePosition;
        _mousePosition = event.position;
        moved = moved || !(previous == _mousePosition);
        if (!Valid(event.button))
            continue;
        switch (event.kind) {
        case PointerEvent::Kind::Move: break;
        case PointerEvent::Kind::Down:
            _down[event.button] = true;
            _held[event.button] = true;
            fingerDown = fingerDown || event.button == 0;
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            if (_held[event.button])
                _up[event.button] = true;
            _held[event.button] = false;
            if (event.button == 0) {
                fingerUp = true;
                fingerCancelled = event.kind == PointerEvent::Kind::Cancel;
            }
            break;
        }
    }
    _pending.clear();

    if (!_simulateTouches) {
        _touches.clear();
        return;
    }
    // One finger: it begins, moves or stays, then ends; it is gone the frame after it ended. Each phase
    // is seen for at least one frame, so a tap within one frame ends in the next, and a press that
    // comes while a touch ends begins a new touch in the frame after.
    if (!_touches.empty() && (_touches[0].phase == TouchPhase::Ended || _touches[0].phase == TouchPhase::Canceled))
        _touches.clear();
    const bool pressPending = std::exchange(_fingerBeginsNextFrame, false);
    if (_touches.empty()) {
        if (!fingerDown && !pressPending)
            return;
        _touches.push_back(Touch{0, _mousePosition, TouchPhase::Began});
        if (!_held[0]) {
            _fingerEndsNextFrame = true;
            _fingerEndCancels = fingerCancelled;
        }
        return;
    }
    Touch& touch = _touches[0];
    touch.position = _mousePosition;
    if (std::exchange(_fingerEndsNextFrame, false)) {
        touch.phase = _fingerEndCancels ? TouchPhase::Canceled : TouchPhase::Ended;
        _fingerBeginsNextFrame = fingerDown && _held[0];
    } else if (fingerUp) {
        touch.phase = fingerCancelled ? TouchPhase::Canceled : TouchPhase::Ended;
        _fingerBeginsNextFrame = fingerDown && _held[0];
    } else {
        touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

} // namespace engine
