#include "engine/Replay.h"

#include <fstream>
#include <sstream>

#include "engine/World.h"

namespace engine {

std::optional<Replay> Replay::Read(const std::string& path, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

std::optional<Replay> Replay::Parse(const std::string& text, const std::string& fileName, std::string& error)
{
    Replay replay;
    std::istringstream lines(text);
    std::string line;
    long previousFrame = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto fail = [&](const std::string& message) {
            error = fileName + ":" + std::to_string(number) + ": " + message;
            return std::nullopt;
        };
        if (const std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        Step step;
        std::string kind;
        std::string first;
        if (!(words >> first))
            continue; // a blank or comment line
        std::istringstream frameWord(first);
        if (!(frameWord >> step.frame) || !frameWord.eof())
            return fail("expected a frame number at the start of the line, not \"" + first + "\"");
        if (step.frame < 1)
            return fail("frames are numbered from 1");
        if (step.frame < previousFrame)
            return fail("frame " + std::to_string(step.frame) + " comes after frame " + std::to_string(previousFrame));
        previousFrame = step.frame;
        if (!(words >> kind))
            return fail("expected an event after the frame number: move, down, up, cancel, focus, resize or quit");
        if (kind == "move" || kind == "down" || kind == "up" || kind == "cancel") {
            step.pointer.kind = kind == "move"   ? PointerEvent::Kind::Move
                                : kind == "down" ? PointerEvent::Kind::Down
                                : kind == "up"   ? PointerEvent::Kind::Up
                                                 : PointerEvent::Kind::Cancel;
            if (!(words >> step.pointer.position.x >> step.pointer.position.y))
                return fail("expected the x and y of the pointer in screen pixels after \"" + kind + "\"");
            std::string button;
            if (words >> button) {
                if (button != "0" && button != "1" && button != "2")
                    return fail("the button must be 0, 1 or 2, not \"" + button + "\"");
                step.pointer.button = button[0] - '0';
            }
        } else if (kind == "focus") {
            std::string value;
            words >> value;
            if (value != "on" && value != "off")
                return fail("expected \"focus on\" or \"focus off\"");
            step.kind = Step::Kind::Focus;
            step.focused = value == "on";
        } else if (kind == "resize") {
            // The renderer draws a frame of this many pixels, so a size is kept to what a screen has.
            constexpr int largest = 16384;
            if (!(words >> step.width >> step.height) || step.width < 1 || step.height < 1 || step.width > largest ||
                step.height > largest)
                return fail("expected the width and height of the screen in pixels (1 to 16384) after \"resize\"");
            step.kind = Step::Kind::Resize;
        } else if (kind == "quit") {
            step.kind = Step::Kind::Quit;
        } else {
            return fail("unknown event \"" + kind + "\": expected move, down, up, cancel, focus, resize or quit");
        }
        std::string extra;
        if (words >> extra)
            return fail("unexpected \"" + extra + "\" at the end of the line");
        replay._steps.push_back(step);
    }
    return replay;
}

void Replay::Feed(World& world, long frame)
{
    for (; _next < _steps.size() && _steps[_next].frame <= frame; ++_next) {
        const Step& step = _steps[_next];
        switch (step.kind) {
        case Step::Kind::Pointer: world.GetInput().Push(step.pointer); break;
        case Step::Kind::Focus: world.SetApplicationFocus(step.focused); break;
        case Step::Kind::Resize:
            world.GetScreen().width = step.width;
            world.GetScreen().height = step.height;
            break;
        case Step::Kind::Quit: world.App().Quit(); break;
        }
    }
}

} // namespace engine
