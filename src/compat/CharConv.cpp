/*
 * Writes and reads floating-point numbers through the C library's own formatting and parsing.
 * Writing tries longer and longer texts until one reads back as the same value, then compares the
 * two notations for length. Reading tests the first characters, hands a terminated copy of the
 * range to strtof or strtod, and maps the stopping point back to the caller's range.
 */
#include "compat/CharConv.h"

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace compat {
namespace {

// A float arrives widened to double, so it is compared as a float again: 0.1f then settles for one
// digit instead of spelling out its double.
bool ReadsBack(const char* text, double value, bool isFloat)
{
    return isFloat ? std::strtof(text, nullptr) == static_cast<float>(value) : std::strtod(text, nullptr) == value;
}

// Writes no terminating zero; a text that does not fit leaves the buffer untouched.
std::to_chars_result Copy(char* first, char* last, const char* text)
{
    const std::size_t length = std::strlen(text);
    if (static_cast<std::size_t>(last - first) < length)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value, T (*read)(const char*, char**))
{
    const std::size_t sign = first != last && *first == '-' ? 1 : 0;
    // strtod would skip spaces and accept a '+', so both are refused here. Letters pass for the
    // sake of "inf" and "nan"; other words fail at the end check below.
    const bool startsWell = first + sign != last && (std::isdigit(static_cast<unsigned char>(first[sign])) ||
                                                     first[sign] == '.' || std::isalpha(static_cast<unsigned char>(first[sign])));
    if (!startsWell)
        return {first, std::errc::invalid_argument};
    // strtod also reads hexadecimal, which from_chars does not: a "0x" prefix stops after its "0".
    std::string text(first, last);
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    // The C functions set errno on failure but do not clear it, so an old ERANGE would be mistaken
    // for this number's.
    errno = 0;
    char* end = nullptr;
    const T number = read(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // ERANGE can also accompany a tiny but nonzero result, which is kept. Overflow and underflow
    // to zero leave the caller's value unchanged.
    if (errno == ERANGE && (std::isinf(number) || number == 0))
        return {stop, std::errc::result_out_of_range};
    value = number;
    return {stop, std::errc()};
}

} // namespace

std::to_chars_result ShortestChars(char* first, char* last, double value, bool isFloat)
{
    if (!std::isfinite(value))
        return Copy(first, last, std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf"));
    char scientific[40];
    int digits = 1;
    // 17 significant digits identify every double, so the search ends there at the latest.
    for (;; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
        if (digits == 17 || ReadsBack(scientific, value, isFloat))
            break;
    }
    const char* exponentText = std::strchr(scientific, 'e');
    const int exponent = std::atoi(exponentText + 1);
    char fixed[400];
    // The decimals keep the digits found: 1500 gives "1.5e+03", so max(0, 2 - 1 - 3) = 0 decimals
    // and the shorter "1500" wins; 0.00001 needs 5 decimals, and "1e-05" wins.
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), value);
    return Copy(first, last, std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific);
}

std::from_chars_result ParseChars(const char* first, const char* last, float& value)
{
    return Parse<float>(first, last, value, std::strtof);
}

std::from_chars_result ParseChars(const char* first, const char* last, double& value)
{
    return Parse<double>(first, last, value, std::strtod);
}

} // namespace compat
#endif
