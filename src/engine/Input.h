#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position; // screen pixels, origin at the bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// A raw pointer event, from the platform's event queue or from a replay.
struct PointerEvent {
    enum class Kind { Move, Down, Up, Cancel };
    Kind kind = Kind::Move;
    int button = 0;
    Vector2 position; // screen pixels, origin at the bottom-left
};

// A key of the keyboard, named as scene files and replays name it (`Escape`, `A`, `Alpha1`, `F1`). A
// phone's Back key arrives as Escape.
enum class Key {
    None,
    Escape, Return, Space, Backspace, Tab,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// A key pressed or released, from the platform's event queue or from a replay. Auto-repeats of a held
// key are not events.
struct KeyEvent {
    Key key = Key::None;
    bool down = true;
};

// The key of a name as scene files write it ("Escape"), or None.
Key KeyNamed(std::string_view name);

// The pointer and keyboard state of the current frame, built at the input stage of each frame from the events
// that arrived since the last one. With touches simulated, the left mouse button acts as a finger.
class Input {
public:
    static constexpr int ButtonCount = 3;

    bool GetMouseButtonDown(int button) const { return Valid(button) && _down[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && _held[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && _up[button]; }
    Vector2 MousePosition() const { return _mousePosition; }
    // True in the frame a key goes down, while it is held, and in the frame it comes up.
    bool GetKeyDown(Key key) const { return _keyDown[Index(key)]; }
    bool GetKey(Key key) const { return _keyHeld[Index(key)]; }
    bool GetKeyUp(Key key) const { return _keyUp[Index(key)]; }
    const std::vector<Touch>& Touches() const { return _touches; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // Whether the pointer went down this frame: the first finger touching down when touches are
    // simulated, else the left mouse button.
    bool PointerPressed() const;
    // Takes this frame's press, for a component that answered it (a skipped line): the components
    // after it, the scene's picking among them, see no press this frame (the finger reads as held).
    // The user interface has had the press already, at the input stage.
    void TakePointerPress();

    void SetSimulateTouches(bool simulate) { _simulateTouches = simulate; }
    bool SimulatesTouches() const { return _simulateTouches; }

    // Queues an event for the next frame's input stage.
    void Push(const PointerEvent& event) { _pending.push_back(event); }
    void Push(const KeyEvent& event) { _pendingKeys.push_back(event); }
    // The input stage: this frame's state from the queued events.
    void BeginFrame();

private:
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);
    static bool Valid(int button) { return button >= 0 && button < ButtonCount; }
    // Out-of-range keys read as None, which is never down.
    static std::size_t Index(Key key)
    {
        const auto index = static_cast<std::size_t>(key);
        return index < KeyCount ? index : 0;
    }
    void BeginKeys();

    std::vector<PointerEvent> _pending;
    std::array<bool, ButtonCount> _down{};
    std::array<bool, ButtonCount> _held{};
    std::array<bool, ButtonCount> _up{};
    Vector2 _mousePosition;
    std::vector<Touch> _touches;
    std::vector<KeyEvent> _pendingKeys;
    std::array<bool, KeyCount> _keyDown{};
    std::array<bool, KeyCount> _keyHeld{};
    std::array<bool, KeyCount> _keyUp{};
    bool _simulateTouches = false;
    // A finger lifted in the frame it touched down ends in the next frame, so its began phase is seen.
    bool _fingerEndsNextFrame = false;
    bool _fingerEndCancels = false;
    bool _fingerBeginsNextFrame = false;
};

} // namespace engine
