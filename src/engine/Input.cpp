#include "engine/Input.h"

namespace engine {

void Input::BeginFrame()
{
    _down = {};
    _up = {};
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
    // One finger: it begins, moves or stays, then ends; it is gone the frame after it ended.
    if (!_touches.empty() && (_touches[0].phase == TouchPhase::Ended || _touches[0].phase == TouchPhase::Canceled))
        _touches.clear();
    if (fingerDown && _touches.empty()) {
        _touches.push_back(Touch{0, _mousePosition, TouchPhase::Began});
    } else if (!_touches.empty()) {
        _touches[0].position = _mousePosition;
        _touches[0].phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    if (_fingerEndsNextFrame && !_touches.empty()) {
        _touches[0].phase = _fingerEndCancels ? TouchPhase::Canceled : TouchPhase::Ended;
        _fingerEndsNextFrame = false;
    }
    if (fingerUp && !_touches.empty()) {
        if (_touches[0].phase == TouchPhase::Began) {
            _fingerEndsNextFrame = true;
            _fingerEndCancels = fingerCancelled;
        } else {
            _touches[0].phase = fingerCancelled ? TouchPhase::Canceled : TouchPhase::Ended;
        }
    }
}

} // namespace engine
