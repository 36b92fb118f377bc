#pragma once

#include "engine/Math.h"

namespace Quor::Framework {

// The one pointer the interaction controller reads: a mouse on desktops, the first finger on phones.
// Every answer is about the current frame.
class ICrossPlatformInput {
public:
    virtual ~ICrossPlatformInput() = default;

    // Pointer `idx` went down in this frame.
    virtual bool GetMouseButtonDown(int idx) const = 0;
    // Pointer `idx` is held.
    virtual bool GetMouseButton(int idx) const = 0;
    // Pointer `idx` went up in this frame.
    virtual bool GetMouseButtonUp(int idx) const = 0;
    // Screen pixels from the bottom-left; z is always 0.
    virtual engine::Vector3 Position() const = 0;
};

} // namespace Quor::Framework
