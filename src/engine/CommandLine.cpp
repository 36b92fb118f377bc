/*
 * Turns the program's arguments into RunOptions in one pass from left to right. Options that take
 * a value pull the next argument through a shared lambda, and numbers go through ParseNumber and a
 * range check. The first mistake fills `error` and ends the parse with nothing returned. Rules
 * that join two options wait until the loop is over, so the order they were typed in makes no
 * difference.
 */
#include "engine/CommandLine.h"

#include <cmath>

#include "engine/Compat.h"

namespace engine {
namespace {

// Succeeds only when the whole text is one number that fits T. "12" passes; "12x" stops at the x,
// so `rest` is not the end and it fails. from_chars skips no spaces and takes no leading plus, so
// " 12" and "+12" fail too, as does empty text.
template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    const auto [rest, failure] = std::from_chars(text.data(), end, out);
    return failure == std::errc() && rest == end;
}

} // namespace

// Written by hand apart from the parser, so a new option has to be added both here and in
// ParseCommandLine's chain.
std::string Usage()
{
    return "usage: quor [options]\n"
           "  --headless             run without a window\n"
           "  --frames N             stop after N frames\n"
           "  --fixed-dt SECONDS     every frame lasts this long (headless runs: 1/60 s)\n"
           "  --data DIR             the shipped data folder (default: ./data, data/ beside the\n"
           "                         executable, or the one it was built from)\n"
           "  --scene NAME|INDEX     start in this scene of the build list (default: index 0)\n"
           "  --platform P           simulate desktop, android or ios\n"
           "  --screen WxH           the screen's size in pixels (default: 1280x720)\n"
           "  --dpi N                the screen's dots per inch (default: 96)\n"
           "  --seed N               seed the random generator\n"
           "  --no-render            run frames without drawing\n"
           "  --screenshot PATH      write the last frame drawn as a PNG when the run ends\n"
           "  --inspector            open the inspector over the game (F1 shows and hides it)\n"
           "  --watch                reload the running scene or the string table when its file changes\n"
           "  --log-file PATH        write the log there, one line per entry\n"
           "  --replay FILE          scripted pointer input (docs/replay-format.md)\n"
           "  --prefs PATH           where the persistent store keeps its values\n"
           "  --profile PATH         write each frame's time and its stages' times there, as CSV\n"
           "  --help, -h             show this text\n";
}

// An option given twice keeps its later value: "--frames 5 --frames 9" runs 9 frames. `error` is
// written only on failure, so the returned optional, not the text, tells whether the parse
// succeeded.
std::optional<RunOptions> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error)
{
    RunOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so the loop does
        // not read it again as an option. In "--frames -1" the -1 therefore reaches the range
        // check, which refuses it.
        const auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--inspector") {
            options.inspector = true;
        } else if (option == "--watch") {
            options.watch = true;
        } else if (option == "--no-render") {
            options.render = false;
        } else if (option == "--help" || option == "-h") {
            // Help does not end the parse: a bad option after it still makes the whole command
            // line fail.
            options.help = true;
        } else if (option == "--frames") {
            if (!value(text))
                return std::nullopt;
            // Zero is a valid count. Negative ones are refused, so the default of -1, no limit,
            // comes only from leaving the option out.
            if (!ParseNumber(text, options.frames) || options.frames < 0) {
                error = "--frames expects a whole number of frames, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (option == "--fixed-dt") {
            if (!value(text))
                return std::nullopt;
            // Written as "not above 0" so that NaN, for which every comparison is false, is
            // refused as well; the upper limit catches infinity.
            if (!ParseNumber(text, options.fixedDeltaTime) || !(options.fixedDeltaTime > 0.0) ||
                options.fixedDeltaTime > 1.0) {
                error = "--fixed-dt expects seconds above 0 and at most 1, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (option == "--data") {
            if (!value(options.dataPath))
                return std::nullopt;
        } else if (option == "--scene") {
            // Kept as text, since it may be a name or an index; nothing is looked up here.
            if (!value(options.scene))
                return std::nullopt;
        } else if (option == "--platform") {
            if (!value(text))
                return std::nullopt;
            // Names must match exactly, so "Android" is refused.
            if (text == "desktop")
                options.platform = Platform::Desktop;
            else if (text == "android")
                options.platform = Platform::Android;
            else if (text == "ios")
                options.platform = Platform::IOS;
            else {
                error = "--platform expects desktop, android or ios, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (option == "--screen") {
            if (!value(text))
                return std::nullopt;
            // Split at the first x: "1920x1080" gives 1920 and 1080. In "1920x1080x2" the second
            // part is "1080x2", which ParseNumber refuses, and "1920x" leaves an empty one,
            // refused too.
            const std::size_t x = text.find('x');
            if (x == std::string::npos || !ParseNumber(text.substr(0, x), options.screenWidth) ||
                !ParseNumber(text.substr(x + 1), options.screenHeight) || options.screenWidth <= 0 ||
                options.screenHeight <= 0) {
                error = "--screen expects WIDTHxHEIGHT in pixels, such as 1920x1080, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (option == "--dpi") {
            if (!value(text))
                return std::nullopt;
            // The negated comparison refuses NaN along with negative values, and HUGE_VALF is
            // infinity. Zero passes.
            if (!ParseNumber(text, options.dpi) || !(options.dpi >= 0.0f) || options.dpi == HUGE_VALF) {
                error = "--dpi expects a number of dots per inch, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (option == "--seed") {
            if (!value(text))
                return std::nullopt;
            // Parsed into a local first, so `options.seed` stays empty unless a seed was given and
            // 0 remains a seed like the others. The type is unsigned 32-bit: "-1" and "4294967296"
            // both fail.
            std::uint32_t seed = 0;
            if (!ParseNumber(text, seed)) {
                error = "--seed expects a whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (option == "--log-file") {
            if (!value(options.logFile))
                return std::nullopt;
        } else if (option == "--replay") {
            if (!value(options.replayFile))
                return std::nullopt;
        } else if (option == "--prefs") {
            if (!value(options.prefsPath))
                return std::nullopt;
        } else if (option == "--screenshot") {
            if (!value(options.screenshotPath))
                return std::nullopt;
        } else if (option == "--profile") {
            if (!value(options.profilePath))
                return std::nullopt;
        } else {
            // Arguments without dashes land here too, as there are no positional ones.
            error = "unknown option \"" + option + "\"";
            return std::nullopt;
        }
    }
    if (!options.render && !options.screenshotPath.empty()) {
        error = "--screenshot needs frames to be drawn: leave out --no-render";
        return std::nullopt;
    }
    // Zero can only mean that --fixed-dt was left out, because the parse refuses a typed 0. A
    // headless run given 0.02 keeps it.
    if (options.headless && options.fixedDeltaTime == 0.0)
        options.fixedDeltaTime = 1.0 / 60.0;
    return options;
}

} // namespace engine
