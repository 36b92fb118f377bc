#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    long frame = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The engine log. Every entry goes to each sink in the order they were added; the console sink is on
// by default and can be silenced (tests do, and capture entries instead).
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkId = int;

    static void Info(std::string text);
    static void Warning(std::string text);
    static void Error(std::string text);
    static void Write(LogLevel level, std::string text);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    static void SetConsoleEnabled(bool enabled);
    // The frame number written with each entry; the world sets it as frames run.
    static void SetFrame(long frame);
};

// Collects every entry while it lives: the tests' way to check exact log texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    bool Contains(LogLevel level, std::string_view text) const;
    std::vector<std::string> Texts(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    Log::SinkId _sink;
};

// Writes one line per entry to a file: the frame number, the level, then the text.
class LogFile {
public:
    // Returns false when the file cannot be opened for writing.
    bool Open(const std::string& path);
    // False once a line could not be written (a full disk, /dev/full): the file is incomplete.
    bool WroteEverything() const;
    ~LogFile();

private:
    struct State;
    std::shared_ptr<State> _state;
    Log::SinkId _sink = -1;
};

} // namespace engine
