#pragma once

#include <array>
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

// The few keys the engine's own tools answer to: the inspector (F1) and the outlines of every hotspot (F2).
enum class Key { F1, F2 };
inline constexpr int KeyCount = 2;

// The pointer state of the current frame, built at the input stage of each frame from the events
// that arrived since the last one. With touches simulated, the left mouse button acts as a finger.
class Input {
public:
    static constexpr int ButtonCount = 3;

    bool GetMouseButtonDown(int button) const { return Valid(button) && _down[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && _held[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && _up[button]; }
    Vector2 MousePosition() const { return _mousePosition; }
    const std::vector<Touch>& Touches() const { return _touches; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }

    // True in the frame after the key went down (a held key's repeats do not count).
    bool GetKeyDown(Key key) const { return _keysDown[static_cast<int>(key)]; }

    void SetSimulateTouches(bool simulate) { _simulateTouches = simulate; }
    bool SimulatesTouches() const { return _simulateTouches; }

    // Queues an event for the next frame's input stage.
    void Push(const PointerEvent& event) { _pending.push_back(event); }
    void PushKeyDown(Key key) { _pendingKeys[static_cast<int>(key)] = true; }
    // The input stage: this frame's state from the queued events.
    void BeginFrame();

private:
    static bool Valid(int button) { return button >= 0 && button < ButtonCount; }

    std::vector<PointerEvent> _pending;
    std::array<bool, KeyCount> _pendingKeys{};
    std::array<bool, KeyCount> _keysDown{};
    std::array<bool, ButtonCount> _down{};
    std::array<bool, ButtonCount> _held{};
    std::array<bool, ButtonCount> _up{};
    Vector2 _mousePosition;
    std::vector<Touch> _touches;
    bool _simulateTouches = false;
    // A finger lifted in the frame it touched down ends in the next frame, so its began phase is seen.
    bool _fingerEndsNextFrame = false;
    bool _fingerEndCancels = false;
    bool _fingerBeginsNextFrame = false;
};

} // namespace engine
