/*
 * Turns the queued key and pointer events into the state of one frame. BeginFrame drains both
 * queues in arrival order, keys first; down and up flags last a single frame, while held flags
 * stay until a release. With touches simulated, the outcome for the left button then drives a
 * single touch through its phases, and flags carry a release or a press that came too early over
 * to the next frame.
 */
#include "engine/Input.h"

#include <utility>

#include "engine/Value.h"

QUOR_ENUM(engine::Key, {"None", 0}, {"Escape", 1}, {"Return", 2}, {"Space", 3}, {"Backspace", 4}, {"Tab", 5},
          {"UpArrow", 6}, {"DownArrow", 7}, {"LeftArrow", 8}, {"RightArrow", 9}, {"A", 10}, {"B", 11}, {"C", 12},
          {"D", 13}, {"E", 14}, {"F", 15}, {"G", 16}, {"H", 17}, {"I", 18}, {"J", 19}, {"K", 20}, {"L", 21},
          {"M", 22}, {"N", 23}, {"O", 24}, {"P", 25}, {"Q", 26}, {"R", 27}, {"S", 28}, {"T", 29}, {"U", 30},
          {"V", 31}, {"W", 32}, {"X", 33}, {"Y", 34}, {"Z", 35}, {"Alpha0", 36}, {"Alpha1", 37}, {"Alpha2", 38},
          {"Alpha3", 39}, {"Alpha4", 40}, {"Alpha5", 41}, {"Alpha6", 42}, {"Alpha7", 43}, {"Alpha8", 44},
          {"Alpha9", 45}, {"F1", 46}, {"F2", 47}, {"F3", 48}, {"F4", 49}, {"F5", 50}, {"F6", 51}, {"F7", 52},
          {"F8", 53}, {"F9", 54}, {"F10", 55}, {"F11", 56}, {"F12", 57})

namespace engine {

// Adding or removing a key before F12 shifts this number and stops the build, a reminder that the
// numbers in the table must move too.
static_assert(static_cast<int>(Key::F12) == 57, "the names of QUOR_ENUM(engine::Key) follow the enumeration");

Key KeyNamed(std::string_view name)
{
    const int* number = EnumInfoOf<Key>().Find(name);
    return number ? static_cast<Key>(*number) : Key::None;
}

bool Input::PointerPressed() const
{
    // The phase is asked rather than the button, since a touch can begin one frame after the press
    // that caused it.
    if (_simulateTouches)
        return !_touches.empty() && _touches[0].phase == TouchPhase::Began;
    return _down[0];
}

void Input::TakePointerPress()
{
    // The held flag is left alone, so the button still reads as held and its release is still
    // reported.
    _down[0] = false;
    if (!_touches.empty() && _touches[0].phase == TouchPhase::Began)
        _touches[0].phase = TouchPhase::Stationary;
}

void Input::BeginKeys()
{
    _keyDown = {};
    _keyUp = {};
    for (const KeyEvent& event : _pendingKeys) {
        const std::size_t index = Index(event.key);
        // Slot 0 stands for None and for out-of-range keys. Skipping it keeps it false, which the
        // key queries rely on.
        if (index == 0)
            continue;
        if (event.down) {
            _keyDown[index] = true;
            _keyHeld[index] = true;
        } else {
            // A release without a known press raises no up flag. A press and release in one frame
            // leave both down and up set, and held false.
            if (_keyHeld[index])
                _keyUp[index] = true;
            _keyHeld[index] = false;
        }
    }
    _pendingKeys.clear();
}

void Input::BeginFrame()
{
    BeginKeys();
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
        // The position was taken before this test, so an event with an unknown button still moves
        // the pointer.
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
                // With several releases in one frame, the last one decides between ended and
                // cancelled.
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
    // Reading the flag also clears it, so a postponed press begins one touch only.
    const bool pressPending = std::exchange(_fingerBeginsNextFrame, false);
    if (_touches.empty()) {
        if (!fingerDown && !pressPending)
            return;
        _touches.push_back(Touch{0, _mousePosition, TouchPhase::Began});
        // The button is already up again, so the end is put off. With down and up both arriving in
        // frame 10, the touch is Began in 10, Ended in 11 and gone in 12.
        if (!_held[0]) {
            _fingerEndsNextFrame = true;
            _fingerEndCancels = fingerCancelled;
        }
        return;
    }
    Touch& touch = _touches[0];
    touch.position = _mousePosition;
    // A postponed end comes before anything that arrived this frame. A new press that is still
    // held is carried over, as this touch must show its end first.
    if (std::exchange(_fingerEndsNextFrame, false)) {
        touch.phase = _fingerEndCancels ? TouchPhase::Canceled : TouchPhase::Ended;
        _fingerBeginsNextFrame = fingerDown && _held[0];
    } else if (fingerUp) {
        // If up and then down arrive in frame 20 during a touch, the touch is Ended in 20 and the
        // next one is Began in 21.
        touch.phase = fingerCancelled ? TouchPhase::Canceled : TouchPhase::Ended;
        _fingerBeginsNextFrame = fingerDown && _held[0];
    } else {
        touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

} // namespace engine
