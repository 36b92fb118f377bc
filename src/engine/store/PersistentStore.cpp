#include "engine/store/PersistentStore.h"

#include <SDL.h>
#include <chrono>
#include <filesystem>
#include <sqlite3.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/store/BrowserStorage.h"

namespace engine {
namespace {

// Prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (db)
            sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return _statement != nullptr; }
    sqlite3_stmt* get() const { return _statement; }
    void Bind(int index, std::string_view text)
    {
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(_statement, index, value); }

private:
    sqlite3_stmt* _statement = nullptr;
};

} // namespace

PersistentStore::PersistentStore(World& world)
{
    const std::string& path = world.App().prefsPath;
    Open(path.empty() ? DefaultPath() : path);
}

PersistentStore::PersistentStore(const std::string& path) { Open(path); }

PersistentStore::~PersistentStore() { Close(); }

std::string PersistentStore::DefaultPath()
{
    char* folder = SDL_GetPrefPath("Quor", "Quor");
    if (!folder)
        return {};
    std::string path = std::string(folder) + "prefs.sqlite";
    SDL_free(folder);
    return path;
}

void PersistentStore::Close()
{
    if (_db)
        sqlite3_close(_db);
    _db = nullptr;
}

bool PersistentStore::Execute(const char* sql, std::string& problem)
{
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    problem = message ? message : sqlite3_errmsg(_db);
    sqlite3_free(message);
    return false;
}

bool PersistentStore::OpenFile(const std::string& path, std::string& problem)
{
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        problem = _db ? sqlite3_errmsg(_db) : "out of memory";
        Close();
        return false;
    }
    // WAL with full syncs: a committed write survives a crash, and a torn one is rolled back on open.
    const bool ready = Execute("PRAGMA journal_mode=WAL", problem) && Execute("PRAGMA synchronous=FULL", problem) &&
                       Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                               problem);
    if (ready) {
        Statement check(_db, "PRAGMA quick_check");
        if (check && sqlite3_step(check.get()) == SQLITE_ROW) {
            const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            if (result && std::string_view(result) == "ok")
                return true;
            problem = result ? result : "the integrity check failed";
        } else {
            problem = sqlite3_errmsg(_db);
        }
    }
    Close();
    return false;
}

void PersistentStore::OpenInMemory()
{
    std::string problem;
    sqlite3_open(":memory:", &_db);
    Execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)", problem);
    _path.clear();
}

void PersistentStore::Open(const std::string& path)
{
    if (path.empty()) {
        Log::Warning("The persistent store has no folder to live in; values are kept for this run only");
        OpenInMemory();
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string problem;
    if (OpenFile(path, problem)) {
        _path = path;
        return;
    }
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string aside = path + ".unreadable-" + std::to_string(stamp);
    std::error_code moved;
    std::filesystem::rename(path, aside, moved);
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::remove(path + suffix, ignored);
    if (moved) {
        Log::Error(path + ": the persistent store cannot be read (" + problem + ") nor moved aside (" +
                   moved.message() + "); values are kept for this run only");
        OpenInMemory();
        return;
    }
    Log::Error(path + ": the persistent store cannot be read (" + problem + "); it was moved to " + aside +
               " and an empty store takes its place");
    std::string again;
    if (OpenFile(path, again)) {
        _path = path;
        return;
    }
    Log::Error(path + ": a new persistent store cannot be made (" + again + "); values are kept for this run only");
    OpenInMemory();
}

std::optional<int> PersistentStore::GetInt(std::string_view key) const
{
    Statement select(_db, "SELECT value FROM prefs WHERE key = ?1");
    if (!select)
        return std::nullopt;
    select.Bind(1, key);
    if (sqlite3_step(select.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int(select.get(), 0);
}

bool PersistentStore::SetInt(std::string_view key, int value)
{
    Statement upsert(_db, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (upsert) {
        upsert.Bind(1, key);
        upsert.Bind(2, value);
        if (sqlite3_step(upsert.get()) == SQLITE_DONE)
            return Saved();
    }
    Log::Error("The persistent store could not keep \"" + std::string(key) + "\": " + sqlite3_errmsg(_db));
    return false;
}

bool PersistentStore::DeleteKey(std::string_view key)
{
    Statement remove(_db, "DELETE FROM prefs WHERE key = ?1");
    if (!remove)
        return false;
    remove.Bind(1, key);
    return sqlite3_step(remove.get()) == SQLITE_DONE && Saved();
}

bool PersistentStore::DeleteAll()
{
    std::string problem;
    return Execute("DELETE FROM prefs", problem) && Saved();
}

bool PersistentStore::Saved()
{
    if (!_path.empty())
        SaveBrowserStorage();
    return true;
}

} // namespace engine
