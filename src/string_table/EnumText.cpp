#include "string_table/EnumText.h"

#include <cctype>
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

bool SameName(std::string_view a, std::string_view b, bool ignoreCase)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (ignoreCase ? std::tolower(x) != std::tolower(y) : x != y)
            return false;
    }
    return true;
}

bool ParseNumber(std::string_view text, int& number)
{
    const char* end = text.data() + text.size();
    const char* start = text.data() + (text.starts_with('+') ? 1 : 0);
    const auto parsed = std::from_chars(start, end, number);
    return parsed.ec == std::errc() && parsed.ptr == end;
}

} // namespace Quor::Framework::enum_text
