#pragma once

#include "engine/Handle.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class SceneObject;

// A position from 0 to 1 with a handle `size` (0 to 1) of the track long, dragged along the track
// (left to right, or bottom to top when vertical). Its handle object's anchors span the handle.
class UIScrollbar final : public UISelectable, public IPointerDownHandler, public IDragHandler {
    QUOR_OBJECT(UIScrollbar, UISelectable)

public:
    float Value() const { return _value; }
    // Clamped to [0, 1]; listeners hear a change only, and only when `notify` is set.
    void SetValue(float value, bool notify = true);
    float Size() const { return _size; }
    void SetSize(float size);
    UIEvent<float>& OnValueChanged() { return _onValueChanged; }

    void Awake() override;
    void OnPointerDown(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;

private:
    void FollowPointer(Vector2 position);
    void ShowValue();

    float _value = 0.0f;
    float _size = 0.2f;
    bool _vertical = false;
    Handle<SceneObject> _handle;
    UIEvent<float> _onValueChanged;
};

} // namespace engine
