/*
 * Turns enum text into a number: the text is split at commas, each part is trimmed and read as a
 * number or else looked up by name, and the parts are OR-ed together. One bad part fails the whole
 * text, and the caller's number is written only on success.
 */
#include "utilities/EnumHelpers.h"

#include <charconv>
#include <cctype>

#include "utilities/StringExtension.h"

namespace Quor::Framework::detail {

namespace {
std::string_view Trim(std::string_view text)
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

bool ParsePart(const engine::EnumInfo& info, std::string_view part, bool ignoreCase, int& number)
{
    if (part.empty())
        return false;
    const char* end = part.data() + part.size();
    // from_chars takes a minus sign but no plus, so one leading plus is stepped over: "+5" reads
    // as 5.
    const char* start = part.data() + (part.front() == '+' ? 1 : 0);
    const auto parsed = std::from_chars(start, end, number);
    // The number must fill the whole part; "3x" stops before the x and goes on to the name lookup.
    if (parsed.ec == std::errc() && parsed.ptr == end)
        return true;
    for (const auto& [name, value] : info.values)
        if (SameName(name, part, ignoreCase)) {
            number = value;
            return true;
        }
    return false;
}
} // namespace

bool ParseEnumText(const engine::EnumInfo& info, std::string_view value, bool ignoreCase, int& number)
{
    if (StringHelpers::IsNullOrWhiteSpace(value))
        return false;
    int combined = 0;
    while (true) {
        // For the last part comma is npos and substr takes the rest. "1, 2" gives 1 | 2 = 3, while
        // "1," leaves an empty part and fails.
        const std::size_t comma = value.find(',');
        int part = 0;
        if (!ParsePart(info, Trim(value.substr(0, comma)), ignoreCase, part))
            return false;
        combined |= part;
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
    number = combined;
    return true;
}

} // namespace Quor::Framework::detail
