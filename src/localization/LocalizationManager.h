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
#include "localization/CsvReader.h"
#include "localization/StringTable.h"

namespace Quor::Framework {

class Localizer;

// Every player-visible text of the game: one string table (docs/localization.md), read once into
// memory, answering lookups by text identifier in the current language. A class-level service for
// the whole run; all of it runs on the main thread.
class LocalizationManager {
public:
    LocalizationManager() = delete;

    // The character who speaks a line and the pause after it, for keys whose character is written.
    struct LangData {
        LangData(std::string name, float delay);
        // As written in the table.
        std::string characterName;
        // Seconds.
        float delayAtEnd = 0.0f;
        // characterName read as a Speaker: None when it names none.
        Speaker speaker = Speaker::None;
    };

    // What a load found, for tools that check a table; the loader itself reports problems to the log.
    class TableListener {
    public:
        virtual ~TableListener() = default;
        virtual void OnHeader(long /*line*/, const std::vector<std::string>& /*languageNames*/) {}
        // A record that was stored: its texts (none where the record had no field) and character data.
        virtual void OnRecord(long /*line*/, const std::string& /*key*/,
                              const std::vector<std::optional<std::string>>& /*texts*/, const LangData* /*data*/)
        {
        }
        // A record whose quoted text has no closing quote (it runs to the end of the line).
        virtual void OnUnclosedQuote(long /*line*/) {}
        // A later record of a key already read: ignored whole.
        virtual void OnDuplicateKey(long /*line*/, const std::string& /*key*/, long /*firstLine*/) {}
        // A record left out because its pause is not a number; `reason` says what is wrong.
        virtual void OnDroppedRecord(long /*line*/, const std::string& /*key*/, const std::string& /*reason*/) {}
    };

    // What reading a table found besides its records, for the tools that check one.
    struct TableReport {
        // Why the file is no usable table: it has no header, or could not be read.
        std::string error;
        // The first bytes that were not text; they were read as U+FFFD.
        std::optional<CsvReader::TextProblem> textProblem;
        TextEncoding encoding = TextEncoding::UTF8;
    };

    static constexpr int keyIndex = 0;
    static constexpr int characterIndex = 1;
    static constexpr int delayIndex = 2;
    static constexpr int languageMinIndex = 3;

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

    // A character name read as a Speaker (EnumHelpers::TryParse, ignoring case): one value's name or
    // number. None for anything else: names of no value, numbers 7 to 9, lists of names.
    static Speaker ParseSpeaker(std::string_view name);
    // A pause as the table writes it: a decimal number with '.' as separator, white space around,
    // an optional sign and exponent, ',' as a digit-group separator. None when it is no finite number.
    static std::optional<float> ParseDelay(std::string_view field);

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
    struct Table {
        std::vector<std::string> langNames;
        StringTable texts;
        // What StringTable::Entry::dataIndex indexes.
        std::vector<LangData> data;
        int nbLanguages = 0;
    };
    enum class ReadOutcome { Read, NoHeader, NotCleanUtf8 };

    // Runs once, at the first use of the class: inside the editor the table is loaded at once, as
    // no start-up scene may have run; a built game loads nothing by itself.
    static void ClassInitialisation();
    // Reads the table in `bytes` and, when it has a header, makes it the loaded table; logs what it
    // leaves out, and errors.
    static bool Load(std::string_view bytes, std::string_view source, TableReport& report);
    // Reads the whole table in one pass into `table`; false, with `report.error` set, without a usable
    // header. `log` writes the records it leaves out to the engine log.
    static bool ReadTable(std::string_view bytes, std::string_view source, Table& table, TableListener* listener,
                          bool log, TableReport& report);
    // The same over text already split into lines; stops before reporting anything when `checkUtf8`
    // finds bytes that are not clean UTF-8.
    static ReadOutcome ReadText(std::string_view text, bool checkUtf8, std::string_view source, Table& table,
                                TableListener* listener, bool log, std::string& error);
    static void FinishLoad();
    // With hot reload on (`quor --watch`), a change to the table's file loads it again once it checks.
    static void WatchTable(const std::string& path);
    static void RefreshLanguage();

    static inline bool _classInitialised = false;
    static inline bool isReady = false;
    static inline StringTable _langTextDict;
    static inline std::vector<LangData> _langDataDict;
    static inline std::vector<std::string> _langNames;
    static inline std::string _currentLanguage = "None";
    static inline int _currentLanguageIndex = 0;
    static inline int _nbLanguages = 0;
    // The text components found by the last refresh.
    static inline std::vector<engine::Handle<Localizer>> _localizers;
};

} // namespace Quor::Framework
