/*
 * Sends each entry to the console, when enabled, and then to the registered sinks, all from one
 * shared state that also holds the current frame number and the next sink id. LogCapture and
 * LogFile are built on the same sinks: each registers a callback, keeps its id and removes it when
 * destroyed.
 */
#include "engine/Log.h"

#include <algorithm>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    Log::SinkId nextId = 1;
    bool console = true;
    long frame = 0;
};

// Built on first use, so static initializers in other files can already log or add sinks.
LogState& State()
{
    static LogState state;
    return state;
}

} // namespace

std::string_view LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
void Log::Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
void Log::Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

void Log::Write(LogLevel level, std::string text)
{
    LogState& state = State();
    const LogEntry entry{state.frame, level, std::move(text)};
    if (state.console)
        (level == LogLevel::Info ? std::cout : std::cerr) << LogLevelName(level) << ": " << entry.text << '\n';
    // A sink may remove itself while it runs, so walk a copy.
    const auto sinks = state.sinks;
    // The copy also fixes who hears this entry: a sink added during the walk starts with the next
    // entry, and one removed during it may still get this one.
    for (const auto& [id, sink] : sinks)
        sink(entry);
}

Log::SinkId Log::AddSink(Sink sink)
{
    LogState& state = State();
    state.sinks.emplace_back(state.nextId, std::move(sink));
    // Ids count up from 1 and are not reused, so removing an id twice does no harm, and LogFile
    // can use -1 for having no sink.
    return state.nextId++;
}

void Log::RemoveSink(SinkId id)
{
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
void Log::SetFrame(long frame) { State().frame = frame; }

// The callback holds the address of this object, which is why captures cannot be copied. The
// entries are declared before the sink id, so they exist before the first callback can come.
LogCapture::LogCapture() : _sink(Log::AddSink([this](const LogEntry& entry) { _entries.push_back(entry); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    // The whole text must match; a part of it is not enough.
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& entry) { return entry.level == level && entry.text == text; });
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const
{
    std::vector<std::string> texts;
    for (const LogEntry& entry : _entries)
        if (entry.level == level)
            texts.push_back(entry.text);
    return texts;
}

struct LogFile::State {
    std::ofstream stream;
};

bool LogFile::Open(const std::string& path)
{
    // The new stream is opened before the old sink is removed, so after a failed open an earlier
    // file goes on receiving entries.
    auto state = std::make_shared<State>();
    state->stream.open(path, std::ios::out | std::ios::trunc);
    if (!state->stream)
        return false;
    if (_sink >= 0)
        Log::RemoveSink(_sink);
    _state = state;
    // The callback shares ownership of the stream, which keeps it alive if the LogFile is
    // destroyed while Write still walks its copy of the sinks.
    _sink = Log::AddSink([state](const LogEntry& entry) {
        // One line per entry: line breaks inside a text are written as \n.
        std::string text = entry.text;
        // The search resumes after the two characters put in: in a text of 'a', line break, 'b',
        // the break at 1 is replaced and the search goes on at 3.
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
            text.replace(at, 1, "\\n");
        state->stream << entry.frame << ' ' << LogLevelName(entry.level) << ' ' << text << '\n';
        // Flushing each entry brings a write error into the stream's state at once, where
        // WroteEverything looks for it.
        state->stream.flush();
    });
    return true;
}

// True as well when no file was ever opened. The stream's error state is not cleared here, so one
// failure keeps the answer false for that file.
bool LogFile::WroteEverything() const { return !_state || _state->stream.good(); }

LogFile::~LogFile()
{
    if (_sink >= 0)
        Log::RemoveSink(_sink);
}

} // namespace engine
