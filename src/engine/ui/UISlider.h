#pragma once

#include "engine/Handle.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class SceneObject;

// A value between a minimum and a maximum, set by pressing or dragging along it (left to right, or
// bottom to top when vertical). Its fill object's UIRect stretches from the start to the value and
// its handle object's anchors sit at the value, when they are set.
class UISlider final : public UISelectable, public IPointerDownHandler, public IDragHandler {
    QUOR_OBJECT(UISlider, UISelectable)

public:
    float Value() const { return _value; }
    // Clamped to [min, max] (and rounded when whole numbers); listeners hear a change only, and only
    // when `notify` is set.
    void SetValue(float value, bool notify = true);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Keeps the value inside the new range, without notifying.
    void SetRange(float min, float max);
    // 0 to 1 between min and max.
    float NormalizedValue() const;
    void SetNormalizedValue(float value, bool notify = true);
    UIEvent<float>& OnValueChanged() { return _onValueChanged; }

    void Awake() override;
    void OnPointerDown(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;

private:
    void FollowPointer(Vector2 position);
    void ShowValue();

    float _value = 0.0f;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    bool _vertical = false;
    Handle<SceneObject> _fill;
    Handle<SceneObject> _handle;
    UIEvent<float> _onValueChanged;
};

} // namespace engine
