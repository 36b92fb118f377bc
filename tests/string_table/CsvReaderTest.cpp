/*
 * Feeds the CSV reader text, byte streams and files and checks the records, line numbers,
 * encodings and errors that come back. Three helpers do most of the reading: `ReadAll` drains a
 * reader, while `ReadText` and `ReadBytes` build one over memory or over a stream and pass it on.
 * A record is an optional list, where no list stands for a comment line and an empty list for an
 * empty line. Parameterised tables cover the field grammar and the byte order marks, and single
 * tests cover line ends, damaged bytes, missing sources and disposal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "string_table/CsvReader.h"

namespace stringtabletest {
namespace {

using Quor::Framework::CsvReader;
using Quor::Framework::TextEncoding;
using Fields = std::vector<std::string>;

// Stops at the first `ReadNextRecord` that returns false. Comment lines are kept as empty
// optionals, so an index into the result matches the physical line, counting from 0.
std::vector<std::optional<Fields>> ReadAll(CsvReader& reader)
{
    std::vector<std::optional<Fields>> records;
    while (reader.ReadNextRecord())
        records.push_back(reader.Fields());
    return records;
}

std::vector<std::optional<Fields>> ReadText(const std::string& text, bool trim = false)
{
    CsvReader reader(std::nullopt, text);
    // Must be set before reading, since it shapes the fields as they are read.
    reader.SetTrimColumns(trim);
    return ReadAll(reader);
}

std::vector<std::optional<Fields>> ReadBytes(const std::string& bytes)
{
    // Declared before the reader, which works through a pointer to it, so the stream is destroyed
    // last.
    std::istringstream stream(bytes, std::ios::binary);
    CsvReader reader(&stream);
    return ReadAll(reader);
}

// `fields` tells two empty results apart: `std::nullopt` is a comment line, `Fields{}` an empty
// line.
struct LineCase {
    const char* line;
    std::optional<Fields> fields;
    // With TrimColumns; the same as `fields` when not given.
    std::optional<std::optional<Fields>> trimmed = std::nullopt;
};

// GoogleTest finds this by argument lookup and prints the line quoted and escaped when a case
// fails.
void PrintTo(const LineCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.line)); }

class CsvLine : public testing::TestWithParam<LineCase> {};

TEST_P(CsvLine, SplitsIntoTheFieldsOfTheGrammar)
{
    const LineCase& c = GetParam();
    for (bool trim : {false, true}) {
        // The added terminator makes the empty case a real line, so it too yields one record.
        const auto records = ReadText(std::string(c.line) + "\n", trim);
        ASSERT_EQ(records.size(), 1u) << "one physical line is one record";
        const auto& expected = trim && c.trimmed ? *c.trimmed : c.fields;
        EXPECT_EQ(records[0], expected) << (trim ? "trimmed" : "untrimmed");
    }
}

// The less obvious rules: a trailing comma adds no field, so `a,b,` gives two. A quote closes its
// field only before a comma or the line's end, so `"a" ,b` stays one field, `a" ,b`. A doubled
// quote is a literal one, so the comma in `"a"",b"` is data. An unclosed quote runs to the end of
// the line. `//` marks a comment only at the very start, even if trimming would move it there.
// Trimming also reaches inside quotes and removes no-break and ideographic spaces.
INSTANTIATE_TEST_SUITE_P(
    WorkedLines, CsvLine,
    testing::Values(LineCase{"a,b,c", Fields{"a", "b", "c"}}, LineCase{"a,,c", Fields{"a", "", "c"}},
                    LineCase{"a,b,", Fields{"a", "b"}}, LineCase{",a", Fields{"", "a"}}, LineCase{",,", Fields{"", ""}},
                    LineCase{"\"x, y\",z", Fields{"x, y", "z"}}, LineCase{"\"say \"\"hi\"\"\"", Fields{"say \"hi\""}},
                    LineCase{"\"\"", Fields{""}}, LineCase{"\"a\"b\",c", Fields{"a\"b", "c"}},
                    LineCase{"\"a\" ,b", Fields{"a\" ,b"}},
                    LineCase{"a, \"b\"", Fields{"a", " \"b\""}, Fields{"a", "\"b\""}},
                    LineCase{"\"open,x", Fields{"open,x"}}, LineCase{"", Fields{}}, LineCase{"//note,x", std::nullopt},
                    LineCase{"\" a \", b", Fields{" a ", " b"}, Fields{"a", "b"}},
                    LineCase{" //x", Fields{" //x"}, Fields{"//x"}},
                    LineCase{"\"a\",", Fields{"a"}}, LineCase{"\"a\"\",b\"", Fields{"a\",b"}},
                    LineCase{"\t\xC2\xA0x\xE3\x80\x80", Fields{"\t\xC2\xA0x\xE3\x80\x80"}, Fields{"x"}}));

TEST(CsvReader, EndsLinesAtLfCrAndCrLfAndReadsALastLineWithoutTerminator)
{
    const auto records = ReadText("a\nb\rc\r\nd");
    // CR LF must count as one terminator; taken as two, it would add an empty record and give
    // five.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3], Fields{"d"});
    EXPECT_EQ(ReadText("a\r\n").size(), 1u) << "a final terminator makes no empty line";
    EXPECT_EQ(ReadText("a\n\nb").at(1), Fields{}) << "an empty line is a record of no fields";
}

TEST(CsvReader, SplitsCrLfAcrossTheChunksItReads)
{
    // Lines long enough that a CR LF pair falls on the boundary of the reader's 64 KiB chunks.
    std::string text;
    std::vector<std::string> lines;
    for (int i = 0; text.size() < 300'000; ++i) {
        // Lengths cycle through 1000 to 1006 and letters through the alphabet, so a lost, merged
        // or swapped line shows up as a mismatch.
        lines.push_back(std::string(static_cast<std::size_t>(1000 + i % 7), static_cast<char>('a' + i % 26)));
        text += lines.back() + "\r\n";
    }
    // Each shift moves all later bytes by one. The prefix forms record 0, an empty line when
    // `shift` is 0, which explains the extra record and the `i + 1` below.
    for (std::size_t shift = 0; shift < 3; ++shift) {
        const auto records = ReadBytes(std::string(shift, 'x') + "\n" + text);
        ASSERT_EQ(records.size(), lines.size() + 1) << shift;
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(records[i + 1], Fields{lines[i]}) << "line " << i + 2;
    }
}

TEST(CsvReader, FieldsAreNoneAroundTheDataAndForCommentsAndEachRecordGetsItsOwnList)
{
    CsvReader reader(std::nullopt, std::string("//header comment\nx,y\n\n"));
    EXPECT_FALSE(reader.FieldCount().has_value()) << "before the first read";
    EXPECT_TRUE(reader.ReadNextRecord()) << "a comment is still a record read";
    EXPECT_FALSE(reader.Fields().has_value());
    ASSERT_TRUE(reader.ReadNextRecord());
    // A copy made before the next read, compared later to show that the reader does not reuse it.
    const auto taken = reader.Fields();
    EXPECT_EQ(reader.FieldCount(), 2);
    ASSERT_TRUE(reader.ReadNextRecord());
    EXPECT_EQ(reader.FieldCount(), 0);
    EXPECT_EQ(reader.LineNumber(), 3);
    EXPECT_EQ(taken, (Fields{"x", "y"})) << "a list taken earlier is not changed by later reads";
    EXPECT_FALSE(reader.ReadNextRecord());
    EXPECT_FALSE(reader.FieldCount().has_value()) << "after the end";
}

// `name` becomes part of the test's name, so it must hold letters and digits only. `bytes` is a
// `std::string` because the wider encodings contain zero bytes.
struct BomCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
};

// Writes each 16-bit unit in the chosen order and adds no mark: U+00E9 becomes E9 00 when little
// and 00 E9 when big.
std::string Utf16(std::u16string_view text, bool little)
{
    std::string bytes;
    for (char16_t unit : text) {
        const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
        bytes += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return bytes;
}

// Picks the byte by shift, lowest first when little: U+1F3B5 becomes B5 F3 01 00, and 00 01 F3 B5
// when big.
std::string Utf32(std::u32string_view text, bool little)
{
    std::string bytes;
    for (char32_t unit : text)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((unit >> (8 * (little ? i : 3 - i))) & 0xFF));
    return bytes;
}

class ByteOrderMark : public testing::TestWithParam<BomCase> {};

TEST_P(ByteOrderMark, SelectsItsEncodingAndIsNoPartOfTheFirstField)
{
    std::istringstream stream(GetParam().bytes, std::ios::binary);
    // UTF-8 is named in every case, so the four other encodings can come from the mark alone. The
    // fields are UTF-8 whatever the source was.
    CsvReader reader(&stream, TextEncoding::UTF8);
    const auto records = ReadAll(reader);
    EXPECT_EQ(reader.Encoding(), GetParam().encoding);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (Fields{"Key", "caf\xC3\xA9"}));
    EXPECT_EQ(records[1], (Fields{"\xF0\x9F\x8E\xB5", "\xE6\x97\xA5"})) << "characters beyond the BMP and CJK";
    EXPECT_FALSE(reader.FirstTextProblem());
}

const std::u16string text16 = u"Key,caf\u00e9\r\n\U0001F3B5,\u65e5\r\n";
const std::u32string text32 = U"Key,caf\u00e9\n\U0001F3B5,\u65e5";
// The UTF-32 little-endian mark begins with the UTF-16 one, FF FE, so the longer must be
// recognised first. The explicit length 4 keeps the zero bytes, which would otherwise end the
// literal.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ByteOrderMark,
    testing::Values(BomCase{"UTF8", "\xEF\xBB\xBFKey,caf\xC3\xA9\n\xF0\x9F\x8E\xB5,\xE6\x97\xA5\n", TextEncoding::UTF8},
                    BomCase{"UTF16LE", "\xFF\xFE" + Utf16(text16, true), TextEncoding::UTF16LE},
                    BomCase{"UTF16BE", "\xFE\xFF" + Utf16(text16, false), TextEncoding::UTF16BE},
                    BomCase{"UTF32LE", std::string("\xFF\xFE\0\0", 4) + Utf32(text32, true), TextEncoding::UTF32LE},
                    BomCase{"UTF32BE", std::string("\0\0\xFE\xFF", 4) + Utf32(text32, false), TextEncoding::UTF32BE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, AnEncodingNamedReadsDataWithoutAMarkAndAMarkOverridesIt)
{
    std::istringstream unmarked(Utf16(u"caf\u00e9,x", false), std::ios::binary);
    CsvReader reader(&unmarked, TextEncoding::UTF16BE);
    ASSERT_TRUE(reader.ReadNextRecord());
    EXPECT_EQ(reader.Fields(), (Fields{"caf\xC3\xA9", "x"}));

    // The literal is split because `a` is a hex digit and would be read as part of the escape
    // before it.
    std::istringstream marked("\xEF\xBB\xBF" "a,b", std::ios::binary);
    CsvReader overridden(&marked, TextEncoding::UTF32LE);
    ASSERT_TRUE(overridden.ReadNextRecord());
    EXPECT_EQ(overridden.Encoding(), TextEncoding::UTF8);
    EXPECT_EQ(overridden.Fields(), (Fields{"a", "b"}));
}

TEST(CsvReader, NamesTheLineOfBytesThatAreNotTextAndReadsThemAsReplacementCharacters)
{
    // `line` counts from 1, `what` is a part of the expected message, and `lastFields` is the
    // final record after replacement.
    struct Case {
        std::string bytes;
        long line;
        std::string what;
        Fields lastFields;
    };
    // Bad input is replaced by U+FFFD (EF BF BD) and reading goes on. A lone C3 opens a two-byte
    // character that never ends. A NUL is reported but kept in the field. The odd `c` is half a
    // UTF-16 unit. The last case puts the high surrogate D800 before `A`: the surrogate is
    // replaced and the `A` survives.
    const std::vector<Case> cases = {
        {"ok\nb\xFFz\n", 2, "not UTF-8", {"b\xEF\xBF\xBDz"}},
        {"ok\nok\n\xC3", 3, "cut off", {"\xEF\xBF\xBD"}},
        {std::string("a\n\0b", 4), 2, "NUL", {std::string("\0b", 2)}},
        {"\xFF\xFE" + Utf16(u"a\nb", true) + "c", 2, "cut off", {"b\xEF\xBF\xBD"}},
        {"\xFF\xFE" + Utf16(u"a\n", true) + std::string("\x00\xD8\x41\x00", 4), 2, "surrogate",
         {"\xEF\xBF\xBD" "A"}},
    };
    for (const Case& c : cases) {
        std::istringstream stream(c.bytes, std::ios::binary);
        CsvReader reader(&stream);
        const auto records = ReadAll(reader);
        ASSERT_TRUE(reader.FirstTextProblem()) << testing::PrintToString(c.bytes);
        EXPECT_EQ(reader.FirstTextProblem()->line, c.line) << testing::PrintToString(c.bytes);
        EXPECT_NE(reader.FirstTextProblem()->what.find(c.what), std::string::npos) << reader.FirstTextProblem()->what;
        EXPECT_EQ(records.back(), c.lastFields) << testing::PrintToString(c.bytes);
    }
}

TEST(CsvReader, ReadsTextFromMemoryAsUtf8WhateverEncodingIsNamed)
{
    // The named encoding is ignored for text already in memory, but a leading mark is still
    // dropped.
    CsvReader reader(TextEncoding::UTF16LE, std::string("\xEF\xBB\xBF" "caf\xC3\xA9,b"));
    ASSERT_TRUE(reader.ReadNextRecord());
    EXPECT_EQ(reader.Fields(), (Fields{"caf\xC3\xA9", "b"}));
}

TEST(CsvReader, RejectsMissingSourcesWithTheirMessages)
{
    const std::string missing = (std::filesystem::temp_directory_path() / "quor-no-such-table.csv").string();
    try {
        CsvReader reader(missing);
        // `FAIL` returns from the test instead of throwing, so the handler below does not swallow
        // it.
        FAIL() << "a missing file must be rejected";
    } catch (const CsvReader::FileNotFoundError& error) {
        EXPECT_EQ(std::string(error.what()), "The file '" + missing + "' does not exist.");
    }
    try {
        CsvReader reader(static_cast<std::istream*>(nullptr));
        FAIL();
    } catch (const CsvReader::ArgumentMissingError& error) {
        EXPECT_STREQ(error.what(), "The supplied stream is null.");
    }
    try {
        // An empty optional means no text at all, which is rejected, unlike an empty string.
        CsvReader reader(std::nullopt, std::optional<std::string>());
        FAIL();
    } catch (const CsvReader::ArgumentMissingError& error) {
        EXPECT_STREQ(error.what(), "The supplied csvContent is null.");
    }
}

TEST(CsvReader, ReadsAFileAndDisposeClosesACallersStream)
{
    const auto path = std::filesystem::temp_directory_path() / "quor-csv-reader-test.csv";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // reader opens it. The inner block then ends the reader before the file is removed.
    std::ofstream(path, std::ios::binary) << "//c\nk,v";
    {
        CsvReader reader(path.string());
        EXPECT_EQ(reader.SourceType(), CsvReader::Type::File);
        const auto records = ReadAll(reader);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[1], (Fields{"k", "v"}));
    }
    std::filesystem::remove(path);

    std::istringstream stream("a\nb\n");
    // Moves the stream to `b`; reading `a` first shows that the reader goes back to the start.
    stream.seekg(2);
    CsvReader reader(&stream);
    ASSERT_TRUE(reader.ReadNextRecord());
    EXPECT_EQ(reader.Fields(), Fields{"a"}) << "read from the stream's start";
    reader.Dispose();
    char byte = 0;
    EXPECT_FALSE(stream.read(&byte, 1)) << "the caller's stream is closed";
    // A second call must do no harm, and reading afterwards reports the end of data instead of
    // failing.
    reader.Dispose();
    EXPECT_FALSE(reader.ReadNextRecord()) << "a disposed reader has no more data";
}

} // namespace
} // namespace stringtabletest
