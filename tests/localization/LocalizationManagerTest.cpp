/*
 * Checks LocalizationManager from the parsing of a CSV table to the lookups by key and language
 * index. Most tests hand a table's text to Load and then query the manager; the later ones load
 * through the data folder, hot reload, the editor's first use and a web request. The manager's
 * state is static, so the fixture unloads it before and after each test. Tests of bad input
 * compare the exact log message and also what is still loaded afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/HotReload.h"
#include "engine/Log.h"
#include "engine/services/WebRequest.h"
#include "engine/World.h"
#include "localization/LocalizationManager.h"

namespace localizationtest {
namespace {

using Quor::Framework::LocalizationManager;
using Quor::Framework::Speaker;

class StringTable : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        LocalizationManager::Unload();
    }
    void TearDown() override { LocalizationManager::Unload(); }

    // Passes no name with the stream, so messages about these tables call them Localization.csv.
    static bool Load(const std::string& text)
    {
        std::istringstream stream(text, std::ios::binary);
        return LocalizationManager::LoadLocalizationFile(&stream);
    }
    // Asks for a language by index, whatever the current language is.
    static std::optional<std::string> Text(std::string_view key, int language)
    {
        return LocalizationManager::GetLocalizedText(key, language);
    }
};

const std::string header = "Key,Character,Delay,English,French\n";

TEST_F(StringTable, BeforeAnyLoadLookupsAnswerAsForAbsentKeys)
{
    EXPECT_FALSE(LocalizationManager::GetIsReady());
    EXPECT_EQ(LocalizationManager::GetCurrentLanguageName(), "None");
    EXPECT_EQ(LocalizationManager::CurrentLanguageIndex(), 0);
    EXPECT_FALSE(LocalizationManager::GetLocalizedText("intro_01"));
    EXPECT_EQ(LocalizationManager::GetSpeaker("intro_01"), Speaker::None);
    EXPECT_EQ(LocalizationManager::GetSpeechDelay("intro_01"), 0.0f);
    // Even index 0 is refused, because without a table there is no language to choose.
    EXPECT_FALSE(LocalizationManager::SetLanguage(0));
}

TEST_F(StringTable, TheHeaderNamesTheLanguagesAndSetLanguageTakesOnlyTheirIndices)
{
    ASSERT_TRUE(Load(header + "intro_01,Narrator,1.5,Hello,Bonjour\n"));
    EXPECT_TRUE(LocalizationManager::GetIsReady());
    EXPECT_EQ(LocalizationManager::LanguageNames(), (std::vector<std::string>{"English", "French"}));
    EXPECT_EQ(LocalizationManager::GetCurrentLanguageName(), "English");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("intro_01"), "Hello");
    // With two languages the valid indices are 0 and 1, so these are the nearest values outside on
    // either side. A refused index must leave the current language alone.
    for (int outOfRange : {2, -1}) {
        EXPECT_FALSE(LocalizationManager::SetLanguage(outOfRange)) << outOfRange;
        EXPECT_EQ(LocalizationManager::CurrentLanguageIndex(), 0);
    }
    EXPECT_TRUE(LocalizationManager::SetLanguage(1));
    EXPECT_EQ(LocalizationManager::GetCurrentLanguageName(), "French");
    // Without an index the lookup follows the current language. The speaker and the pause below
    // belong to the record and are the same in both languages.
    EXPECT_EQ(LocalizationManager::GetLocalizedText("intro_01"), "Bonjour");
    EXPECT_EQ(LocalizationManager::GetSpeaker("intro_01"), Speaker::Narrator);
    EXPECT_EQ(LocalizationManager::GetSpeakerName("intro_01"), "Narrator");
    EXPECT_EQ(LocalizationManager::GetSpeechDelay("intro_01"), 1.5f);
}

TEST_F(StringTable, CharacterDataComesOnlyWithACharacterAndABadPauseCostsTheRecord)
{
    engine::LogCapture log;
    // The rows differ in which of character and pause they fill in. The pause "soon" drops
    // bad_pause but not letters_no_char, because a pause is only read when there is a character.
    // The last row ends before its Delay column and is not kept either.
    ASSERT_TRUE(Load(header +
                     "no_char,,2,Plain,Simple\n"
                     "lower,narrator,,Hi,Salut\n"
                     "guest,Gardener,0.5,Hm,Hm\n"
                     "bad_pause,Narrator,soon,Lost,Perdu\n"
                     "letters_no_char,,soon,Kept,Garde\n"
                     "no_delay_column,Narrator\n"));
    // The row does say 2, but without a character the pause is not stored.
    EXPECT_EQ(LocalizationManager::GetSpeechDelay("no_char"), 0.0f);
    EXPECT_EQ(LocalizationManager::GetSpeaker("no_char"), Speaker::None);
    EXPECT_EQ(LocalizationManager::GetLangData("no_char"), nullptr);
    // The table writes "narrator" in lower case; speakers are matched without regard to case.
    EXPECT_EQ(LocalizationManager::GetSpeaker("lower"), Speaker::Narrator);
    EXPECT_EQ(LocalizationManager::GetSpeechDelay("lower"), 0.0f) << "an empty pause is 0";
    // Gardener is not one of the known speakers, so the enum value is None while the name is kept
    // as written.
    EXPECT_EQ(LocalizationManager::GetSpeaker("guest"), Speaker::None);
    EXPECT_EQ(LocalizationManager::GetSpeakerName("guest"), "Gardener");
    EXPECT_FALSE(LocalizationManager::Exists("bad_pause"));
    EXPECT_TRUE(LocalizationManager::Exists("letters_no_char"));
    EXPECT_FALSE(LocalizationManager::Exists("no_delay_column"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Localization.csv:5: bad_pause: the pause 'soon' is not a number; the line is left out "
                             "(write seconds such as 1.5)"));
}

TEST_F(StringTable, AQuotedTextWithoutItsClosingQuoteIsReportedAndRunsToTheEndOfTheLine)
{
    engine::LogCapture log;
    // After the open quote, commas no longer separate fields. The rest of the line becomes the
    // English text, and no field is left for French.
    ASSERT_TRUE(Load(header + "open,,,\"Hello, world,Bonjour\n"));
    EXPECT_EQ(Text("open", 0), "Hello, world,Bonjour");
    EXPECT_FALSE(Text("open", 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Localization.csv:2: a quoted text has no closing quote, so it runs to the end of the "
                             "line; a line break inside a text is written \\n"));
}

TEST_F(StringTable, TheFirstRecordOfAKeyWinsWhole)
{
    engine::LogCapture log;
    ASSERT_TRUE(Load(header + "k,Narrator,1,First,Premier\nk,Glitch,3,Second,Second\n"));
    EXPECT_EQ(Text("k", 0), "First");
    EXPECT_EQ(LocalizationManager::GetSpeaker("k"), Speaker::Narrator);
    EXPECT_EQ(LocalizationManager::GetSpeechDelay("k"), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Localization.csv:3: k is already in the table; this later line is ignored"));
}

TEST_F(StringTable, TextsFillTheLanguagesInOrderAndBackslashNBreaksTheLine)
{
    // In these literals a doubled backslash is one backslash in the table. Thus two_lines holds a
    // backslash and an n, which the load turns into a line break, and its French text is quoted
    // with doubled quotes around monde.
    ASSERT_TRUE(Load(header +
                     "two_lines,,,Hello\\nworld,\"Bonjour, \"\"monde\"\"\"\n"
                     "extra,,,a,b,c,d\n"
                     "short,,,only\n"
                     "empty_french,,,e,\n"
                     "//commented,,,x,y\n"
                     ",,,no key,pas de clé\n"
                     "\n"
                     "escaped,,,back\\\\n\\t\n"));
    EXPECT_EQ(Text("two_lines", 0), "Hello\nworld");
    EXPECT_EQ(Text("two_lines", 1), "Bonjour, \"monde\"");
    // This record has four texts for two languages; a and b are used, c and d have no language to
    // belong to.
    EXPECT_EQ(Text("extra", 1), "b");
    EXPECT_FALSE(Text("extra", 2)) << "the index equal to the number of languages";
    EXPECT_FALSE(Text("short", 1)) << "a record with fewer fields has no text there";
    EXPECT_FALSE(Text("empty_french", 1)) << "a line ending in a comma has no empty last field";
    // A line that starts with two slashes is a comment, and a record with an empty key is not
    // stored.
    EXPECT_FALSE(LocalizationManager::Exists("//commented"));
    EXPECT_FALSE(LocalizationManager::Exists(""));
    // The table holds two backslashes and an n, then a backslash and a t. The second backslash and
    // the n become the line break, the first backslash stays, and the other pair is left as it is.
    EXPECT_EQ(Text("escaped", 0), "back\\\n\\t") << "no escape but backslash-n";
}

TEST_F(StringTable, ASecondLoadReplacesTheTableAndKeepsTheLanguageItStillHas)
{
    ASSERT_TRUE(Load(header + "old,,,Old,Vieux\n"));
    ASSERT_TRUE(LocalizationManager::SetLanguage(1));
    // The new table replaces the old one instead of adding to it. French exists in both, so index
    // 1 stays current.
    ASSERT_TRUE(Load(header + "new,,,New,Nouveau\n"));
    EXPECT_FALSE(LocalizationManager::Exists("old"));
    EXPECT_EQ(LocalizationManager::GetLocalizedText("new"), "Nouveau");
    EXPECT_EQ(LocalizationManager::CurrentLanguageIndex(), 1);

    // Only one language here, so the current index 1 no longer exists and falls back to 0.
    ASSERT_TRUE(Load("Key,Character,Delay,Deutsch\nnew,,,Neu\n"));
    EXPECT_EQ(LocalizationManager::CurrentLanguageIndex(), 0) << "a table without the language starts at its first";
    EXPECT_EQ(LocalizationManager::GetCurrentLanguageName(), "Deutsch");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("new"), "Neu");
}

TEST_F(StringTable, ATableWithoutAUsableHeaderIsReportedAndLeavesTheTableBefore)
{
    struct Case {
        std::string text;
        std::string error;
    };
    // The first two have no line that could be a header: nothing at all, and only a comment and an
    // empty line. The other two have a header that stops before the first language column.
    const std::vector<Case> cases = {
        {"", "Localization.csv: no header line: the first line names the columns Key, Character and Delay, then one "
             "column per language"},
        {"//only a comment\n\n", "Localization.csv: no header line: the first line names the columns Key, Character "
                                 "and Delay, then one column per language"},
        {"Key,Character\nk,,\n", "Localization.csv:1: the header has 2 columns; it needs Key, Character and Delay, "
                                 "then one column per language"},
        {"Key,Character,Delay\nnew,Narrator,1\n", "Localization.csv:1: the header has 3 columns; it needs Key, "
                                                  "Character and Delay, then one column per language"},
    };
    // Loaded once and never again in the loop, so that each failed load has something it could
    // damage.
    ASSERT_TRUE(Load(header + "kept,,,Kept,Garde\n"));
    for (const Case& c : cases) {
        // A new capture for each case, so a message from the case before cannot satisfy the check.
        engine::LogCapture log;
        EXPECT_FALSE(Load(c.text));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error))
            << testing::PrintToString(log.Texts(engine::LogLevel::Error));
        EXPECT_EQ(LocalizationManager::GetLocalizedText("kept"), "Kept");
        EXPECT_TRUE(LocalizationManager::GetIsReady());
    }
    // The same failure without a table before it: the load returns false and no language exists,
    // yet the manager counts as ready.
    LocalizationManager::Unload();
    EXPECT_FALSE(Load(""));
    EXPECT_TRUE(LocalizationManager::GetIsReady()) << "the load finished, with nothing to read";
    EXPECT_EQ(LocalizationManager::GetCurrentLanguageName(), "None");
}

TEST_F(StringTable, AHeaderAfterCommentsIsFound)
{
    ASSERT_TRUE(Load("// Written by the localization team\n" + header + "k,,,Hi,Salut\n"));
    EXPECT_EQ(LocalizationManager::GetLocalizedText("k", 1), "Salut");
}

TEST_F(StringTable, AStreamThatFailsEndsTheLoadAndKeepsTheTableAndReadiness)
{
    engine::LogCapture log;
    // The cast selects the overload that takes a stream. Unlike an empty table, a null stream does
    // not make the manager ready.
    EXPECT_FALSE(LocalizationManager::LoadLocalizationFile(static_cast<std::istream*>(nullptr)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Localization.csv: cannot be read: The supplied stream is null.; the texts loaded "
                             "before stay"));
    EXPECT_FALSE(LocalizationManager::GetIsReady());

    ASSERT_TRUE(Load(header + "kept,,,Kept,Garde\n"));
    // A stream that breaks after its first bytes.
    struct BreakingBuffer : std::streambuf {
        // Holds a complete record after the header, so the reader can get a whole entry before the
        // stream breaks. That entry must not show up in the table.
        std::string data = header + "lost,,,Lost,Perdu\n";
        // The get area points into the member data, which is already filled when the constructor's
        // body runs. Once those bytes are used up, the stream calls underflow, which throws.
        BreakingBuffer() { setg(data.data(), data.data(), data.data() + data.size()); }
        int_type underflow() override { throw std::ios_base::failure("device error"); }
    } buffer;
    std::istream breaking(&buffer);
    EXPECT_FALSE(LocalizationManager::LoadLocalizationFile(&breaking, "remote/Localization.csv"));
    EXPECT_FALSE(LocalizationManager::Exists("lost"));
    EXPECT_EQ(LocalizationManager::GetLocalizedText("kept"), "Kept") << "a half-read table never replaces the old";
    // One error for the null stream and one for the broken stream.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

TEST_F(StringTable, BinaryBytesAreReportedWithTheirLineAndTheRestLoads)
{
    engine::LogCapture log;
    ASSERT_TRUE(Load(header + "a,,,ok,ok\nb,,,\xFF\xFE,x\n"));
    EXPECT_EQ(Text("a", 0), "ok");
    EXPECT_EQ(Text("b", 0), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Localization.csv:3: bytes that are not UTF-8 text; such bytes read as U+FFFD (save the "
                             "table as UTF-8)"));
}

TEST_F(StringTable, ThePathLoadReadsTheDataFolderAndAMissingFileLoadsNothing)
{
    engine::World world;
    const auto folder = std::filesystem::temp_directory_path() / "quor-localization-data";
    std::filesystem::create_directories(folder);
    // The load without arguments looks for Localization.csv in this folder.
    world.App().dataPath = folder.string();
    // A file left by an earlier run would spoil the check of the missing file.
    std::filesystem::remove(folder / "Localization.csv");
    EXPECT_FALSE(LocalizationManager::LoadLocalizationFile());
    EXPECT_TRUE(LocalizationManager::GetIsReady());
    EXPECT_EQ(LocalizationManager::GetCurrentLanguageName(), "None");

    // The file starts with a UTF-8 byte order mark and its record ends in a carriage return and a
    // line feed; neither may disturb the header or the texts. The temporary stream closes at the
    // end of this statement, so the file is complete before it is loaded.
    std::ofstream(folder / "Localization.csv", std::ios::binary) << "\xEF\xBB\xBF" << header << "k,,,Hi,Salut\r\n";
    EXPECT_TRUE(LocalizationManager::LoadLocalizationFile());
    EXPECT_EQ(LocalizationManager::GetLocalizedText("k"), "Hi");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguageName(), "English");
    std::filesystem::remove_all(folder);
}

TEST_F(StringTable, WithHotReloadTheTextsFollowTheTablesFileAndABrokenFileLeavesThemAsTheyAre)
{
    engine::LogCapture log;
    // A fixed step makes the 120 ticks below exactly two seconds of the world's time, however fast
    // the machine runs them.
    engine::World world(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    // Called only for its effect: the hot reload system is in the world before the table is
    // loaded.
    world.GetSystem<engine::HotReload>();
    const auto folder = std::filesystem::temp_directory_path() / "quor-localization-watched";
    std::filesystem::create_directories(folder);
    world.App().dataPath = folder.string();
    const auto table = folder / "Localization.csv";
    std::ofstream(table, std::ios::binary) << header << "k,,,Hi,Salut\n";
    ASSERT_TRUE(LocalizationManager::LoadLocalizationFile());
    const auto runTwoSeconds = [&] {
        for (int frame = 0; frame < 120; ++frame)
            world.Tick();
    };
    // Runs with the file unchanged first, so the write that follows is a change to a file already
    // in use.
    runTwoSeconds();

    std::ofstream(table, std::ios::binary) << header << "k,,,Hello,Bonjour\n";
    runTwoSeconds();
    EXPECT_EQ(LocalizationManager::GetLocalizedText("k"), "Hello");

    // A lone line break leaves the table without a header, so the reload fails and the texts of
    // the last good version remain.
    std::ofstream(table, std::ios::binary) << "\n";
    runTwoSeconds();
    EXPECT_EQ(LocalizationManager::GetLocalizedText("k"), "Hello");
    // Compares the whole list: the broken file is reported once, although the world ticks 120
    // times after the write.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Hot reload: " + table.string() +
                                        ": no header line: the first line names the columns Key, Character and "
                                        "Delay, then one column per language; the running texts stay"}));
    std::filesystem::remove_all(folder);
}

TEST_F(StringTable, InsideTheEditorTheFirstUseLoadsTheTableAndABuiltGameLoadsNothingByItself)
{
    engine::World world;
    const auto folder = std::filesystem::temp_directory_path() / "quor-localization-editor";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Localization.csv", std::ios::binary) << header << "k,,,Hi,Salut\n";
    world.App().dataPath = folder.string();
    // The file is in place, but isEditor is not set, so asking for a key does not load it.
    EXPECT_FALSE(LocalizationManager::GetIsReady());
    EXPECT_FALSE(LocalizationManager::Exists("k"));

    // Clears the state again, so that the lookup below counts as a first use, now inside the
    // editor.
    LocalizationManager::Unload();
    world.App().isEditor = true;
    EXPECT_EQ(LocalizationManager::GetLocalizedText("k"), "Hi");
    EXPECT_TRUE(LocalizationManager::GetIsReady());
    std::filesystem::remove_all(folder);
}

TEST_F(StringTable, TheBytesOfTheEnginesWebRequestLoadLikeTheFile)
{
    engine::World world;
    const auto folder = std::filesystem::temp_directory_path() / "quor-localization-request";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Localization.csv", std::ios::binary) << header << "k,,,Hi,Salut\n";
    auto request = world.GetSystem<engine::WebRequests>().Get("file://" + (folder / "Localization.csv").string());
    // The request makes progress as the world ticks, so the loop ticks until it is done. Its
    // result is checked before the bytes are used.
    while (!request->IsDone())
        world.Tick();
    ASSERT_EQ(request->GetResult(), engine::WebRequest::Result::Success);
    // The overload for bytes in memory parses them like a file, with the same language indices.
    EXPECT_TRUE(LocalizationManager::LoadLocalizationFile(request->Bytes()));
    EXPECT_EQ(LocalizationManager::GetLocalizedText("k", 1), "Salut");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace localizationtest
