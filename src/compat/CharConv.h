#pragma once

// std::to_chars and std::from_chars for float and double, which an older standard library lacks (the
// browser build's libc++ 13 has them for integers only). Where the library has them (the native
// builds), this header only includes <charconv>; the stand-in is keyed to the library's own feature
// macro, so it disappears by itself once the library catches up.

#include <charconv>
#include <version>

#if !defined(__cpp_lib_to_chars)
namespace compat {
// The shortest text that reads back as the same value, in fixed or scientific notation, whichever is
// shorter (fixed on a tie), as std::to_chars writes it.
std::to_chars_result ShortestChars(char* first, char* last, double value, bool isFloat);
// Reads a decimal number as std::from_chars does: no leading space or '+', no hexadecimal.
std::from_chars_result ParseChars(const char* first, const char* last, float& value);
std::from_chars_result ParseChars(const char* first, const char* last, double& value);
} // namespace compat

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value)
{
    return compat::ShortestChars(first, last, value, true);
}
inline to_chars_result to_chars(char* first, char* last, double value)
{
    return compat::ShortestChars(first, last, value, false);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value)
{
    return compat::ParseChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value)
{
    return compat::ParseChars(first, last, value);
}
} // namespace std
#endif
