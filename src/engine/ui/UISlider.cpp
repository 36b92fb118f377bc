/*
 * Keeps a value within a range and shows it as a fraction of the track, through the anchors of an
 * optional fill and handle. Presses and drags become a fraction in FollowPointer, then a value in
 * SetNormalizedValue, and end in SetValue, which redraws before it notifies.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITrack.h"

namespace engine {

QUOR_REGISTER(UISlider)
{
    type.Field("value", &UISlider::_value)
        .Field("minValue", &UISlider::_minValue)
        .Field("maxValue", &UISlider::_maxValue)
        .Field("wholeNumbers", &UISlider::_wholeNumbers)
        .Field("vertical", &UISlider::_vertical)
        .Field("fill", &UISlider::_fill)
        .Field("handle", &UISlider::_handle);
    type.Method("Value", &UISlider::Value)
        .Method("SetValue", &UISlider::SetValue)
        .Method("NormalizedValue", &UISlider::NormalizedValue)
        .Method("SetNormalizedValue", &UISlider::SetNormalizedValue)
        .Method("SetRange", &UISlider::SetRange);
}

void UISlider::Awake()
{
    // std::clamp needs its lower bound first, so a reversed range is swapped before the value is
    // clamped.
    if (_maxValue < _minValue)
        std::swap(_minValue, _maxValue);
    _value = std::clamp(_value, _minValue, _maxValue);
    ShowValue();
}

void UISlider::SetValue(float value, bool notify)
{
    if (!std::isfinite(value))
        return;
    value = std::clamp(value, _minValue, _maxValue);
    // Rounding comes before the comparison, so dragging from 3.2 to 3.4 stays at 3 and listeners
    // hear nothing.
    if (_wholeNumbers)
        value = std::round(value);
    if (value == _value)
        return;
    _value = value;
    ShowValue();
    if (notify)
        _onValueChanged.Invoke(value);
}

void UISlider::SetRange(float min, float max)
{
    _minValue = std::min(min, max);
    _maxValue = std::max(min, max);
    SetValue(_value, false);
    // SetValue returns early when the value still fits, yet its fraction may have changed: 5 moves
    // from 0.5 to 0.25 when 0 to 10 becomes 0 to 20.
    ShowValue();
}

float UISlider::NormalizedValue() const
{
    // An empty range counts as 0 instead of dividing by zero; 15 in 10 to 30 gives 0.25.
    return _maxValue > _minValue ? (_value - _minValue) / (_maxValue - _minValue) : 0.0f;
}

void UISlider::SetNormalizedValue(float value, bool notify)
{
    SetValue(_minValue + std::clamp(value, 0.0f, 1.0f) * (_maxValue - _minValue), notify);
}

void UISlider::OnPointerDown(const PointerEventData& pointer) { FollowPointer(pointer.position); }

void UISlider::OnDrag(const PointerEventData& pointer) { FollowPointer(pointer.position); }

void UISlider::FollowPointer(Vector2 position)
{
    const std::optional<UITrack> track = UITrack::Of(*this, _vertical, position);
    // A pointer beyond either end of the track is clamped to that end by SetNormalizedValue.
    if (track && track->length > 0.0f)
        SetNormalizedValue(track->pointer / track->length);
}

void UISlider::ShowValue()
{
    const float t = NormalizedValue();
    if (SceneObject* fill = _fill.Get())
        if (UIRect* rect = fill->GetComponent<UIRect>()) {
            // The fill stretches from the track's start to the fraction; zero size and position
            // leave the anchors alone to decide its rectangle.
            rect->SetAnchors({0.0f, 0.0f}, _vertical ? Vector2{1.0f, t} : Vector2{t, 1.0f});
            rect->SetSize({0.0f, 0.0f});
            rect->SetPosition({0.0f, 0.0f});
        }
    if (SceneObject* handle = _handle.Get())
        if (UIRect* rect = handle->GetComponent<UIRect>()) {
            // Equal anchors pin the handle to a point, so its own size and offset are kept.
            const Vector2 at = _vertical ? Vector2{0.5f, t} : Vector2{t, 0.5f};
            rect->SetAnchors(at, at);
        }
}

} // namespace engine
