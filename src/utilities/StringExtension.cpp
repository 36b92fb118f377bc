/*
 * Tests text for blankness and cuts out prefixes; both namespaces share one blank test over a
 * fixed ASCII set, so the answer does not depend on the locale.
 */
#include "utilities/StringExtension.h"

namespace Quor::Framework {

namespace {
constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

bool IsBlank(std::string_view value) { return value.find_first_not_of(WhiteSpace) == std::string_view::npos; }
} // namespace

bool StringExtension::IsNullOrWhiteSpace(const std::string* value) { return !value || IsBlank(*value); }

bool StringExtension::IsNullOrWhiteSpace(std::string_view value) { return IsBlank(value); }

std::string StringExtension::GetUntilOrEmpty(std::string_view text, std::string_view stopAt)
{
    if (IsNullOrWhiteSpace(text))
        return {};
    const std::size_t at = text.find(stopAt);
    // An empty `stopAt` is found at 0, so it too gives empty text. "a-b" cut at "-" gives "a".
    if (at == std::string_view::npos || at == 0)
        return {};
    return std::string(text.substr(0, at));
}

bool StringHelpers::IsNullOrWhiteSpace(const std::string* value) { return !value || IsNullOrWhiteSpace(*value); }

bool StringHelpers::IsNullOrWhiteSpace(std::string_view value) { return value.empty() || IsBlank(value); }

} // namespace Quor::Framework
