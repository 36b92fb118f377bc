#pragma once

#include <string_view>
#include <type_traits>

#include "engine/Value.h"

namespace Quor::Framework {

namespace detail {
// The number `value` names in `info`: a name, names joined by commas (their numbers or'd), or decimal
// integers; white space around each part is ignored. False when any part is neither.
bool ParseEnumText(const engine::EnumInfo& info, std::string_view value, bool ignoreCase, int& number);
} // namespace detail

class EnumHelpers {
public:
    EnumHelpers() = delete;

    // Parses the text of an enumeration declared with QUOR_ENUM. Blank text, or text that names no
    // value, gives false and the zero value.
    template <class TEnum>
    static bool TryParse(std::string_view value, bool ignoreCase, TEnum& result)
    {
        static_assert(std::is_enum_v<TEnum>, "TryParse needs an enum type");
        int number = 0;
        if (!detail::ParseEnumText(engine::EnumInfoOf<TEnum>(), value, ignoreCase, number)) {
            result = TEnum{};
            return false;
        }
        result = static_cast<TEnum>(number);
        return true;
    }
};

} // namespace Quor::Framework
