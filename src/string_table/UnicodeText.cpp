/*
 * Checks, decodes, encodes, trims and measures UTF-8 text, keeping no state between calls. The
 * table reader relies on the strict check, which walks the bytes with the table of lead bytes and
 * second-byte ranges, to choose between parsing bytes as they stand and decoding them first.
 * Trimming uses a looser decoder that checks only bounds and continuation bits, and steps whole
 * code points from both ends.
 */
#include "string_table/UnicodeText.h"

#include <cstdint>
#include <cstring>

namespace Quor::Framework {

namespace {

// The code point that starts at `at` and its length in bytes; a byte that starts no valid sequence
// reads as itself, one byte long, which is never white space.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t need = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Tested before the loop, so that text[at + i] stays inside the view when the text ends
    // mid-sequence.
    if (at + need > text.size())
        need = 1;
    for (std::size_t i = 1; i < need; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            need = 1;
    length = need;
    if (need == 1)
        return lead;
    // The mask keeps the lead's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. E3 80 80 gives 3,
    // then 0xC0, then 0x3000.
    char32_t codePoint = lead & (0x7F >> need);
    for (std::size_t i = 1; i < need; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return codePoint;
}

// The start of the code point that ends just before `end`.
std::size_t StartBefore(std::string_view text, std::size_t end)
{
    std::size_t at = end - 1;
    // Steps back over at most three continuation bytes, the most a sequence has. `end` must be
    // above 0.
    while (at > 0 && end - at < 4 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

} // namespace

int Utf8SequenceLength(unsigned char lead, unsigned char& secondMin, unsigned char& secondMax)
{
    secondMin = 0x80;
    secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    // Second bytes outside the narrowed ranges would give a wrong value: E0 80 80 is an overlong
    // zero, and ED A0 80 is the surrogate U+D800.
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0)
            secondMin = 0xA0;
        if (lead == 0xED)
            secondMax = 0x9F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0)
            secondMin = 0x90;
        if (lead == 0xF4)
            secondMax = 0x8F;
        return 4;
    }
    return 0;
}

bool IsCleanUtf8(std::string_view bytes)
{
    constexpr std::uint64_t highBits = 0x8080808080808080ull;
    constexpr std::uint64_t lowBits = 0x0101010101010101ull;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            std::uint64_t word = 0;
            // Copied rather than read through a cast pointer, since data + i need not be aligned
            // for a 64-bit load.
            std::memcpy(&word, data + i, sizeof word);
            // No byte at or above 0x80 and none that is zero.
            if ((word & highBits) == 0 && ((word - lowBits) & ~word & highBits) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char lead = data[i];
        if (lead == 0)
            return false;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        unsigned char secondMin = 0;
        unsigned char secondMax = 0;
        const auto length = static_cast<std::size_t>(Utf8SequenceLength(lead, secondMin, secondMax));
        // The bounds test must come before data[i + 1] is read; a length of 0 has already left by
        // then.
        if (length == 0 || i + length > size || data[i + 1] < secondMin || data[i + 1] > secondMax)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((data[i + k] & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// The size of the value alone picks the length, so `codePoint` must be a valid one. U+FFFD takes
// the third branch and becomes EF BF BD.
void AppendUtf8(std::string& text, char32_t codePoint)
{
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool IsWhiteSpace(char32_t c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view TrimWhiteSpace(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t length = 1;
        if (!IsWhiteSpace(DecodeAt(text, begin, length)))
            break;
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t start = StartBefore(text, end);
        std::size_t length = 1;
        const char32_t codePoint = DecodeAt(text, start, length);
        // A decoded length that does not reach `end` means the last bytes form no single sequence,
        // so trimming stops there.
        if (start + length != end || !IsWhiteSpace(codePoint))
            break;
        end = start;
    }
    // A view into the caller's bytes, empty when all was white space.
    return text.substr(begin, end - begin);
}

std::size_t Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes add nothing; a four-byte sequence takes a surrogate pair. One ASCII
        // letter, one three-byte and one four-byte character make 1 + 1 + 2 = 4 units.
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace Quor::Framework
