#pragma once

#include <optional>

#include "engine/Math.h"

namespace engine {

class UISelectable;

// The track a slider or a scroll bar is dragged along: its control's rectangle, left to right, or
// bottom to top when vertical. Canvas pixels.
struct UITrack {
    float length = 0.0f;
    // How far along the track the pointer is; below 0 or past `length` beyond its ends.
    float pointer = 0.0f;

    // None when the control is not interactable or not placed on a canvas: the pointer moves nothing.
    static std::optional<UITrack> Of(const UISelectable& control, bool vertical, Vector2 pointer);
};

} // namespace engine
