#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/Log.h"
#include "string_table/CsvReader.h"
#include "localization/LocalizationManager.h"

namespace localizationtest {
namespace {

using Quor::Framework::CsvReader;
using Quor::Framework::LocalizationManager;

// What a read reports, one line per event, in the order reported.
class Events : public LocalizationManager::TableListener {
public:
    void OnRecord(long line, const std::string& key, const std::vector<std::optional<std::string>>& texts,
                  const LocalizationManager::LangData*) override
    {
        std::string event = std::to_string(line) + " " + key;
        for (const auto& text : texts)
            event += text ? "|" + *text : "|none";
        lines.push_back(event);
    }
    void OnUnclosedQuote(long line) override { lines.push_back(std::to_string(line) + " unclosed"); }
    void OnDuplicateKey(long line, const std::string& key, long firstLine) override
    {
        lines.push_back(std::to_string(line) + " " + key + " again, first on " + std::to_string(firstLine));
    }

    std::vector<std::string> lines;
};

// Big enough to be read in parts on several threads, with every kind of line in every part: line
// ends of all three kinds, comments, empty lines, quotes doubled, stray and left open, line breaks,
// missing languages, and keys written again far from their first line.
std::string MixedTable()
{
    std::string text = "Key,Character,Delay,English,French,German\n";
    const char* ends[] = {"\n", "\r\n", "\r"};
    for (int i = 0; text.size() < (9u << 19); ++i) {
        const std::string end = ends[i % 3];
        if (i % 97 == 0)
            text += "// part " + std::to_string(i) + end;
        if (i % 89 == 0)
            text += end;
        // Every 500th line repeats a key from the start of the table, every 1000th one from just before.
        const int key = i % 500 == 499 ? i % 50 : i % 1000 == 998 ? i - 10 : i;
        text += "key_" + std::to_string(key) + (i % 13 == 0 ? ",Narrator,0.5" : ",,");
        text += ",\"Line " + std::to_string(i) + ", \"\"quoted\"\"\\nand \\\\n\"";
        if (i % 11 != 0)
            text += ",plain " + std::to_string(i) + " a\"b";
        if (i % 7 == 0)
            text += ",\"open " + std::to_string(i);
        text += end;
    }
    return text;
}

// The same events from the line-by-line reader, each text with its \n made a line break.
std::vector<std::string> ExpectedEvents(const std::string& table)
{
    std::istringstream stream(table, std::ios::binary);
    CsvReader reader(&stream);
    std::vector<std::string> events;
    std::map<std::string, long> firstLines;
    bool header = true;
    while (reader.ReadNextRecord()) {
        if (!reader.Fields() || reader.Fields()->empty())
            continue;
        if (std::exchange(header, false))
            continue;
        const auto& fields = *reader.Fields();
        const long line = reader.LineNumber();
        if (reader.UnclosedQuote())
            events.push_back(std::to_string(line) + " unclosed");
        if (const auto first = firstLines.find(fields[0]); first != firstLines.end()) {
            events.push_back(std::to_string(line) + " " + fields[0] + " again, first on " +
                             std::to_string(first->second));
            continue;
        }
        firstLines.emplace(fields[0], line);
        std::string event = std::to_string(line) + " " + fields[0];
        for (std::size_t field = 3; field < 6; ++field) {
            if (field >= fields.size()) {
                event += "|none";
                continue;
            }
            std::string text = fields[field];
            for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
                text.replace(at, 2, "\n");
            event += "|" + text;
        }
        events.push_back(event);
    }
    return events;
}

TEST(LargeTable, ReadInPartsItReportsAndKeepsWhatTheLineByLineReaderFinds)
{
    engine::Log::SetConsoleEnabled(false);
    const std::string table = MixedTable();
    // The process's own file: other test runs on the machine may write theirs at the same time.
    const auto path = std::filesystem::temp_directory_path() /
                      ("quor-large-Localization-" + std::to_string(::getpid()) + ".csv");
    std::ofstream(path, std::ios::binary) << table;

    Events events;
    LocalizationManager::TableReport report;
    ASSERT_TRUE(LocalizationManager::CheckTableFile(path.string(), events, report)) << report.error;
    const std::vector<std::string> expected = ExpectedEvents(table);
    ASSERT_EQ(events.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(events.lines[i], expected[i]) << "event " << i;

    ASSERT_TRUE(LocalizationManager::LoadTableFile(path.string(), report));
    EXPECT_EQ(LocalizationManager::GetLocalizedText("key_49", 0), "Line 49, \"quoted\"\nand \\\n");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("key_23", 1), "plain 23 a\"b");
    EXPECT_FALSE(LocalizationManager::GetLocalizedText("key_23", 2));
    EXPECT_EQ(LocalizationManager::GetSpeechDelay("key_26"), 0.5f);
    LocalizationManager::Unload();
    std::filesystem::remove(path);
}

// The tools' check from bytes in memory and the start-up's load from a stream, which reads the table
// in many pieces, see the same table as the file's readers.
TEST(LargeTable, FromMemoryAndFromAStreamItReadsWhatTheFileHolds)
{
    engine::Log::SetConsoleEnabled(false);
    const std::string table = MixedTable();

    Events events;
    LocalizationManager::TableReport report;
    ASSERT_TRUE(LocalizationManager::CheckTable(table, "big.csv", events, report)) << report.error;
    EXPECT_EQ(events.lines, ExpectedEvents(table));

    std::istringstream stream(table, std::ios::binary);
    ASSERT_TRUE(LocalizationManager::LoadLocalizationFile(&stream, "big.csv"));
    EXPECT_EQ(LocalizationManager::GetLocalizedText("key_49", 0), "Line 49, \"quoted\"\nand \\\n");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("key_23", 1), "plain 23 a\"b");
    // The last record, from the stream's last piece: "<line> <key>|<English>|...".
    const auto last = std::find_if(events.lines.rbegin(), events.lines.rend(),
                                   [](const std::string& event) { return event.find('|') != std::string::npos; });
    ASSERT_NE(last, events.lines.rend());
    const std::size_t keyStart = last->find(' ') + 1;
    const std::size_t english = last->find('|');
    const std::string key = last->substr(keyStart, english - keyStart);
    EXPECT_EQ(LocalizationManager::GetLocalizedText(key, 0), last->substr(english + 1, last->find('|', english + 1) - english - 1));
    LocalizationManager::Unload();
}

} // namespace
} // namespace localizationtest
