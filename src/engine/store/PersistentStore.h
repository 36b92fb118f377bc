#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/EngineSystem.h"

struct sqlite3;

namespace engine {

class World;

// Integers by string key that survive restarts, in an SQLite file: at the application's --prefs path,
// or in the user's data folder. Each write is committed before the call returns, so a crash or a kill
// loses at most the write in flight and never corrupts the file. A file that SQLite reads and finds
// corrupt is reported, moved aside and replaced by an empty store. Anything else that keeps the file
// from being used (a lock held past the busy timeout, a directory or a device at the path, missing
// permissions) leaves the path as it is: one warning, and values are kept in memory for the run.
// Several processes may share one store; each write waits up to BusyTimeoutMs for the others.
class PersistentStore final : public EngineSystem {
public:
    explicit PersistentStore(World& world);
    explicit PersistentStore(const std::string& path);
    ~PersistentStore() override;
    PersistentStore(const PersistentStore&) = delete;
    PersistentStore& operator=(const PersistentStore&) = delete;

    std::optional<int> GetInt(std::string_view key) const;
    int GetInt(std::string_view key, int fallback) const { return GetInt(key).value_or(fallback); }
    bool HasKey(std::string_view key) const { return GetInt(key).has_value(); }
    // False when the write could not be made durable (it is logged).
    bool SetInt(std::string_view key, int value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Where the values live; empty when they are kept in memory only.
    const std::string& Path() const { return _path; }

    // The user's data folder for this game, where the store lives without --prefs.
    static std::string DefaultPath();

    static constexpr int BusyTimeoutMs = 5000;

private:
    enum class Opening { Opened, Corrupt, Unavailable };

    void Open(const std::string& path);
    Opening OpenFile(const std::string& path, std::string& problem);
    void OpenInMemory();
    void RunInMemory(const std::string& path, const std::string& problem);
    bool Execute(const char* sql, std::string& problem);
    void Close();
    // After a committed write: hands the file to the platform's storage where it has its own.
    bool Saved();

    sqlite3* _db = nullptr;
    std::string _path;
};

} // namespace engine
