/*
 * Keeps integer settings in an SQLite table, falling back to a database in memory when the file
 * cannot serve. Opening sorts the file into usable, corrupt or unavailable, and only a corrupt one
 * is moved aside and replaced. After that, reads and writes run the same statements on whichever
 * database was opened. An empty `_path` marks the memory case, which is how a finished write knows
 * there is no file to hand on.
 */
#include "engine/store/PersistentStore.h"

#include <SDL.h>
#include <chrono>
#include <filesystem>
#include <sqlite3.h>
#include <thread>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/store/BrowserStorage.h"

namespace engine {
namespace {

// Prepared statement that finalizes itself.
class Statement {
public:
    // A null database or SQL that fails to prepare leaves the statement null, so callers test it
    // before binding or stepping.
    Statement(sqlite3* db, const char* sql)
    {
        if (db)
            sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(_statement); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return _statement != nullptr; }
    sqlite3_stmt* get() const { return _statement; }
    void Bind(int index, std::string_view text)
    {
        // The length is passed because a string_view need not end in a null character.
        // SQLITE_TRANSIENT makes SQLite copy the text, so the view may go away before the step.
        // Parameter indexes start at 1.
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
    // SDL returns the folder with a trailing separator, so the file name is appended directly. The
    // string belongs to the caller and is released with SDL_free.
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
    // Cleared so that another open can follow and the destructor does not close the handle again.
    _db = nullptr;
}

bool PersistentStore::Execute(const char* sql, std::string& problem)
{
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // Taken at once, since a later call on the connection may replace its message. On success
    // `problem` is left untouched.
    problem = message ? message : sqlite3_errmsg(_db);
    sqlite3_free(message);
    return false;
}

PersistentStore::Opening PersistentStore::OpenFile(const std::string& path, std::string& problem)
{
    // Common exit for a failed open. Error texts that come from the connection must be in
    // `problem` before this runs, because it closes the connection; an empty one gets the generic
    // text for the code.
    const auto fail = [&](int code) {
        if (problem.empty())
            problem = sqlite3_errstr(code);
        // Extended codes carry the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
        const int primary = code & 0xff;
        Close();
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Opening::Corrupt : Opening::Unavailable;
    };
    const int opened = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it has to be closed;
        // it is null only when memory ran out.
        problem = _db ? sqlite3_errmsg(_db) : "out of memory";
        return fail(opened);
    }
    // Another game on the same file holds its lock for one short write at a time: wait for it.
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    // A file the user may not write opens read-only; every write would fail later.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        problem = "the file cannot be written";
        return fail(SQLITE_READONLY);
    }
    // WAL with full syncs: a committed write survives a crash, and a torn one is rolled back on open.
    // Switching to WAL while another game opens the same new file can be refused as busy without
    // SQLite waiting (it would deadlock), so the setup is tried again until the busy timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(BusyTimeoutMs);
    // One deadline covers all three statements. Busy and locked are retried after 5 ms until it
    // passes, and other errors fail at once. IF NOT EXISTS lets the same setup run on an existing
    // store.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"})
        while (!Execute(sql, problem)) {
            const int code = sqlite3_extended_errcode(_db);
            const int primary = code & 0xff;
            if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= deadline)
                return fail(code);
            problem.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    // The check gives a single row "ok" for a sound file and otherwise rows that describe damage,
    // of which the first becomes the reported problem.
    Statement check(_db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        problem = sqlite3_errmsg(_db);
        return fail(sqlite3_extended_errcode(_db));
    }
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (result && std::string_view(result) == "ok")
        return Opening::Opened;
    problem = result ? result : "the integrity check failed";
    return fail(SQLITE_CORRUPT);
}

void PersistentStore::OpenInMemory()
{
    std::string problem;
    // Overwrites `_db`, so an earlier connection must have been closed by now.
    sqlite3_open(":memory:", &_db);
    Execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)", problem);
    _path.clear();
}

void PersistentStore::RunInMemory(const std::string& path, const std::string& problem)
{
    Log::Warning(path + ": the persistent store cannot be used (" + problem +
                 "); the file is left as it is and values are kept for this run only");
    OpenInMemory();
}

void PersistentStore::Open(const std::string& path)
{
    if (path.empty()) {
        Log::Warning("The persistent store has no folder to live in; values are kept for this run only");
        OpenInMemory();
        return;
    }
    // Only a regular file, or nothing yet, can become the store: a directory, a device or a FIFO at the
    // path is somebody else's and is never opened, renamed or deleted.
    std::error_code status;
    // Links are followed, so a link to a regular file is accepted. If the path cannot be examined,
    // the type is neither of the two and `status` supplies the reason.
    const auto kind = std::filesystem::status(path, status).type();
    if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular) {
        RunInMemory(path, status ? status.message() : "it is not a regular file");
        return;
    }
    std::error_code ignored;
    // SQLite creates the file but not its folders. A failure here is ignored because the open that
    // follows then fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string problem;
    const Opening opening = OpenFile(path, problem);
    if (opening == Opening::Opened) {
        _path = path;
        return;
    }
    // A locked or unwritable file may be sound and in use by another process, so it must not reach
    // the renaming below.
    if (opening == Opening::Unavailable) {
        RunInMemory(path, problem);
        return;
    }
    // SQLite read the file and found it corrupt: keep it, with its journal, for whoever wants to look.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // With a stamp of 1000, "prefs.sqlite" is kept as "prefs.sqlite.unreadable-1000".
    const std::string aside = path + ".unreadable-" + std::to_string(stamp);
    std::error_code moved;
    std::filesystem::rename(path, aside, moved);
    if (moved) {
        Log::Error(path + ": the persistent store cannot be read (" + problem + ") nor moved aside (" +
                   moved.message() + "); values are kept for this run only");
        OpenInMemory();
        return;
    }
    // SQLite finds these by the database's name, so left behind they would sit beside the new
    // store as if they were its own. Either may be missing, hence the ignored error.
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::rename(path + suffix, aside + suffix, ignored);
    Log::Error(path + ": the persistent store cannot be read (" + problem + "); it was moved to " + aside +
               " and an empty store takes its place");
    // Tried only once more: any outcome but Opened, even Corrupt, ends in memory.
    std::string again;
    if (OpenFile(path, again) == Opening::Opened) {
        _path = path;
        return;
    }
    RunInMemory(path, "a new store cannot be made: " + again);
}

std::optional<int> PersistentStore::GetInt(std::string_view key) const
{
    // A failed read and an absent key both give nullopt, while a stored 0 comes back as 0.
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
    // The key is the primary key, so writing 5 over a stored 1 takes the conflict branch and
    // updates that row. As a single statement outside a transaction, it is committed when the step
    // reports SQLITE_DONE.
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
    // Deleting a key that does not exist also succeeds.
    return sqlite3_step(remove.get()) == SQLITE_DONE && Saved();
}

bool PersistentStore::DeleteAll()
{
    std::string problem;
    // Only the rows go; the table stays for later writes.
    return Execute("DELETE FROM prefs", problem) && Saved();
}

bool PersistentStore::Saved()
{
    // The result is true in either case, so callers can chain it after their own success test. It
    // says nothing about the browser copy, which ends later.
    if (!_path.empty())
        SaveBrowserStorage();
    return true;
}

} // namespace engine
