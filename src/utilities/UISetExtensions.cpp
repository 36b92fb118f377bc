/*
 * Forwards each value to the widget's own setter together with the caller's choice about notifying
 * listeners; the drop-down overload offers no such choice and passes false, so choosing an option
 * through it stays silent.
 */
#include "utilities/UISetExtensions.h"

#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIScrollbar.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"

namespace Quor::Framework::UISetExtensions {

void Set(engine::UIToggle& toggle, bool value, bool sendCallback) { toggle.SetIsOn(value, sendCallback); }

void Set(engine::UISlider& slider, float value, bool sendCallback) { slider.SetValue(value, sendCallback); }

void Set(engine::UIScrollbar& scrollbar, float value, bool sendCallback) { scrollbar.SetValue(value, sendCallback); }

void Set(engine::UIDropdown& dropdown, int value) { dropdown.SetValue(value, false); }

} // namespace Quor::Framework::UISetExtensions
