/*
 * Draws text and checks the result at three levels: the lines BreakLines chooses, the image
 * RenderText makes, and the pixels a TextLabel leaves on a small screen. The fixture sets up a
 * camera and reads the last frame back, so a test that looks at pixels has to call world.Tick()
 * first. Widths are mostly measured from rendered words instead of written as numbers, which keeps
 * the wrapping cases independent of the font's exact metrics. Tests about broken and preloaded
 * fonts point the app's data path at a temporary folder and remove it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "RenderFixture.h"
#include "engine/SceneManager.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextLayout.h"

namespace rendertest {
namespace {

using engine::TextLabel;

// A black 240x120 screen at 10 pixels per world unit, with text labels on it.
class Text : public RenderFixture {
protected:
    static constexpr int ScreenWidth = 240;
    static constexpr int ScreenHeight = 120;

    Text()
    {
        world.GetScreen().width = ScreenWidth;
        world.GetScreen().height = ScreenHeight;
        engine::Camera& camera = AddCamera("Camera", {0.0f, 0.0f, 0.0f, 1.0f});
        // The size is half the view's height in world units: 120 / 20 = 6, so 12 units cover 120
        // pixels.
        camera.SetOrthographicSize(ScreenHeight / 20.0f);
    }

    TextLabel& AddLabel(std::string text, engine::Color color = {1.0f, 1.0f, 1.0f, 1.0f}, float size = 3.0f)
    {
        auto& label = world.CreateObject("Label").AddComponent<TextLabel>();
        label.SetText(std::move(text));
        label.SetColor(color);
        label.SetFontSize(size);
        return label;
    }

    // Columns of the last frame where some pixel passes `test`, leftmost and rightmost; -1 if none.
    template <class Test>
    std::pair<int, int> Columns(Test test) const
    {
        // Columns are visited left to right, so the first hit fixes the left edge and each later
        // one moves the right edge. One hit settles a column, hence the break.
        int first = -1;
        int last = -1;
        for (int x = 0; x < ScreenWidth; ++x)
            for (int y = 0; y < ScreenHeight; ++y)
                if (test(At(x, y))) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
    int InkPixels() const
    {
        int count = 0;
        for (int x = 0; x < ScreenWidth; ++x)
            for (int y = 0; y < ScreenHeight; ++y)
                count += At(x, y) == Black ? 0 : 1;
        return count;
    }

    engine::TextImage Render(const std::string& text, engine::TextStyle style = {})
    {
        return engine::RenderText(world.GetSystem<engine::Fonts>(), text, style, "test");
    }
};

// A width of 0 means no wrapping, so such text breaks at newlines alone.
engine::TextStyle Wrapping(float width)
{
    engine::TextStyle style;
    style.wrapWidth = width;
    return style;
}

engine::TextStyle Plain()
{
    engine::TextStyle style;
    style.richText = false;
    return style;
}

// The thresholds leave out blended edges: a glyph pixel half covering black has a channel near
// 128, well under 200.
bool Reddish(Pixel p) { return p.r > 200 && p.g < 80 && p.b < 80; }
bool Greenish(Pixel p) { return p.g > 200 && p.r < 80 && p.b < 80; }

TEST_F(Text, AColourTagPaintsItsWordAndTheLabelColourPaintsTheRest)
{
    AddLabel("<color=#FF0000>RED</color> GREEN", {0.0f, 1.0f, 0.0f, 1.0f});
    world.Tick();
    const auto [redFirst, redLast] = Columns(Reddish);
    const auto [greenFirst, greenLast] = Columns(Greenish);
    ASSERT_GE(redFirst, 0) << "the tagged word draws red";
    ASSERT_GE(greenFirst, 0) << "the rest draws in the label's colour";
    EXPECT_LT(redLast, greenFirst) << "red only where the first word is";
    EXPECT_GT(greenLast - greenFirst, redLast - redFirst) << "GREEN is the longer word";
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(Text, BoldAndSizeTagsWidenTheGlyphRun)
{
    const int plain = Render("Hello world").width;
    EXPECT_GT(Render("<b>Hello world</b>").width, plain);
    EXPECT_GT(Render("<size=64>Hello world</size>").width, plain * 3 / 2);
    EXPECT_GT(Render("<b>Hello world</b>", Plain()).width, plain) << "without rich text the tags are letters";
}

TEST_F(Text, LinesWrapAtSpacesWithinTheWidthAndBreakAtNewlines)
{
    // The widest of the four words, so each fits alone while no two fit together.
    const int word = Render("three").width;
    struct Case {
        const char* what;
        const char* text;
        float wrapWidth;
        int lines;
    };
    const Case cases[] = {
        {"no width keeps one line", "one two three four", 0.0f, 1},
        {"a newline breaks", "one\ntwo", 0.0f, 2},
        {"a wide width keeps one line", "one two three four", 1000.0f, 1},
        {"a width of one word puts each word on its line", "one two three four", static_cast<float>(word), 4},
        {"a word wider than the width stays whole", "extraordinarily", 10.0f, 1},
        {"an empty line between two", "a\n\nb", 0.0f, 3},
    };
    for (const Case& c : cases) {
        const engine::TextImage image = Render(c.text, Wrapping(c.wrapWidth));
        EXPECT_EQ(image.lineCount, c.lines) << c.what;
        // The limit is checked just where wrapping happened: a width of 0 is no limit, and the
        // long single word is allowed to overrun its 10 pixels.
        if (c.wrapWidth > 0.0f && c.lines > 1) {
            EXPECT_LE(image.width, c.wrapWidth) << c.what;
        }
    }
    // Two and a half times the longest word holds two of these words but not all four, hence two
    // lines. Equal line heights then make the image exactly twice as high as one line.
    const engine::TextImage two = Render("one two three four", Wrapping(static_cast<float>(word) * 2.5f));
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_EQ(two.height, 2 * Render("one").height);
}

TEST_F(Text, MarksThatFollowASpaceStayWithTheWordBeforeThemAndNoBreakSpacesNeverBreak)
{
    const std::string nbsp = "\u00A0";
    const std::string narrow = "\u202F";
    struct Case {
        const char* what;
        std::string text;
        std::string widthOf; // the wrap width is this text's width
        std::vector<std::string> lines;
    };
    // In the first case the limit is the text without its mark, so the mark overflows. Breaking at
    // the space before it would strand the mark, so the break moves back and "visiteur !" goes
    // down as a whole.
    const std::vector<Case> cases = {
        {"a space before ! holds the mark to its word", "Ah, un visiteur !", "Ah, un visiteur",
         {"Ah, un", "visiteur !"}},
        {"a no-break space before ?", "Ou dessous" + nbsp + "?", "Ou dessous", {"Ou", "dessous" + nbsp + "?"}},
        {"a narrow no-break space before ;", "Merci" + narrow + "; au revoir", "Merci",
         {"Merci" + narrow + ";", "au", "revoir"}},
        {"two spaces before : and a tag around the mark", "La voil\u00E0  <b>:</b> ici", "La voil\u00E0",
         {"La", "voil\u00E0  :", "ici"}},
        {"a mark without a space before it never starts a line", "un deux!", "un deux", {"un", "deux!"}},
        {"a no-break space between words", "page 10" + nbsp + "km", "page 10", {"page", "10" + nbsp + "km"}},
        {"a mark after a newline stays where the newline put it", "oui\n! non", "", {"oui", "! non"}},
    };
    for (const Case& c : cases) {
        // An empty widthOf switches wrapping off, which leaves the newline as the one thing that
        // can break the line.
        const float width = c.widthOf.empty() ? 0.0f : static_cast<float>(Render(c.widthOf).width);
        // The expected lines hold no tags: BreakLines returns the text as drawn, with spaces
        // inside a line kept.
        EXPECT_EQ(engine::BreakLines(world.GetSystem<engine::Fonts>(), c.text, Wrapping(width), "test"), c.lines)
            << c.what;
        EXPECT_EQ(Render(c.text, Wrapping(width)).lineCount, static_cast<int>(c.lines.size())) << c.what;
    }
}

TEST_F(Text, ChineseAndJapaneseLinesNeverStartWithClosingMarksOrBreakAtNoBreakSpaces)
{
    // The expected breaks rest on the widths of this font's glyphs, so a machine without it skips
    // the test.
    if (!std::filesystem::exists("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"))
        GTEST_SKIP() << "fonts-droid-fallback is not installed (tools/install-deps.sh installs it)";
    engine::Fonts& fonts = world.GetSystem<engine::Fonts>();
    const float three = static_cast<float>(Render("日本語").width);
    const float two = static_cast<float>(Render("日本").width);
    // Four characters meet a limit of three. A break before the mark is forbidden, so the last
    // character goes down with it and the first line keeps two.
    EXPECT_EQ(engine::BreakLines(fonts, "日本語！", Wrapping(three), "test"), (std::vector<std::string>{"日本", "語！"}));
    EXPECT_EQ(engine::BreakLines(fonts, "日本語。", Wrapping(three), "test"), (std::vector<std::string>{"日本", "語。"}));
    // The limit would allow a break after the second character, but the no-break space ties it to
    // the third, so the break falls after the first.
    EXPECT_EQ(engine::BreakLines(fonts, "日本\u00A0語", Wrapping(two), "test"),
              (std::vector<std::string>{"日", "本\u00A0語"}));
    EXPECT_EQ(engine::BreakLines(fonts, "日本語", Wrapping(two), "test"), (std::vector<std::string>{"日本", "語"}))
        << "without a mark or a no-break space it still breaks between any two characters";
}

TEST_F(Text, AccentsAndCyrillicDrawGlyphs)
{
    for (const char* text : {"éàçüñ", "Привет", "Ωμέγα"}) {
        TextLabel& label = AddLabel(text);
        world.Tick();
        EXPECT_GT(InkPixels(), 50) << text;
        world.Destroy(label.GetSceneObject());
    }
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(Text, JapaneseDrawsWithTheFallbackFontAndWrapsBetweenCharacters)
{
    if (!std::filesystem::exists("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"))
        GTEST_SKIP() << "fonts-droid-fallback is not installed (tools/install-deps.sh installs it)";
    // Three characters set the limit for a text of eight that has no spaces, so a second line
    // proves a break between characters.
    const engine::TextImage one = Render("日本語");
    const engine::TextImage wrapped = Render("日本語のテキスト", Wrapping(static_cast<float>(one.width)));
    EXPECT_GE(wrapped.lineCount, 2);
    // The fallback's glyphs differ from one another; DejaVu's missing-glyph boxes all look alike.
    const auto same = [](const engine::TextImage& a, const engine::TextImage& b) {
        // Sizes are compared first, so the pixel loop never reads outside the second image.
        if (a.width != b.width || a.height != b.height)
            return false;
        for (int x = 0; x < a.width; ++x)
            for (int y = 0; y < a.height; ++y)
                if (!(a.texture->GetPixel(x, y) == b.texture->GetPixel(x, y)))
                    return false;
        return true;
    };
    EXPECT_FALSE(same(Render("日本語"), Render("日日日")));
    // This changes the Fonts the whole world shares, so it comes after the comparison that needs
    // the fallback.
    world.GetSystem<engine::Fonts>().ClearFallbacks();
    EXPECT_TRUE(same(Render("日本語"), Render("日日日"))) << "without the fallback every glyph is the missing box";
}

TEST_F(Text, AMissingOrBrokenFontNamesTheFileAndFallsBackToDejaVuSans)
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("quor-fonts-" + std::to_string(getpid()));
    std::filesystem::create_directories(data / "fonts");
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // label opens it.
    std::ofstream(data / "fonts" / "Broken.ttf") << "not a font";
    world.App().dataPath = data.string();
    TextLabel& missing = AddLabel("Missing");
    missing.SetFont("fonts/Nowhere");
    // Three units up and down is 30 pixels from the centre, inside the six units the camera shows
    // each way; apart, the two labels do not cover each other.
    missing.GetSceneObject().SetPosition({0.0f, 3.0f, 0.0f});
    TextLabel& broken = AddLabel("Broken");
    broken.SetFont("Broken");
    broken.GetSceneObject().SetPosition({0.0f, -3.0f, 0.0f});
    world.Tick();
    world.Tick();
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u) << "once per file, however many frames draw it";
    EXPECT_EQ(errors[0], "fonts/Nowhere: no such font (is it in the data folder " + data.string() +
                             ", its fonts/ folder or /usr/share/fonts/truetype/dejavu?); TextLabel of 'Label' falls "
                             "back to DejaVu Sans");
    // rfind from position 0 matches only at the start, so this is a prefix check; the reason in
    // the brackets is left open.
    EXPECT_EQ(errors[1].rfind((data / "fonts" / "Broken.ttf").string() + ": not a font that can be read (", 0), 0u)
        << errors[1];
    EXPECT_NE(errors[1].find("TextLabel of 'Label' falls back to DejaVu Sans"), std::string::npos) << errors[1];
    EXPECT_GT(InkPixels(), 100) << "both still draw";
    std::filesystem::remove_all(data);
}

// A load on a thread reads the font files its texts name, and DejaVu Sans for those that name none,
// before its scene is let in, so its first texts open their faces from memory; a font that is not
// there is still reported by the label that asks for it.
TEST_F(Text, AThreadedLoadReadsTheFontsItsTextsNameBeforeItsSceneIsLetIn)
{
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("quor-fonts-ahead-" + std::to_string(getpid()));
    std::filesystem::create_directories(data / "fonts");
    std::filesystem::create_directories(data / "scenes");
    std::filesystem::copy_file(std::string(engine::Fonts::SystemFolder) + "/DejaVuSans-Bold.ttf",
                               data / "fonts" / "Title.ttf");
    std::ofstream(data / "scenes" / "Shown.json") << R"({"objects": [
        {"name": "Named", "components": [{"type": "TextLabel", "settings": {"text": "A", "font": "Title"}}]},
        {"name": "Plain", "components": [{"type": "TextLabel", "settings": {"text": "B"}}]},
        {"name": "Lost", "components": [{"type": "TextLabel", "settings": {"text": "C", "font": "fonts/Nowhere"}}]}]})";
    world.App().dataPath = data.string();
    world.Scenes().SetBuildList({{"Shown", "scenes/Shown.json"}}, data.string());
    world.Scenes().SetWaitForReads(false);
    // Beside the fixture's camera.
    const auto load = world.Scenes().LoadSceneAsync("Shown", engine::LoadSceneMode::Additive);
    engine::Fonts& fonts = world.GetSystem<engine::Fonts>();
    // Ticks let the load advance, and the short sleep gives its thread time. The cap of 1000
    // frames turns a stuck load into a failed assertion instead of a hang.
    for (int frame = 0; frame < 1000 && !load->IsDone(); ++frame) {
        world.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->IsDone());
    // Its labels are awake, and draw from the next frame.
    EXPECT_TRUE(fonts.HasFile((data / "fonts" / "Title.ttf").string()));
    EXPECT_TRUE(fonts.HasFile(fonts.FileOf("")));
    // Reading ahead stays silent about the missing font; the single error comes a frame later,
    // once the label draws.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    world.Tick();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << "fonts/Nowhere, by the label that asks for it";
    std::filesystem::remove_all(data);
}

TEST_F(Text, TheImageIsKeptUntilTheTextOrStyleChangesAndFadesDoNotRedrawIt)
{
    TextLabel& label = AddLabel("Kept");
    world.Tick();
    world.Tick();
    EXPECT_EQ(label.RenderCount(), 1);
    label.SetAlpha(0.5f);
    world.Tick();
    EXPECT_EQ(label.RenderCount(), 1) << "alpha is applied when drawing";
    // White at alpha 0.5 over black is about 128, between the two thresholds of 100 and 140.
    const auto [first, last] = Columns([](Pixel p) { return p.r > 100; });
    EXPECT_GE(first, 0);
    EXPECT_EQ(Columns([](Pixel p) { return p.r > 140; }).first, -1) << "half white at most";
    label.SetText("Changed");
    world.Tick();
    EXPECT_EQ(label.RenderCount(), 2);
    // Unlike alpha, the colour is part of the image, so changing it costs a new one.
    label.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    world.Tick();
    EXPECT_EQ(label.RenderCount(), 3);
}

TEST_F(Text, ALabelSortsAmongSpritesByOrderInLayer)
{
    engine::SpriteRenderer& back = AddSquare("Back", {-0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 4.0f);
    engine::SpriteRenderer& front = AddSquare("Front", {3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, 4.0f);
    TextLabel& label = AddLabel("MM", {0.0f, 1.0f, 0.0f, 1.0f});
    // The orders differ from the order of creation (back, front, label), so a list in creation
    // order would fail.
    back.SetSortingOrder(0);
    label.SetSortingOrder(1);
    front.SetSortingOrder(2);
    world.Tick();
    engine::Camera& camera = *engine::Camera::Main();
    EXPECT_EQ(renderer.DrawList(camera), (std::vector<engine::Renderable*>{&back, &label, &front}));
    bool greenOverRed = false;
    bool greenOverBlue = false;
    for (int x = 0; x < ScreenWidth; ++x)
        for (int y = 0; y < ScreenHeight; ++y) {
            // At 10 pixels per unit the back sprite's centre is column 120 - 5 = 115 and the front
            // one's is 120 + 30 = 150. Green left of 115 therefore lies over red, and the limit of
            // 132 starts the other check on the front sprite's side.
            greenOverRed = greenOverRed || (Greenish(At(x, y)) && x < ScreenWidth / 2 - 5);
            greenOverBlue = greenOverBlue || (Greenish(At(x, y)) && x > ScreenWidth / 2 + 12);
        }
    EXPECT_TRUE(greenOverRed) << "the label covers the sprite behind it";
    EXPECT_FALSE(greenOverBlue) << "the sprite in front covers the label";
}

} // namespace
} // namespace rendertest
