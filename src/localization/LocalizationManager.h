#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameVocabulary.h"
#include "engine/Handle.h"
#include "string_table/TableReader.h"

namespace Quor::Framework {

class Localizer;

// Every player-visible text of the game: one string table (docs/localization.md), read once into
// memory, answering lookups by text identifier in the current language. A class-level service for
// the whole run; all of it runs on the main thread.
class LocalizationManager {
public:
    LocalizationManager() = delete;

    // What the string table's reader answers with (string_table/TableReader.h).
    using LangData = TableReader::LangData;
    using TableListener = TableReader::Listener;
    using TableReport = TableReader::Report;

    // Loads Localization.csv from the shipped data folder. No file there: nothing changes but the
    // table counts as loaded. A file that cannot be used (unreadable, no header) is reported to the
    // log naming it, and the table loaded before stays. True when a table was read.
    static bool LoadLocalizationFile();
    // Loads the table from bytes holding the file's content (the start-up's web request). `source`
    // names it in log lines. The stream is closed afterwards.
    static bool LoadLocalizationFile(std::istream* stream, std::string_view source = Consts::LocalizationFilename);
    static bool LoadLocalizationFile(const std::vector<unsigned char>& bytes,
                                     std::string_view source = Consts::LocalizationFilename);

    static bool GetIsReady();
    static bool Exists(std::string_view key);
    // The key's text in the current language; none when the key is absent or has no text there.
    static std::optional<std::string> GetLocalizedText(std::string_view key);
    static std::optional<std::string> GetLocalizedText(std::string_view key, int languageIdx);
    // The same without a copy: valid until the next load.
    static std::optional<std::string_view> FindLocalizedText(std::string_view key, int languageIdx);
    static Speaker GetSpeaker(std::string_view key);
    static std::string GetSpeakerName(std::string_view key);
    static float GetSpeechDelay(std::string_view key);
    // Valid until the next load; null when the key has no character data.
    static const LangData* GetLangData(std::string_view key);
    static const std::string& GetCurrentLanguageName();
    static int CurrentLanguageIndex();
    static const std::vector<std::string>& LanguageNames();
    // False, changing nothing, for an index that names no language; otherwise switches the language
    // of the whole run and refreshes every Localizer of the active scene.
    static bool SetLanguage(int idx);

    // Loads the table file at `path` as the game does, telling `report` what the log is told. False,
    // with the reason in `report.error`, when the file is no usable table. Throws when the file
    // cannot be read.
    static bool LoadTableFile(const std::string& path, TableReport& report);
    // Reads the table file at `path` without keeping what it holds and without writing to the log,
    // telling the listener what it finds as it reads: what the tools check a file with.
    static bool CheckTableFile(const std::string& path, TableListener& listener, TableReport& report);
    // The same check over a table's bytes already in memory; `source` names it in what the listener
    // and `report` are told.
    static bool CheckTable(std::string_view bytes, std::string_view source, TableListener& listener,
                           TableReport& report);

    // Back to the state before any load (and before the class's first use): no table, not ready,
    // language "None" at index 0.
    static void Unload();

private:
    // Runs once, at the first use of the class: inside the editor the table is loaded at once, as
    // no start-up scene may have run; a built game loads nothing by itself.
    static void ClassInitialisation();
    // Reads the table in `bytes` and, when it has a header, makes it the loaded table; logs what it
    // leaves out, and errors.
    static bool Load(std::string_view bytes, std::string_view source, TableReport& report);
    static void FinishLoad();
    // With hot reload on (`quor --watch`), a change to the table's file loads it again once it checks.
    static void WatchTable(const std::string& path);
    static void RefreshLanguage();

    static inline bool _classInitialised = false;
    static inline bool isReady = false;
    // The languages, texts and character data of the table loaded last.
    static inline TableReader::Table _table;
    static inline std::string _currentLanguage = "None";
    static inline int _currentLanguageIndex = 0;
    // The text components found by the last refresh.
    static inline std::vector<engine::Handle<Localizer>> _localizers;
};

} // namespace Quor::Framework
