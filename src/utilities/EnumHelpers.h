#pragma once

#include <string_view>
#include <type_traits>

#include "engine/Value.h"
#include "string_table/EnumText.h"

namespace Quor::Framework {

class EnumHelpers {
public:
    EnumHelpers() = delete;

    // Parses the text of an enumeration declared with QUOR_ENUM (ParseEnumText's rules). Blank text,
    // or text that names no value, gives false and the zero value.
    template <class TEnum>
    static bool TryParse(std::string_view value, bool ignoreCase, TEnum& result)
    {
        static_assert(std::is_enum_v<TEnum>, "TryParse needs an enum type");
        int number = 0;
        if (!ParseEnumText(engine::EnumInfoOf<TEnum>().values, value, ignoreCase, number)) {
            result = TEnum{};
            return false;
        }
        result = static_cast<TEnum>(number);
        return true;
    }
};

} // namespace Quor::Framework
