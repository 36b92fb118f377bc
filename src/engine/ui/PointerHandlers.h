#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class SceneObject;

// What the event system tells a handler about the pointer: the mouse, or the first touch.
struct PointerEventData {
    Vector2 position;      // screen pixels, origin at the bottom-left
    Vector2 pressPosition; // where the current press began
    // The object the current press began on (the one that receives drags and the click).
    Handle<SceneObject> pressed;
};

// Interfaces a component on a user-interface object implements to hear the pointer. The event
// system finds, from the topmost raycast target under the pointer, the nearest object (itself or an
// ancestor) with a component implementing the interface, and calls every such component there.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& pointer) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& pointer) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& pointer) = 0;
};

// Sent to the object the press began on, wherever the pointer is at the release.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& pointer) = 0;
};

// A press and a release over the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& pointer) = 0;
};

// Every frame the pointer is held after a press on this object, the frame of the press included.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& pointer) = 0;
};

} // namespace engine
