/*
 * Tests the string table tool, mostly inside the test process by calling its entry function with
 * two string streams, and in the last two tests as the built program run through a shell. Each
 * test writes its input files to a folder of its own, runs records, show or lint on them, and
 * compares exit code and output. Code 0 goes with an answer or a table without problems, 1 with
 * problems that lint prints on standard output, and 2 with unusable files or arguments, explained
 * on the error stream. Expected messages contain line numbers, so adding a row to a table shifts
 * the numbers of those below it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "QuorStrings.h"
#include "engine/Log.h"

namespace localizationtest {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    // No process exits with -1, so a run that never started or was ended by a signal cannot pass
    // for a real exit code.
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the tool without a new process. The first argument is the command itself; no program name
// comes before it.
ToolRun Strings(std::vector<std::string> arguments)
{
    std::ostringstream out, err;
    ToolRun run;
    run.code = Quor::Tools::RunQuorStrings(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Runs the built tool with `arguments` (quoted by the caller), both streams in `out`.
ToolRun BuiltTool(const std::string& arguments)
{
    ToolRun run;
    // popen hands the string to a shell, which carries out the 2>&1. `err` therefore stays empty
    // for these runs.
    FILE* pipe = popen((std::string(QUOR_STRINGS_TOOL) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[256];
    // fgets stops after a newline or after 255 characters, so a longer line arrives in pieces that
    // are joined here.
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.out += buffer;
    // pclose gives a wait status, not the exit code. WEXITSTATUS only has a meaning once WIFEXITED
    // holds.
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class QuorStrings : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        // The random number keeps the folders of tests that run at the same time apart, so one
        // TearDown does not remove the files of another test.
        _folder = fs::temp_directory_path() / ("quor-strings-" + std::to_string(std::random_device{}()));
        fs::create_directories(_folder / "data" / "scenes");
    }
    void TearDown() override { fs::remove_all(_folder); }

    // Writes the bytes exactly as given and returns the full path; `name` may contain subfolders,
    // which are created. Binary mode matters for the inputs with NUL characters, a cut UTF-8
    // sequence or \r\n. The temporary stream is closed at the end of its statement, so the file is
    // complete before the tool opens it.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = _folder / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string Data() const { return (_folder / "data").string(); }

    fs::path _folder;
};

const std::string table = "Key,Character,Delay,English,French\n"
                          "intro_01,Narrator,1.5,\"Hello, \"\"you\"\"\",Bonjour\n"
                          "//a comment\n"
                          "menu_play,,,Play,Jouer\n"
                          "short_pause,Glitch,0.1,Hm,Hm\n";

TEST_F(QuorStrings, RecordsPrintsEachRecordAsAJsonArrayAndCommentsAsNull)
{
    // The appended row has two fields under a header of five columns. records prints it as it
    // stands, neither filling it up nor rejecting it.
    const std::string file = Write("Localization.csv", table + " spaced , b \n");
    const ToolRun plain = Strings({"records", file});
    EXPECT_EQ(plain.code, 0) << plain.err;
    // Quotes change form twice: ""you"" in the file is read as "you" and then escaped with
    // backslashes for JSON. Blanks around a field are kept unless --trim is given.
    EXPECT_EQ(plain.out, "[\"Key\",\"Character\",\"Delay\",\"English\",\"French\"]\n"
                         "[\"intro_01\",\"Narrator\",\"1.5\",\"Hello, \\\"you\\\"\",\"Bonjour\"]\n"
                         "null\n"
                         "[\"menu_play\",\"\",\"\",\"Play\",\"Jouer\"]\n"
                         "[\"short_pause\",\"Glitch\",\"0.1\",\"Hm\",\"Hm\"]\n"
                         "[\" spaced \",\" b \"]\n");
    const ToolRun trimmed = Strings({"records", file, "--trim"});
    EXPECT_TRUE(trimmed.out.ends_with("[\"spaced\",\"b\"]\n")) << trimmed.out;
}

TEST_F(QuorStrings, ShowPrintsWhatTheGameLooksUp)
{
    const std::string file = Write("Localization.csv", table);
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    // Without --lang the text comes from language 0, English. Index 2 lies past the two language
    // columns, which gives a null text while `exists` stays true; an unknown key gives null with
    // `exists` false. An empty Character is shown as the speaker None with an empty name, and an
    // empty Delay as 0.0.
    const std::vector<Case> cases = {
        {{"show", file, "intro_01"},
         R"({"delay":1.5,"exists":true,"speaker":"Narrator","speakerName":"Narrator","text":"Hello, \"you\""})"},
        {{"show", file, "intro_01", "--lang", "1"},
         R"({"delay":1.5,"exists":true,"speaker":"Narrator","speakerName":"Narrator","text":"Bonjour"})"},
        {{"show", file, "intro_01", "--lang", "2"},
         R"({"delay":1.5,"exists":true,"speaker":"Narrator","speakerName":"Narrator","text":null})"},
        {{"show", file, "menu_play"}, R"({"delay":0.0,"exists":true,"speaker":"None","speakerName":"","text":"Play"})"},
        {{"show", file, "absent"}, R"({"delay":0.0,"exists":false,"speaker":"None","speakerName":"","text":null})"},
        {{"show", file, "short_pause"},
         R"({"delay":0.1,"exists":true,"speaker":"Glitch","speakerName":"Glitch","text":"Hm"})"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Strings(c.arguments);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.out + "\n") << testing::PrintToString(c.arguments);
    }
}

TEST_F(QuorStrings, LintReportsEachProblemWithItsLineAndExitsOne)
{
    // Each faulty row has one kind of problem, so each message belongs to one line. The row
    // "short" ends before its French cell and "blank" has an empty English one; both count as a
    // missing text.
    const std::string file = Write("Localization.csv", "Key,Character,Delay,English,French\n"
                                                       "ok,,,Yes,Oui\n"
                                                       "ok,,,Again,Encore\n"
                                                       "late,Narrator,soon,Late,Tard\n"
                                                       "short,,,Only\n"
                                                       "blank,,,,Vide\n"
                                                       "guest,Gardener,0,Hm,Hm\n");
    const ToolRun run = Strings({"lint", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, file + ":3: ok is already on line 2; this line is ignored\n" + file +
                           ":4: late: the pause 'soon' is not a number; the line is left out\n" + file +
                           ":5: short has no French text\n" + file + ":6: blank has no English text\n" + file +
                           ":7: guest: the character 'Gardener' is no Speaker (Narrator, Indian, Russian, French, "
                           "Japan, Glitch, Character, Zeravaze, VuzedAd)\n");

    // The counterpart: comments, quoted texts and rows without a speaker or pause are no problems,
    // so the shared table gives 0.
    EXPECT_EQ(Strings({"lint", Write("Clean.csv", table)}).code, 0);
}

TEST_F(QuorStrings, LintPointsAtALineBreakInsideQuotesAsASpreadsheetWritesIt)
{
    const std::string file = Write("Localization.csv", "Key,Character,Delay,English\n"
                                                       "two,,,\"First line\r\nsecond line\"\n");
    const ToolRun run = Strings({"lint", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, file + ":2: a quoted text has no closing quote, so it runs to the end of the line (a line "
                              "break inside quotes? write \\n instead)\n" +
                           file + ":3: second line\" has no English text\n");
}

TEST_F(QuorStrings, LintWithDataFindsSpokenLinesWithoutTheirSoundGroup)
{
    // An object counts as a voice only through its SoundGroup component. menu_play has an object
    // of that name with just a label, but its row has no speaker, so no voice is asked for.
    Write("data/scenes/Hall.json", R"({"objects": [{"name": "Voices", "children": [
        {"name": "intro_01", "components": [{"type": "SoundGroup", "settings": {"variations": ["intro_01.wav"]}}]},
        {"name": "menu_play", "components": [{"type": "TextLabel"}]}]}]})");
    // The character "russian" is matched without regard to case, as the message about intro_02
    // names the speaker Russian.
    const std::string file = Write("Localization.csv", "Key,Character,Delay,English\n"
                                                       "intro_01,Narrator,1,Hello\n"
                                                       "intro_02,russian,1,Privet\n"
                                                       "boss,Zeravaze,1,Fear me\n"
                                                       "menu_play,,,Play\n");
    const ToolRun run = Strings({"lint", file, "--data", Data()});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(run.out, file + ":3: intro_02 is spoken by Russian but " + Data() +
                           " has no sound group named intro_02\n")
        << "speakers above 9 are not voiced";

    // A scene file that cannot be parsed outweighs the problems in the table: the same lint that
    // gave 1 above now gives 2.
    Write("data/scenes/Broken.json", "{\"objects\": [");
    const ToolRun broken = Strings({"lint", file, "--data", Data()});
    EXPECT_EQ(broken.code, 2);
    EXPECT_NE(broken.err.find("Broken.json: not a JSON scene file"), std::string::npos) << broken.err;
}

TEST_F(QuorStrings, LintWithDataFindsSpokenLinesWithoutAVoiceInEachLanguage)
{
    // The first language accepts a group with the plain key or with @English, the second needs
    // @French. So "both" and "named" are complete, "english" lacks its French voice, and "french"
    // has nothing for the first language and is reported as lacking the group with the plain name.
    Write("data/scenes/Startup.json", R"({"objects": [{"name": "Audio", "children": [
        {"name": "both", "components": [{"type": "SoundGroup", "settings": {"variations": ["voice/both.ogg"]}}]},
        {"name": "both@French", "components": [{"type": "SoundGroup", "settings": {"variations": ["voice/french/both.ogg"]}}]},
        {"name": "named@English", "components": [{"type": "SoundGroup", "settings": {"variations": ["voice/named.ogg"]}}]},
        {"name": "named@French", "components": [{"type": "SoundGroup", "settings": {"variations": ["voice/french/named.ogg"]}}]},
        {"name": "english", "components": [{"type": "SoundGroup", "settings": {"variations": ["voice/english.ogg"]}}]},
        {"name": "french@French", "components": [{"type": "SoundGroup", "settings": {"variations": ["voice/french/french.ogg"]}}]}]}]})");
    const std::string file = Write("Localization.csv", "Key,Character,Delay,English,French\n"
                                                       "both,Narrator,0,Hello,Bonjour\n"
                                                       "named,French,0,Hello,Bonjour\n"
                                                       "english,Narrator,0,Hello,Bonjour\n"
                                                       "french,Narrator,0,Hello,Bonjour\n");
    const ToolRun run = Strings({"lint", file, "--data", Data()});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(run.out, file + ":4: english is spoken by Narrator but " + Data() +
                           " has no French voice for it (a sound group named english@French)\n" + file +
                           ":5: french is spoken by Narrator but " + Data() + " has no sound group named french\n");
}

TEST_F(QuorStrings, UnusableFilesAndCommandLinesExitTwoSayingWhatIsWrong)
{
    std::string binary(4096, '\0');
    std::mt19937 random(7);
    for (char& byte : binary)
        byte = static_cast<char>(random());
    const std::string noise = Write("noise.bin", binary);
    // 0xC3 opens a UTF-8 sequence of two bytes, and the data ends before the second one.
    const std::string cut = Write("cut.csv", "Key,Character,Delay,English\nk,,,caf\xC3");
    // The length of 8 has to be given, because a string built from the bare literal would end at
    // the first NUL, after "K".
    const std::string utf16 = Write("utf16.csv", std::string("K\0e\0y\0,\0", 8));
    const std::string headless = Write("headless.csv", "Key,Character\n");
    const std::string speechless = Write("speechless.csv", "Key,Character,Delay\nhello,Narrator,1\n");
    const std::string empty = Write("empty.csv", "");
    const std::string missing = (_folder / "missing.csv").string();
    struct Case {
        // `err` is a part that the error text must contain, which leaves out the folder, as its
        // name differs from run to run.
        std::vector<std::string> arguments;
        std::string err;
    };
    // Several cases about the command line pass cut.csv, which is itself unusable. The message
    // must still be about the arguments, whatever state the file is in.
    const std::vector<Case> cases = {
        {{"records", noise}, "noise.bin:1: "},
        {{"lint", cut}, "cut.csv:2: a UTF-8 sequence cut off by the end of the data (a truncated file?)"},
        {{"show", utf16, "Key"}, "utf16.csv:1: a NUL character"},
        {{"lint", headless}, "headless.csv:1: the header has 2 columns"},
        {{"lint", speechless}, "speechless.csv:1: the header has 3 columns; it needs Key, Character and Delay, then one "
                               "column per language"},
        {{"show", empty, "k"}, "empty.csv: no header line"},
        {{"records", missing}, "missing.csv: no such file"},
        {{"lint", _folder.string()}, ": not a file"},
        {{"lint", cut, "--data", missing}, "missing.csv: no such data folder"},
        {{}, "a command is needed"},
        {{"translate", cut}, "unknown command translate"},
        {{"records"}, "records takes one FILE"},
        {{"show", cut}, "show takes FILE and KEY"},
        {{"records", cut, "--lang", "1"}, "unknown option --lang for records"},
        {{"show", cut, "k", "--lang"}, "--lang needs a value"},
        {{"show", cut, "k", "--lang", "French"}, "--lang takes a language index"},
    };
    // Standard output must stay empty with code 2, so a caller that reads it gets no partial
    // answer.
    for (const Case& c : cases) {
        const ToolRun run = Strings(c.arguments);
        EXPECT_EQ(run.code, 2) << testing::PrintToString(c.arguments);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << testing::PrintToString(c.arguments) << "\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << testing::PrintToString(c.arguments);
    }
}

TEST_F(QuorStrings, TheBuiltToolRunsAndExitsWithItsCode)
{
    const std::string file = Write("Localization.csv", table + "menu_play,,,Again,Encore\n");
    // The single quotes keep the shell from splitting a path that contains spaces.
    const ToolRun run = BuiltTool("lint '" + file + "'");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, file + ":6: menu_play is already on line 4; this line is ignored\n");
}

// What the read leaves out is lint's business: show writes its answer and nothing else, on either stream.
TEST_F(QuorStrings, TheBuiltToolShowsFromATableWithProblemsWithoutAWordAboutThem)
{
    const std::string file =
        Write("Localization.csv", table + "menu_play,,,Again,Encore\nbad,Narrator,soon,x,y\nopen,,,\"Hi,Salut\n");
    const ToolRun run = BuiltTool("show '" + file + "' open");
    EXPECT_EQ(run.code, 0);
    // BuiltTool joins both streams, so this exact comparison also proves that nothing went to the
    // error stream.
    EXPECT_EQ(run.out, R"({"delay":0.0,"exists":true,"speaker":"None","speakerName":"","text":"Hi,Salut"})" "\n");
}

} // namespace
} // namespace localizationtest
