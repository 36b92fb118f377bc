/*
 * Keeps a chosen index into a list of options and draws the open list itself, with no scene
 * objects for the rows. RowRect is the one source of row geometry: DrawList paints with it and
 * RowAt tests the pointer against it, so both always agree. UIEventSystem uses RowAt to send a
 * click on a row to this object, where OnPointerClick passes the row to SetValue, which updates
 * the caption and then the listeners.
 */
#include "engine/ui/UIDropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/text/Fonts.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace engine {

QUOR_REGISTER(UIDropdown)
{
    type.Field("options", &UIDropdown::_options)
        .Field("value", &UIDropdown::_value)
        .Field("caption", &UIDropdown::_caption)
        .Field("listColor", &UIDropdown::_listColor)
        .Field("chosenColor", &UIDropdown::_chosenColor)
        .Field("textColor", &UIDropdown::_textColor);
    type.Method("Value", &UIDropdown::Value)
        .Method("SetValue", &UIDropdown::SetValue)
        .Method("RefreshShownValue", &UIDropdown::RefreshShownValue)
        .Method("Show", &UIDropdown::Show)
        .Method("Hide", &UIDropdown::Hide)
        .Method("IsExpanded", &UIDropdown::IsExpanded);
}

void UIDropdown::Awake()
{
    // The options and the value are loaded separately and may disagree: a value of 7 with three
    // options becomes 2. The empty case is split off because std::clamp needs a lower bound no
    // greater than the upper one.
    _value = _options.empty() ? -1 : std::clamp(_value, 0, static_cast<int>(_options.size()) - 1);
    RefreshShownValue();
}

void UIDropdown::SetOptions(std::vector<std::string> options)
{
    _options = std::move(options);
    // The cached texts go by row index, so those of the old options are dropped; DrawList resizes
    // the list again.
    _rowTexts.clear();
    _value = _options.empty() ? -1 : std::clamp(_value, 0, static_cast<int>(_options.size()) - 1);
    RefreshShownValue();
}

void UIDropdown::SetValue(int value, bool notify)
{
    if (_options.empty())
        return;
    value = std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    // Compared after clamping, so asking for 9 while the last of three options is chosen changes
    // nothing and notifies nobody.
    if (value == _value)
        return;
    _value = value;
    RefreshShownValue();
    // Comes last, so listeners find the value and caption already updated, and no member is
    // touched after a listener that may destroy this control.
    if (notify)
        _onValueChanged.Invoke(value);
}

void UIDropdown::RefreshShownValue()
{
    // The range test keeps -1, or a loaded value Awake has not clamped yet, from indexing the
    // options.
    if (SceneObject* caption = _caption.Get())
        if (UIText* text = caption->GetComponent<UIText>())
            text->SetText(_value >= 0 && _value < static_cast<int>(_options.size()) ? _options[_value] : "");
}

void UIDropdown::Show()
{
    if (IsInteractable() && !_options.empty())
        _expanded = true;
}

// Screen y grows upwards, so rows are found by subtracting: with the control at y 300 and 40 high,
// row 0 starts at 260 and row 1 at 220.
std::optional<Rect> UIDropdown::RowRect(int row) const
{
    const std::optional<UIPlacement> placement = UIRect::PlacementOf(GetSceneObject());
    if (!placement)
        return std::nullopt;
    const Rect& own = placement->rect;
    return Rect{own.x, own.y - own.height * static_cast<float>(row + 1), own.width, own.height};
}

int UIDropdown::RowAt(Vector2 screen) const
{
    if (!_expanded)
        return -1;
    for (int row = 0; row < static_cast<int>(_options.size()); ++row)
        if (const std::optional<Rect> rect = RowRect(row); rect && rect->Contains(screen))
            return row;
    return -1;
}

void UIDropdown::OnPointerClick(const PointerEventData& pointer)
{
    if (!_expanded) {
        Show();
        return;
    }
    // The row must be read before Hide, since RowAt answers -1 for a closed list. A click on the
    // control itself also gives -1 and just closes the list.
    const int row = RowAt(pointer.position);
    Hide();
    // Checked again because the control may have become non-interactable while its list was open.
    if (row >= 0 && IsInteractable())
        SetValue(row);
}

void UIDropdown::DrawList(Renderer& renderer)
{
    const float alpha = UIGroup::AlphaAt(GetSceneObject());
    const UIText* caption = _caption.Get() ? _caption.Get()->GetComponent<UIText>() : nullptr;
    const std::optional<UIPlacement> placement = UIRect::PlacementOf(GetSceneObject());
    if (!placement)
        return;
    _rowTexts.resize(_options.size());
    for (int row = 0; row < static_cast<int>(_options.size()); ++row) {
        const std::optional<Rect> rect = RowRect(row);
        if (!rect)
            return;
        Color background = row == _value ? _chosenColor : _listColor;
        background.a *= alpha;
        renderer.FillScreenRect(*rect, background);
        TextStyle style;
        style.font = caption ? caption->Font() : std::string();
        // A caption's font size is in canvas pixels and needs the scale. The row height is already
        // in screen pixels, so the scale is divided out first: a 40 pixel row gives 24 pixel text.
        style.size = (caption ? caption->FontSize() : rect->height * 0.6f / placement->scale) * placement->scale;
        style.color = _textColor;
        const TextImage& image =
            _rowTexts[row].Get(World::Current().GetSystem<Fonts>(), _options[row], style, [this] { return "UIDropdown of '" + Name() + "'"; });
        // A row without a text image keeps its background, and the rows after it are still drawn.
        if (!image.texture)
            continue;
        const float margin = std::round(rect->height * 0.2f);
        // Centres the text on whole pixels: a 20 pixel image in a 40 pixel row at y 260 lands at
        // 270.
        const float y = std::round(rect->y + (rect->height - static_cast<float>(image.height)) * 0.5f);
        renderer.DrawScreenImage(*image.texture, {},
                                 {rect->x + margin, y, static_cast<float>(image.width), static_cast<float>(image.height)},
                                 {1.0f, 1.0f, 1.0f, std::clamp(_textColor.a * alpha, 0.0f, 1.0f)});
    }
}

} // namespace engine
