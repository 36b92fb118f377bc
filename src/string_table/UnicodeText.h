#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Small UTF-8 helpers for the text the localization reads and shows.
namespace Quor::Framework {

void AppendUtf8(std::string& text, char32_t codePoint);

// The length of the UTF-8 sequence that `lead` starts, and the range its second byte must be in
// (which rules out overlong forms, surrogates and code points above U+10FFFF); 0 for a byte that
// starts none.
int Utf8SequenceLength(unsigned char lead, unsigned char& secondMin, unsigned char& secondMax);

// Whether `bytes` are UTF-8 text throughout, without a NUL character: text that needs no decoding.
// Runs of ASCII are checked eight bytes at a time.
bool IsCleanUtf8(std::string_view bytes);

// Unicode white space: the ASCII blanks and controls \t \n \v \f \r, U+0085, U+00A0, U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
bool IsWhiteSpace(char32_t codePoint);

// `text` without white space at either end; `text` must be UTF-8.
std::string_view TrimWhiteSpace(std::string_view text);

// How many UTF-16 code units the UTF-8 text takes: the length a subtitle is timed by.
std::size_t Utf16Length(std::string_view text);

} // namespace Quor::Framework
