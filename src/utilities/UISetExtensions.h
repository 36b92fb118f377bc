#pragma once

namespace engine {
class UIToggle;
class UISlider;
class UIScrollbar;
class UIDropdown;
} // namespace engine

// Set a widget's value with the choice of whether its value-changed listeners hear of it; the
// widgets' own setters notify by default. Values are kept in range as the widgets keep them: a
// slider's to its minimum and maximum, a scroll bar's to 0 to 1, a drop-down's index to its options.
namespace Quor::Framework::UISetExtensions {

void Set(engine::UIToggle& toggle, bool value, bool sendCallback);
void Set(engine::UISlider& slider, float value, bool sendCallback);
void Set(engine::UIScrollbar& scrollbar, float value, bool sendCallback);
// Chooses the option at `value` and shows it in the caption; no listener hears of it.
void Set(engine::UIDropdown& dropdown, int value);

} // namespace Quor::Framework::UISetExtensions
