#pragma once

#include <string>
#include <string_view>

#include "engine/Value.h"

namespace engine {

class Object;

// What the inspector reads and writes, apart from how it draws, so the editing can be tested headless.
// Settings are those the class registered (TypeInfo::AllFields), the same ones scene files reach.

// Booleans, whole numbers, numbers and texts are edited live; other kinds are shown only, as ValueText
// writes them.
bool IsLiveEditable(const ValueKind& kind);
// Writes the setting named `name` of the object's class (or of a base), as a scene file would. False,
// with nothing written, when the class has none of that name, it is not live editable, or `value` is
// not of its kind (a whole number is taken for a number).
bool EditSetting(Object& object, std::string_view name, const Value& value);

} // namespace engine
