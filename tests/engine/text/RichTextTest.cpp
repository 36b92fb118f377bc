/*
 * Checks how tagged text becomes styled runs and how colour words become colours. The first test
 * feeds a table of strings to ParseRichText and compares the whole vector of runs, so a wrong
 * split, a wrong style and a missing run fail alike. The second calls ParseTextColor directly,
 * with accepted and refused spellings. PrintTo sits in the engine namespace because gtest finds it
 * there by argument-dependent lookup.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"

namespace engine {
// Runs print readably when a case fails.
void PrintTo(const TextRun& run, std::ostream* os)
{
    *os << "\"" << run.text << "\"" << (run.bold ? " bold" : "") << (run.italic ? " italic" : "") << " x"
        << run.sizeScale;
    if (run.color)
        *os << " (" << run.color->r << ", " << run.color->g << ", " << run.color->b << ", " << run.color->a << ")";
}

} // namespace engine

namespace {

using engine::Color;
using engine::TextRun;

constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};

// The defaults are the style of text outside tags, so a case spells out just what its tags change.
// An empty colour stands for no colour tag, which differs from a run tagged white.
TextRun Styled(std::string text, bool bold = false, bool italic = false, std::optional<Color> color = {}, float scale = 1.0f)
{
    return TextRun{std::move(text), bold, italic, color, scale};
}

TEST(RichText, TagsNestAndAnythingOutsideTheSubsetIsShownAsWritten)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"plain text is one run", "Hello", {Styled("Hello")}},
        {"bold and italic nest", "a<b>b<i>c</i></b>d",
         {Styled("a"), Styled("b", true), Styled("c", true, true), Styled("d")}},
        {"a hex colour", "<color=#FF0000>red</color> rest", {Styled("red", false, false, Red), Styled(" rest")}},
        {"a hex colour with alpha", "<color=#00FF0080>x</color>",
         {Styled("x", false, false, Color{0.0f, 1.0f, 0.0f, 128.0f / 255.0f})}},
        {"a named colour, any case, quoted or not", "<color=\"RED\">x</color><color=red>y</color>",
         {Styled("xy", false, false, Red)}},
        {"the inner colour wins until it closes", "<color=red>a<color=#0000FF>b</color>c</color>",
         {Styled("a", false, false, Red), Styled("b", false, false, Color{0.0f, 0.0f, 1.0f, 1.0f}),
          Styled("c", false, false, Red)}},
        {"a size in the label's units and in percent", "<size=64>big</size><size=50%>small</size>",
         {Styled("big", false, false, {}, 2.0f), Styled("small", false, false, {}, 0.5f)}},
        {"an unknown tag is text", "<u>x</u>", {Styled("<u>x</u>")}},
        {"a closing tag with nothing open is text", "a</b>b", {Styled("a</b>b")}},
        {"an opening never closed is text", "<b>a", {Styled("<b>a")}},
        {"a bad colour is text", "<color=#12>x</color>", {Styled("<color=#12>x</color>")}},
        {"a bad size is text", "<size=-3>x</size>", {Styled("<size=-3>x</size>")}},
        {"a lone angle bracket is text", "1 < 2 <b>and</b> 3 > 2", {Styled("1 < 2 "), Styled("and", true), Styled(" 3 > 2")}},
        {"tags of different kinds may cross", "<b>a<i>b</b>c</i>",
         {Styled("a", true), Styled("b", true, true), Styled("c", false, true)}},
    };
    // The base size of 32 gives the size cases their scales: 64 / 32 = 2, while 50% is 0.5
    // whatever the base. Neighbouring runs of equal style are expected joined, as in the red "xy"
    // that comes from two tags.
    for (const Case& c : cases)
        EXPECT_EQ(engine::ParseRichText(c.text, 32.0f), c.runs) << c.what;
}

TEST(RichText, ColoursAreHexOrAFewNames)
{
    Color color;
    EXPECT_TRUE(engine::ParseTextColor("#336699", color));
    // 0x66 is 102 and 102 / 255 = 0.4; six digits carry no alpha, so it comes out as 1.
    EXPECT_NEAR(color.g, 0.4f, 1e-6f);
    EXPECT_EQ(color.a, 1.0f);
    EXPECT_TRUE(engine::ParseTextColor("white", color));
    EXPECT_EQ(color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    for (const char* bad : {"", "#", "#GGGGGG", "#1234567", "chartreuse"})
        EXPECT_FALSE(engine::ParseTextColor(bad, color)) << bad;
}

} // namespace
