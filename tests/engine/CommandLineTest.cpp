/*
 * Checks how the command line becomes RunOptions, with one table of arguments that must parse and
 * one of arguments that must be refused. A good case starts from default options and applies its
 * own changes, so an option that alters an unrelated field fails too. A bad case must give no
 * options and the exact error text. Adding an option means adding rows here and a comparison in
 * ExpectSameOptions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CommandLine.h"

namespace enginetest {
namespace {

using engine::Platform;
using engine::RunOptions;

// Compares field by field, so that a failure names the field that differs. A field left out here
// would go unchecked in the whole table of good arguments.
void ExpectSameOptions(const RunOptions& actual, const RunOptions& expected)
{
    EXPECT_EQ(actual.headless, expected.headless);
    EXPECT_EQ(actual.render, expected.render);
    EXPECT_EQ(actual.frames, expected.frames);
    // Allows a few units in the last place, since the parsed text and the literal in the test
    // reach the value by different routes.
    EXPECT_DOUBLE_EQ(actual.fixedDeltaTime, expected.fixedDeltaTime);
    EXPECT_EQ(actual.dataPath, expected.dataPath);
    EXPECT_EQ(actual.scene, expected.scene);
    EXPECT_EQ(actual.platform, expected.platform);
    EXPECT_EQ(actual.screenWidth, expected.screenWidth);
    EXPECT_EQ(actual.screenHeight, expected.screenHeight);
    EXPECT_FLOAT_EQ(actual.dpi, expected.dpi);
    EXPECT_EQ(actual.seed, expected.seed);
    EXPECT_EQ(actual.logFile, expected.logFile);
    EXPECT_EQ(actual.replayFile, expected.replayFile);
    EXPECT_EQ(actual.prefsPath, expected.prefsPath);
    EXPECT_EQ(actual.profilePath, expected.profilePath);
    EXPECT_EQ(actual.help, expected.help);
    EXPECT_EQ(actual.inspector, expected.inspector);
    EXPECT_EQ(actual.watch, expected.watch);
}

// Builds the label that tells which row of a table failed: {"--seed", "0"} gives "[--seed 0]" and
// no arguments give "[]". The brackets make an empty last argument visible, as in "[--frames ]".
std::string Joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += (text.empty() ? "" : " ") + argument;
    return "[" + text + "]";
}

// One row of arguments that must parse, with the change they make to the defaults.
struct GoodArguments {
    std::vector<std::string> arguments;
    // Turns the default options into the ones these arguments ask for.
    void (*expect)(RunOptions&);
};

TEST(CommandLine, GoodArgumentsGiveTheOptionsTheyAskFor)
{
    // Rows worth keeping are the edges: no arguments leave the defaults alone, a repeated option
    // takes its last value, 1 is the longest fixed step allowed, 0 is a valid frame count, and
    // 4294967295 is the largest seed that fits in 32 bits. A scene given as "2" stays text, so
    // telling an index from a name is not the parser's work.
    const GoodArguments cases[] = {
        {{}, [](RunOptions&) {}},
        {{"--headless"},
         [](RunOptions& o) {
             o.headless = true;
             // Running headless also fixes the time step at 1/60 s, though no step was asked for.
             o.fixedDeltaTime = 1.0 / 60.0;
         }},
        {{"--headless", "--fixed-dt", "0.02"},
         [](RunOptions& o) {
             o.headless = true;
             // A step given explicitly wins over the 1/60 s that --headless would bring.
             o.fixedDeltaTime = 0.02;
         }},
        {{"--fixed-dt", "1e-3"}, [](RunOptions& o) { o.fixedDeltaTime = 0.001; }},
        {{"--fixed-dt", "1"}, [](RunOptions& o) { o.fixedDeltaTime = 1.0; }},
        {{"--screen", "2340x1080", "--platform", "android", "--dpi", "420.5"},
         [](RunOptions& o) {
             o.screenWidth = 2340;
             o.screenHeight = 1080;
             o.platform = Platform::Android;
             // 420.5 has an exact float value, so the comparison does not hang on rounding.
             o.dpi = 420.5f;
         }},
        {{"--platform", "ios"}, [](RunOptions& o) { o.platform = Platform::IOS; }},
        {{"--platform", "android", "--platform", "desktop"}, [](RunOptions& o) { o.platform = Platform::Desktop; }},
        {{"--seed", "0"}, [](RunOptions& o) { o.seed = 0u; }},
        {{"--seed", "4294967295"}, [](RunOptions& o) { o.seed = 4294967295u; }},
        {{"--frames", "0"}, [](RunOptions& o) { o.frames = 0; }},
        {{"--headless", "--frames", "120"},
         [](RunOptions& o) {
             o.headless = true;
             o.frames = 120;
             o.fixedDeltaTime = 1.0 / 60.0;
         }},
        {{"--scene", "Room"}, [](RunOptions& o) { o.scene = "Room"; }},
        {{"--scene", "2"}, [](RunOptions& o) { o.scene = "2"; }},
        {{"--no-render", "--data", "game/data", "--log-file", "run.log", "--replay", "tap-door.txt", "--prefs",
          "/tmp/prefs"},
         [](RunOptions& o) {
             // Without --headless the time step keeps its default: --no-render turns off drawing
             // and nothing else.
             o.render = false;
             o.dataPath = "game/data";
             o.logFile = "run.log";
             o.replayFile = "tap-door.txt";
             o.prefsPath = "/tmp/prefs";
         }},
        {{"--watch"}, [](RunOptions& o) { o.watch = true; }},
        {{"--headless", "--inspector"},
         [](RunOptions& o) {
             o.headless = true;
             o.inspector = true;
             // The step comes from --headless; --inspector sets only its own flag.
             o.fixedDeltaTime = 1.0 / 60.0;
         }},
        {{"--profile", "/tmp/frames.csv"}, [](RunOptions& o) { o.profilePath = "/tmp/frames.csv"; }},
        {{"--help"}, [](RunOptions& o) { o.help = true; }},
        {{"-h"}, [](RunOptions& o) { o.help = true; }},
    };
    for (const GoodArguments& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        std::string error;
        const auto options = engine::ParseCommandLine(c.arguments, error);
        // Ends the test at the first row that does not parse, since reading an empty optional
        // below would be undefined.
        ASSERT_TRUE(options.has_value()) << error;
        // Success must leave the error text empty, so a caller sees no stale message.
        EXPECT_EQ(error, "");
        // Built anew for each row, so the changes of one row cannot leak into the next.
        RunOptions expected;
        c.expect(expected);
        ExpectSameOptions(*options, expected);
    }
}

// One row of arguments that must be refused, with the full message expected.
struct BadArguments {
    std::vector<std::string> arguments;
    const char* error;
};

TEST(CommandLine, BadArgumentsGiveNothingAndAnErrorNamingTheOption)
{
    // The rows separate kinds of failure. An option at the end of the line "needs a value", while
    // an empty string is a value and is quoted back as "". Numbers must use up their whole text,
    // so "12abc" and "1920x1080x2" fail. Ranges are checked after parsing: 0 and 1.5 are numbers
    // but no valid step, and 4294967296 is one more than a 32-bit seed can hold. Option names and
    // platforms are matched with their case.
    const BadArguments cases[] = {
        {{"--fast"}, R"(unknown option "--fast")"},
        {{"game/data"}, R"(unknown option "game/data")"},
        {{"--headless", "--Headless"}, R"(unknown option "--Headless")"},
        {{"--frames"}, "--frames needs a value"},
        {{"--headless", "--scene"}, "--scene needs a value"},
        {{"--screen"}, "--screen needs a value"},
        {{"--profile"}, "--profile needs a value"},
        {{"--frames", "ten"}, R"(--frames expects a whole number of frames, not "ten")"},
        {{"--frames", "-1"}, R"(--frames expects a whole number of frames, not "-1")"},
        {{"--frames", "12abc"}, R"(--frames expects a whole number of frames, not "12abc")"},
        {{"--frames", ""}, R"(--frames expects a whole number of frames, not "")"},
        {{"--fixed-dt", "0"}, R"(--fixed-dt expects seconds above 0 and at most 1, not "0")"},
        {{"--fixed-dt", "-0.5"}, R"(--fixed-dt expects seconds above 0 and at most 1, not "-0.5")"},
        {{"--fixed-dt", "1.5"}, R"(--fixed-dt expects seconds above 0 and at most 1, not "1.5")"},
        {{"--fixed-dt", "nan"}, R"(--fixed-dt expects seconds above 0 and at most 1, not "nan")"},
        {{"--fixed-dt", "fast"}, R"(--fixed-dt expects seconds above 0 and at most 1, not "fast")"},
        {{"--screen", "12x"}, R"(--screen expects WIDTHxHEIGHT in pixels, such as 1920x1080, not "12x")"},
        {{"--screen", "x720"}, R"(--screen expects WIDTHxHEIGHT in pixels, such as 1920x1080, not "x720")"},
        {{"--screen", "0x720"}, R"(--screen expects WIDTHxHEIGHT in pixels, such as 1920x1080, not "0x720")"},
        {{"--screen", "1920*1080"},
         R"(--screen expects WIDTHxHEIGHT in pixels, such as 1920x1080, not "1920*1080")"},
        {{"--screen", "1920x1080x2"},
         R"(--screen expects WIDTHxHEIGHT in pixels, such as 1920x1080, not "1920x1080x2")"},
        {{"--platform", "windows"}, R"(--platform expects desktop, android or ios, not "windows")"},
        {{"--platform", "Android"}, R"(--platform expects desktop, android or ios, not "Android")"},
        {{"--dpi", "high"}, R"(--dpi expects a number of dots per inch, not "high")"},
        {{"--dpi", "-1"}, R"(--dpi expects a number of dots per inch, not "-1")"},
        {{"--seed", "-1"}, R"(--seed expects a whole number, not "-1")"},
        {{"--seed", "4294967296"}, R"(--seed expects a whole number, not "4294967296")"},
        {{"--seed", "0x1f"}, R"(--seed expects a whole number, not "0x1f")"},
        // The first bad option stops the reading, whatever came before it.
        {{"--headless", "--frames", "10", "--platform", "windows", "--fast"},
         R"(--platform expects desktop, android or ios, not "windows")"},
    };
    for (const BadArguments& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        std::string error;
        // Options read before the bad one are discarded as well: the result is empty, not partly
        // filled.
        EXPECT_FALSE(engine::ParseCommandLine(c.arguments, error).has_value());
        // The left side is a std::string, so this compares the text and not the pointers.
        EXPECT_EQ(error, c.error);
    }
}

// Standard number parsing accepts both words as floating-point values, so refusing them takes a
// check beyond whether the text parsed. NaN also fails every ordered comparison, so a test such as
// "below 0" would let it through.
TEST(CommandLine, DpiThatIsNotANumberIsRefused)
{
    for (const char* dpi : {"nan", "inf"}) {
        SCOPED_TRACE(dpi);
        std::string error;
        EXPECT_FALSE(engine::ParseCommandLine({"--dpi", dpi}, error).has_value());
        // The message is the same as for text that is no number at all.
        EXPECT_EQ(error, std::string("--dpi expects a number of dots per inch, not \"") + dpi + "\"");
    }
}

} // namespace
} // namespace enginetest
