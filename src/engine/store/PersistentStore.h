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
// loses at most the write in flight and never corrupts the file. A file that cannot be read as a store
// is reported, moved aside and replaced by an empty store; when no file can be opened at all, values
// are kept in memory for the run.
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

private:
    void Open(const std::string& path);
    bool OpenFile(const std::string& path, std::string& problem);
    void OpenInMemory();
    bool Execute(const char* sql, std::string& problem);
    void Close();
    // After a committed write: hands the file to the platform's storage where it has its own.
    bool Saved();

    sqlite3* _db = nullptr;
    std::string _path;
};

} // namespace engine
