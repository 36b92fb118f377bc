#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "string_table/CsvReader.h"
#include "string_table/Speaker.h"
#include "string_table/StringTable.h"

namespace Quor::Framework {

// Reads a string table (docs/localization.md) whole, in one pass over its bytes, into a Table: what
// the game's localization keeps and the table's tools query and check. Needs nothing of the engine.
class TableReader {
public:
    TableReader() = delete;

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

    // What a read found, for tools that check a table.
    class Listener {
    public:
        virtual ~Listener() = default;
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

    // What reading a table found besides its records.
    struct Report {
        // Why the file is no usable table: it has no header, or could not be read.
        std::string error;
        // The first bytes that were not text; they were read as U+FFFD.
        std::optional<CsvReader::TextProblem> textProblem;
        TextEncoding encoding = TextEncoding::UTF8;
    };

    // The lines a read writes about the records it leaves out or reads otherwise than written, each
    // naming the source and line: the game's log takes them.
    using Warnings = std::function<void(const std::string& line)>;

    // A table read to its end: its languages and the texts and character data of each key.
    struct Table {
        std::vector<std::string> langNames;
        StringTable texts;
        // What StringTable::Entry::dataIndex indexes.
        std::vector<LangData> data;
        int nbLanguages = 0;

        bool Exists(std::string_view key) const { return texts.Find(key) != nullptr; }
        // The key's text in a language; none when the key is absent or has no text there.
        std::optional<std::string_view> FindText(std::string_view key, int languageIdx) const;
        // Null when the key has no character data.
        const LangData* FindLangData(std::string_view key) const;
    };

    static constexpr int keyIndex = 0;
    static constexpr int characterIndex = 1;
    static constexpr int delayIndex = 2;
    static constexpr int languageMinIndex = 3;

    // Reads the table in `bytes` into `table`, a new one, telling `listener` (if any) what it finds and
    // `warnings` (if any) what it leaves out. `source` names the table in what they are told. False,
    // with the reason in `report.error`, when the bytes hold no usable header. Throws when memory or a
    // thread cannot be had, and what the listener throws.
    static bool Read(std::string_view bytes, std::string_view source, Table& table, Listener* listener,
                     const Warnings& warnings, Report& report);

    // A character name read as a Speaker, ignoring case: one value's name or number, with ASCII blanks
    // around it (ParseEnumText's rules). None for anything else: names of no value, numbers 7 to 9,
    // lists of names.
    static Speaker ParseSpeaker(std::string_view name);
    // A pause as the table writes it: a decimal number with '.' as separator, white space around,
    // an optional sign and exponent, ',' as a digit-group separator. None when it is no finite number.
    static std::optional<float> ParseDelay(std::string_view field);

private:
    enum class Outcome { Read, NoHeader, NotCleanUtf8 };

    // Reads text split into lines as the reader's grammar splits them; stops before reporting anything
    // when `checkUtf8` finds bytes that are not clean UTF-8.
    static Outcome ReadText(std::string_view text, bool checkUtf8, std::string_view source, Table& table,
                            Listener* listener, const Warnings& warnings, std::string& error);
};

} // namespace Quor::Framework
