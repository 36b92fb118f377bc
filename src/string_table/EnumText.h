#pragma once

#include <string_view>

namespace Quor::Framework {

namespace enum_text {
// `text` without the ASCII blanks (space, \t \n \v \f \r) at either end.
std::string_view TrimBlanks(std::string_view text);
bool SameName(std::string_view a, std::string_view b, bool ignoreCase);
// A decimal integer with an optional sign, and nothing else.
bool ParseNumber(std::string_view text, int& number);
} // namespace enum_text

// The number that `text` names among `names`, entries of a name and a value: a name (in any ASCII case
// with `ignoreCase`), names joined by commas (their numbers or'd), or decimal integers; ASCII blanks
// around each part are ignored. False when any part is neither, blank text included. How a scene
// file, a state machine and the string table's character column all read an enumeration's text.
template <class Names>
bool ParseEnumText(const Names& names, std::string_view text, bool ignoreCase, int& number)
{
    int combined = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view part = enum_text::TrimBlanks(text.substr(0, comma));
        if (part.empty())
            return false;
        int value = 0;
        bool named = enum_text::ParseNumber(part, value);
        for (const auto& [name, entry] : names) {
            if (named)
                break;
            if (enum_text::SameName(name, part, ignoreCase)) {
                value = static_cast<int>(entry);
                named = true;
            }
        }
        if (!named)
            return false;
        combined |= value;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    number = combined;
    return true;
}

} // namespace Quor::Framework
