#pragma once

#include <string>
#include <string_view>

namespace Quor::Framework {

namespace StringExtension {

// A null string counts as absent. White space is the ASCII set: space, tab, line feed, vertical tab,
// form feed and carriage return.
bool IsNullOrWhiteSpace(const std::string* value);
bool IsNullOrWhiteSpace(std::string_view value);
// The text before the first `stopAt`, when that occurs after the first character; otherwise empty.
std::string GetUntilOrEmpty(std::string_view text, std::string_view stopAt);

} // namespace StringExtension

namespace StringHelpers {

// The empty string is answered before any trimming; same results as the extension.
bool IsNullOrWhiteSpace(const std::string* value);
bool IsNullOrWhiteSpace(std::string_view value);

} // namespace StringHelpers

} // namespace Quor::Framework
