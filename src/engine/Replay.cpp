/*
 * Turns a replay script into steps and plays them into a World. Parse checks the whole text up
 * front, so Feed meets only well-formed steps; Read is Parse on a file's text. Feed walks the
 * steps with _next, and Apply carries out those that are due. At a wait step BeginWait creates
 * _wait, and Feed asks WaitMet until the wait is met, which moves _origin, or runs out, which sets
 * _failure for good. Feed counts on one call before each frame, with frame numbers rising by one.
 */
#include "engine/Replay.h"

#include <sstream>

#include "engine/DataFile.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"

namespace engine {
namespace {

// Shared by two messages of Parse, so it has to list the same events as the branches there.
constexpr const char* EventNames = "move, down, up, cancel, key, focus, resize, wait or quit";

// A word of a wait line: a run of characters without spaces, or a text in double quotes that may hold
// them. False when there is no word, or a quote is left open (`open` says which).
bool ReadWord(std::istringstream& words, std::string& word, bool& open)
{
    open = false;
    word.clear();
    words >> std::ws;
    if (words.peek() != '"')
        return static_cast<bool>(words >> word);
    words.get();
    // getline stops at the closing quote without reaching the end of the stream, so eof means that
    // the quote was never closed. An empty pair of quotes succeeds with an empty word, which Parse
    // refuses itself.
    if (!std::getline(words, word, '"') || words.eof()) {
        open = words.eof();
        return false;
    }
    return true;
}

} // namespace

// The wait under way: from which frame it watches, until when, and what it has seen of the log.
struct Replay::Wait {
    long lastFrame = 0;      // the last frame of the replay's count in which it may still be met
    long firstWorldFrame = 0; // state entries of this world frame or later count
    std::shared_ptr<bool> logSeen = std::make_shared<bool>(false);
    Log::SinkId sink = -1;

    // Removes the log sink however the wait ends: met, timed out or dropped with its replay. A
    // state wait adds no sink and keeps the -1.
    ~Wait()
    {
        if (sink >= 0)
            Log::RemoveSink(sink);
    }
};

// These are defaulted here rather than in the header because the unique_ptr to Wait needs the
// complete type to delete it.
Replay::Replay() = default;
Replay::~Replay() = default;
Replay::Replay(Replay&&) noexcept = default;
Replay& Replay::operator=(Replay&&) noexcept = default;

std::optional<Replay> Replay::Read(const std::string& path, std::string& error)
{
    std::string text, problem;
    if (!ReadDataFile(path, text, problem)) {
        // A file that cannot be read is reported by its path alone, since no line has been
        // reached.
        error = path + ": " + problem;
        return std::nullopt;
    }
    return Parse(text, path, error);
}

// Stops at the first bad line and returns nothing, so a script is never played in part because of
// a typing error further down.
std::optional<Replay> Replay::Parse(const std::string& text, const std::string& fileName, std::string& error)
{
    Replay replay;
    replay._fileName = fileName;
    std::istringstream lines(text);
    std::string line;
    long previousFrame = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Writes the message behind a prefix such as "file:12: " and hands back nullopt, so a
        // check can report and leave Parse in one statement.
        const auto fail = [&](const std::string& message) {
            error = fileName + ":" + std::to_string(number) + ": " + message;
            return std::nullopt;
        };
        // The cut comes before any word is read, so a # ends the line inside quotes too.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        Step step;
        step.line = number;
        std::string kind;
        std::string first;
        if (!(words >> first))
            continue; // a blank or comment line
        // The word gets a stream of its own so that it must be a number to its last character:
        // "12" reads up to the end, while "12x" leaves the x and fails.
        std::istringstream frameWord(first);
        if (!(frameWord >> step.frame) || !frameWord.eof())
            return fail("expected a frame number at the start of the line, not \"" + first + "\"");
        if (step.frame < 1)
            return fail("frames are numbered from 1");
        // Equal numbers are allowed; their events are applied in the order of the lines. Feed
        // looks only at the next step, so a smaller number after a larger one would be held back
        // until the larger one was due.
        if (step.frame < previousFrame)
            return fail("frame " + std::to_string(step.frame) + " comes after frame " + std::to_string(previousFrame));
        previousFrame = step.frame;
        if (!(words >> kind))
            return fail(std::string("expected an event after the frame number: ") + EventNames);
        if (kind == "move" || kind == "down" || kind == "up" || kind == "cancel") {
            // step.kind is left alone here because a Step starts out as Pointer.
            step.pointer.kind = kind == "move"   ? PointerEvent::Kind::Move
                                : kind == "down" ? PointerEvent::Kind::Down
                                : kind == "up"   ? PointerEvent::Kind::Up
                                                 : PointerEvent::Kind::Cancel;
            if (!(words >> step.pointer.position.x >> step.pointer.position.y))
                return fail("expected the x and y of the pointer in screen pixels after \"" + kind + "\"");
            std::string button;
            // The button is optional; without one the event keeps its default.
            if (words >> button) {
                if (button != "0" && button != "1" && button != "2")
                    return fail("the button must be 0, 1 or 2, not \"" + button + "\"");
                step.pointer.button = button[0] - '0';
            }
        } else if (kind == "key") {
            std::string direction;
            std::string name;
            words >> direction >> name;
            if ((direction != "down" && direction != "up") || name.empty())
                return fail("expected \"key down NAME\" or \"key up NAME\"");
            step.kind = Step::Kind::Key;
            step.key = {KeyNamed(name), direction == "down"};
            if (step.key.key == Key::None)
                return fail("unknown key \"" + name + "\": expected a key name such as Escape, Space, A, Alpha1 or F1");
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
        } else if (kind == "wait") {
            std::string what;
            bool open = false;
            words >> what;
            const char* usage =
                R"(expected "wait log TEXT" or "wait state OBJECT STATE", then "within FRAMES" if need be)";
            if (what == "log") {
                step.kind = Step::Kind::WaitLog;
                if (!ReadWord(words, step.text, open) || step.text.empty())
                    return fail(open ? "the text in quotes has no closing \"" : usage);
            } else if (what == "state") {
                step.kind = Step::Kind::WaitState;
                if (!ReadWord(words, step.text, open) || !ReadWord(words, step.state, open) || step.text.empty() ||
                    step.state.empty())
                    return fail(open ? "the text in quotes has no closing \"" : usage);
            } else {
                return fail(usage);
            }
            std::string within;
            // Without this part the step keeps DefaultWaitFrames.
            if (words >> within) {
                if (within != "within")
                    return fail("unexpected \"" + within +
                                "\" at the end of the line (a text with spaces goes in double quotes)");
                std::string count;
                words >> count;
                std::istringstream countWord(count);
                if (!(countWord >> step.within) || !countWord.eof() || step.within < 1)
                    return fail("expected the number of frames (1 or more) after \"within\"");
            }
            // The lines after a wait count their frames from it.
            previousFrame = 0;
        } else if (kind == "quit") {
            step.kind = Step::Kind::Quit;
        } else {
            return fail("unknown event \"" + kind + "\": expected " + EventNames);
        }
        // Catches leftovers for all kinds of event. Where an optional word was missing, the stream
        // has already failed and this read finds nothing either.
        std::string extra;
        if (words >> extra)
            return fail("unexpected \"" + extra + "\" at the end of the line");
        replay._steps.push_back(step);
    }
    return replay;
}

bool Replay::Feed(World& world, long frame)
{
    // A failed replay stays failed: no later step is applied.
    if (!_failure.empty())
        return false;
    for (;;) {
        // _next stays on the wait step as long as _wait exists, and both WaitMet and the failure
        // message read their step through it. A wait met in frame 12 is noticed by Feed for frame
        // 13: _origin becomes 12, and a following line numbered 1 is applied in that same call, as
        // 12 + 1 is not above 13.
        if (_wait) {
            if (!WaitMet(world)) {
                if (frame <= _wait->lastFrame)
                    return true;
                const Step& step = _steps[_next];
                _failure = _fileName + ":" + std::to_string(step.line) + ": waited " + std::to_string(step.within) +
                           " frames for ";
                if (step.kind == Step::Kind::WaitLog)
                    _failure += "a log line containing \"" + step.text + "\"";
                else
                    _failure += "'" + step.text + "' to enter the state '" + step.state + "'";
                _wait.reset();
                return false;
            }
            // Met in the frame that has just run: the next lines count from it.
            _origin = frame - 1;
            _wait.reset();
            ++_next;
            continue;
        }
        // Steps are in order between waits, so the first one not yet due ends the search.
        if (_next >= _steps.size() || _origin + _steps[_next].frame > frame)
            return true;
        const Step& step = _steps[_next];
        if (step.kind == Step::Kind::WaitLog || step.kind == Step::Kind::WaitState) {
            // _next is not advanced; the next pass of the loop finds _wait set and normally
            // returns to let the frame run.
            BeginWait(world, step, frame);
            continue;
        }
        Apply(world, step);
        ++_next;
    }
}

void Replay::Apply(World& world, const Step& step)
{
    // Pointer and key events go to the world's input, while the other kinds act on the world
    // directly. After a quit, Feed still goes on with the steps due in the same frame.
    switch (step.kind) {
    case Step::Kind::Pointer: world.GetInput().Push(step.pointer); break;
    case Step::Kind::Key: world.GetInput().Push(step.key); break;
    case Step::Kind::Focus: world.SetApplicationFocus(step.focused); break;
    case Step::Kind::Resize:
        world.GetScreen().width = step.width;
        world.GetScreen().height = step.height;
        break;
    case Step::Kind::Quit: world.App().Quit(); break;
    case Step::Kind::WaitLog:
    case Step::Kind::WaitState: break; // Feed holds the script at these
    }
}

void Replay::BeginWait(World& world, const Step& step, long frame)
{
    _wait = std::make_unique<Wait>();
    // Counts the coming frame as the first: a wait begun before frame 10 with 5 frames gets 14.
    // Feed for frame 14 still lets it run, and Feed for frame 15 looks at what it did before
    // giving up.
    _wait->lastFrame = frame + step.within - 1;
    // The frame about to run is the first one watched.
    _wait->firstWorldFrame = world.GetTime().frameCount + 1;
    if (step.kind == Step::Kind::WaitLog)
        _wait->sink = Log::AddSink([seen = _wait->logSeen, text = step.text](const LogEntry& entry) {
            if (entry.text.find(text) != std::string::npos)
                *seen = true;
        });
}

bool Replay::WaitMet(World& world) const
{
    const Step& step = _steps[_next];
    if (step.kind == Step::Kind::WaitLog)
        return *_wait->logSeen;
    for (const StateMachine* machine : world.FindComponents<StateMachine>(SearchScope::LoadedScenes, true)) {
        // Names need not be unique: one matching machine that entered the state is enough.
        if (machine->Name() != step.text)
            continue;
        // The history is searched rather than the current state, so a state entered and left again
        // within one frame is still found. The frame test keeps out entries from before the wait.
        for (const TransitionRecord& record : machine->RecentTransitions())
            if (record.to == step.state && record.frame >= _wait->firstWorldFrame)
                return true;
    }
    return false;
}

} // namespace engine
