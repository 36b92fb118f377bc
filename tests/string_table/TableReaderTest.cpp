/*
 * Pins down how string-table text becomes typed data, from single fields up to whole tables. The
 * first two tests feed isolated delay and speaker fields to the parsers, which report bad input as
 * an empty optional or as None. The later two pass complete tables to Read, which fills a Table
 * for lookups and a Report for a fatal error, and sends line-level warnings to an optional
 * callback. Faulty lines cost only themselves, while a missing or too short header makes the whole
 * read fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "string_table/TableReader.h"

namespace stringtabletest {
namespace {

using Quor::Framework::Speaker;
using Quor::Framework::TableReader;

// Languages are numbered from the fourth column on, so with this header index 0 is English and 1
// is French in the lookups below.
const std::string header = "Key,Character,Delay,English,French\n";

TEST(TableReader, DelaysReadAsInvariantDecimalNumbers)
{
    struct Case {
        const char* field;
        std::optional<float> delay;
    };
    // A comma after a digit is skipped as a group separator, so "1,000" gives 1000, but ",5" is
    // refused. "1e40" is a well-formed number beyond the range of float and gives no value, as do
    // the words NaN and Infinity.
    for (const Case& c : {Case{"1.5", 1.5f}, Case{" -2 ", -2.0f}, Case{"+.5", 0.5f}, Case{"3.", 3.0f},
                          Case{"1e1", 10.0f}, Case{"2.5E-1", 0.25f}, Case{"1,000", 1000.0f}, Case{"0", 0.0f},
                          Case{"abc", std::nullopt}, Case{"1.5s", std::nullopt}, Case{".", std::nullopt},
                          Case{"1e", std::nullopt}, Case{",5", std::nullopt}, Case{"1.2.3", std::nullopt},
                          Case{"NaN", std::nullopt}, Case{"Infinity", std::nullopt}, Case{"1e40", std::nullopt},
                          Case{"0x10", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(TableReader::ParseDelay(c.field), c.delay) << c.field;
}

// The texts a character column may hold, and the speaker each names; tests/core checks that the
// enumeration's registration reads each of them the same.
TEST(TableReader, SpeakerNamesMatchOneValueInAnyCaseWithAsciiBlanksAround)
{
    struct Case {
        const char* name;
        Speaker speaker;
    };
    // Numbers select a speaker by value, with an optional sign and blanks around them: "+4" gives
    // French, just as the name does. A number without a speaker, or one too large for an int,
    // falls back to None. The bytes C2 A0 are a UTF-8 no-break space, which is not trimmed, so
    // that name does not match.
    for (const Case& c : {Case{"Narrator", Speaker::Narrator}, Case{"VUZEDAD", Speaker::VuzedAd},
                          Case{" glitch ", Speaker::Glitch}, Case{"\tFrench\r\n", Speaker::French},
                          Case{"10", Speaker::Character}, Case{"+4", Speaker::French}, Case{" 11 ", Speaker::Zeravaze},
                          Case{"8", Speaker::None}, Case{"-1", Speaker::None}, Case{"99999999999", Speaker::None},
                          Case{"Narrator, Indian", Speaker::None}, Case{"1,2", Speaker::None},
                          Case{"Gardener", Speaker::None}, Case{"Narr ator", Speaker::None},
                          Case{"\xC2\xA0Narrator", Speaker::None}, Case{"4x", Speaker::None}, Case{"+", Speaker::None},
                          Case{"", Speaker::None}, Case{" \t ", Speaker::None}})
        EXPECT_EQ(TableReader::ParseSpeaker(c.name), c.speaker) << c.name;
}

TEST(TableReader, ATableReadAloneAnswersTheGamesLookupsAndHandsItsWarningsToTheCaller)
{
    const std::string table = header +
                              "intro_01,Narrator,1.5,Hello,Bonjour\n"
                              "intro_01,Glitch,2,Again,Encore\n"
                              "bad_pause,Narrator,soon,Lost,Perdu\n"
                              "open,,,\"Hi,Salut\n"
                              "menu,,,Play\n";
    std::vector<std::string> warnings;
    TableReader::Table read;
    TableReader::Report report;
    ASSERT_TRUE(TableReader::Read(table, "strings.csv", read, nullptr,
                                  [&](const std::string& line) { warnings.push_back(line); }, report))
        << report.error;
    EXPECT_EQ(read.langNames, (std::vector<std::string>{"English", "French"}));
    EXPECT_EQ(read.FindText("intro_01", 1), "Bonjour");
    EXPECT_FALSE(read.FindText("intro_01", 2));
    // The menu line ends after its English text, so index 1 exists in the table but has no text
    // for this key. Its empty character and delay also leave it without language data, checked
    // below.
    EXPECT_FALSE(read.FindText("menu", 1));
    EXPECT_EQ(read.FindText("open", 0), "Hi,Salut");
    ASSERT_NE(read.FindLangData("intro_01"), nullptr);
    EXPECT_EQ(read.FindLangData("intro_01")->speaker, Speaker::Narrator);
    EXPECT_EQ(read.FindLangData("intro_01")->delayAtEnd, 1.5f);
    EXPECT_EQ(read.FindLangData("menu"), nullptr);
    EXPECT_FALSE(read.Exists("bad_pause"));
    // Comparing the whole list fixes the order of the warnings and shows that the short menu line
    // raises none.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "strings.csv:3: intro_01 is already in the table; this later line is ignored",
                            "strings.csv:4: bad_pause: the pause 'soon' is not a number; the line is left out "
                            "(write seconds such as 1.5)",
                            "strings.csv:5: a quoted text has no closing quote, so it runs to the end of the line; a "
                            "line break inside a text is written \\n",
                        }));

    // Without a sink the same read tells no one and keeps the same table.
    TableReader::Table quiet;
    ASSERT_TRUE(TableReader::Read(table, "strings.csv", quiet, nullptr, nullptr, report));
    EXPECT_EQ(quiet.FindText("open", 0), "Hi,Salut");
}

TEST(TableReader, BytesWithoutAUsableHeaderAreNoTableAndSaySo)
{
    struct Case {
        std::string bytes;
        std::string error;
    };
    // Comments and blank lines do not count as a header, so that error carries no line number. A
    // header that is found but too short is reported with its line and its column count, here 3.
    for (const Case& c : {Case{"", "t.csv: no header line: the first line names the columns Key, Character and Delay, "
                                   "then one column per language"},
                          Case{"//only a comment\n\n", "t.csv: no header line: the first line names the columns Key, "
                                                       "Character and Delay, then one column per language"},
                          Case{"Key,Character,Delay\nk,,,x\n", "t.csv:1: the header has 3 columns; it needs Key, "
                                                               "Character and Delay, then one column per language"}}) {
        TableReader::Table table;
        TableReader::Report report;
        EXPECT_FALSE(TableReader::Read(c.bytes, "t.csv", table, nullptr, nullptr, report)) << c.bytes;
        EXPECT_EQ(report.error, c.error);
    }
}

} // namespace
} // namespace stringtabletest
