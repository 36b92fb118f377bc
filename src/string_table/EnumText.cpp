/*
 * Locale-free helpers that ParseEnumText applies to each comma-separated part: trim it, try it as
 * a number, then compare it with the names.
 */
#include "string_table/EnumText.h"

#include <charconv>

namespace Quor::Framework::enum_text {

std::string_view TrimBlanks(std::string_view text)
{
    constexpr std::string_view blank = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(blank);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

namespace {
// Names are ASCII: letters of other scripts match only as written, whatever the process's locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

bool SameName(std::string_view a, std::string_view b, bool ignoreCase)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ignoreCase ? Lower(a[i]) != Lower(b[i]) : a[i] != b[i])
            return false;
    return true;
}

bool ParseNumber(std::string_view text, int& number)
{
    const char* end = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus, so a leading '+' is stepped over first.
    const char* start = text.data() + (text.starts_with('+') ? 1 : 0);
    const auto parsed = std::from_chars(start, end, number);
    // An overflowing number fails on ec; "12a" stops at the 'a' and fails on ptr, though number
    // already holds 12.
    return parsed.ec == std::errc() && parsed.ptr == end;
}

} // namespace Quor::Framework::enum_text
