/*
 * Keeps a value and a handle length, both from 0 to 1, and shows them through the handle's
 * anchors. A press or drag goes through FollowPointer to SetValue, which moves the handle before
 * it tells listeners.
 */
#include "engine/ui/UIScrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITrack.h"

namespace engine {

QUOR_REGISTER(UIScrollbar)
{
    type.Field("value", &UIScrollbar::_value)
        .Field("size", &UIScrollbar::_size)
        .Field("vertical", &UIScrollbar::_vertical)
        .Field("handle", &UIScrollbar::_handle);
    type.Method("Value", &UIScrollbar::Value)
        .Method("SetValue", &UIScrollbar::SetValue)
        .Method("Size", &UIScrollbar::Size)
        .Method("SetSize", &UIScrollbar::SetSize);
}

void UIScrollbar::Awake()
{
    // Registered fields bypass the setters, so their limits are applied here, without notifying
    // listeners.
    _value = std::clamp(_value, 0.0f, 1.0f);
    _size = std::clamp(_size, 0.0f, 1.0f);
    ShowValue();
}

void UIScrollbar::SetValue(float value, bool notify)
{
    // NaN would pass through the clamp and end up in the anchors.
    if (!std::isfinite(value))
        return;
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _value)
        return;
    _value = value;
    ShowValue();
    if (notify)
        _onValueChanged.Invoke(value);
}

void UIScrollbar::SetSize(float size)
{
    if (!std::isfinite(size))
        return;
    _size = std::clamp(size, 0.0f, 1.0f);
    ShowValue();
}

void UIScrollbar::OnPointerDown(const PointerEventData& pointer) { FollowPointer(pointer.position); }

void UIScrollbar::OnDrag(const PointerEventData& pointer) { FollowPointer(pointer.position); }

void UIScrollbar::FollowPointer(Vector2 position)
{
    const std::optional<UITrack> track = UITrack::Of(*this, _vertical, position);
    if (!track)
        return;
    // The handle's start can only move over the track left free by its own length. On a track of
    // 200 with size 0.2 that is 160, so a pointer at 100 gives (100 - 20) / 160 = 0.5. A handle of
    // size 1 has no travel, and the value stays.
    const float travel = track->length * (1.0f - _size);
    if (!(travel > 0.0f))
        return;
    // The handle's centre follows the pointer.
    SetValue((track->pointer - track->length * _size * 0.5f) / travel);
}

void UIScrollbar::ShowValue()
{
    if (SceneObject* handle = _handle.Get())
        if (UIRect* rect = handle->GetComponent<UIRect>()) {
            // Value 0.5 with size 0.2 spans 0.4 to 0.6 of the track; value 1 ends exactly at 1.
            const float start = _value * (1.0f - _size);
            if (_vertical)
                rect->SetAnchors({0.0f, start}, {1.0f, start + _size});
            else
                rect->SetAnchors({start, 0.0f}, {start + _size, 1.0f});
            rect->SetSize({0.0f, 0.0f});
            rect->SetPosition({0.0f, 0.0f});
        }
}

} // namespace engine
