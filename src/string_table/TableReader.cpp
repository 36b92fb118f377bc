#include "string_table/TableReader.h"

#include <cmath>
#include <sstream>

#include "compat/CharConv.h"
#include "string_table/EnumText.h"
#include "string_table/TableParser.h"
#include "string_table/UnicodeText.h"

namespace Quor::Framework {

namespace {

// The shipped table is UTF-8 without byte-order mark; one, if present, is recognised and skipped.
constexpr TextEncoding UTF8WithoutBOM = TextEncoding::UTF8;

std::string Place(std::string_view source, long line)
{
    return std::string(source) + ":" + std::to_string(line);
}

// Bytes that are not clean UTF-8 go through the CSV reader's decoding, which reads them in the
// encoding a byte-order mark names and turns what is not text into U+FFFD; its lines come back
// joined by LF, so every line keeps its number.
std::string DecodedLines(std::string_view bytes, TableReader::Report& report)
{
    std::istringstream stream(std::string(bytes), std::ios::binary);
    CsvReader reader(&stream, UTF8WithoutBOM);
    std::string text;
    text.reserve(bytes.size());
    std::string_view line;
    while (reader.ReadNextLine(line)) {
        text.append(line);
        text.push_back('\n');
    }
    report.textProblem = reader.FirstTextProblem();
    report.encoding = reader.Encoding();
    return text;
}

} // namespace

TableReader::LangData::LangData(std::string name, float delay)
    : characterName(std::move(name)), delayAtEnd(delay), speaker(ParseSpeaker(characterName))
{
}

// [SECTION] Parsing fields

Speaker TableReader::ParseSpeaker(std::string_view name)
{
    // Speaker is no set of flags: a list of names would add up to some other speaker.
    if (name.find(',') != std::string_view::npos)
        return Speaker::None;
    int number = 0;
    if (!ParseEnumText(SpeakerNames, name, true, number))
        return Speaker::None;
    // A number that names no value (7 to 9, say) is no speaker either.
    const auto speaker = static_cast<Speaker>(number);
    return NameOf(speaker) ? speaker : Speaker::None;
}

std::optional<float> TableReader::ParseDelay(std::string_view field)
{
    field = TrimWhiteSpace(field);
    std::string number;
    number.reserve(field.size());
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        if (field[i] == '-')
            number.push_back('-');
        ++i;
    }
    bool digits = false;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (; i < field.size() && (isDigit(field[i]) || (field[i] == ',' && digits)); ++i)
        if (field[i] != ',') {
            number.push_back(field[i]);
            digits = true;
        }
    if (i < field.size() && field[i] == '.') {
        number.push_back('.');
        for (++i; i < field.size() && isDigit(field[i]); ++i) {
            number.push_back(field[i]);
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        number.push_back('e');
        ++i;
        if (i < field.size() && (field[i] == '+' || field[i] == '-'))
            number.push_back(field[i++]);
        bool exponentDigits = false;
        for (; i < field.size() && isDigit(field[i]); ++i) {
            number.push_back(field[i]);
            exponentDigits = true;
        }
        if (!exponentDigits)
            return std::nullopt;
    }
    if (i != field.size())
        return std::nullopt;
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // An overflow or a pause that never ends is no pause.
    if (ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// [SECTION] Reading

TableReader::Outcome TableReader::ReadText(std::string_view text, bool checkUtf8, std::string_view source,
                                           Table& table, Listener* listener, const Warnings& warnings,
                                           std::string& error)
{
    // The header is the first record; comment and empty lines before it are passed over.
    std::vector<std::string> header;
    long headerLine = 0;
    std::size_t bodyStart = 0;
    if (!TableParser::ReadHeader(text, header, headerLine, bodyStart)) {
        if (checkUtf8 && !IsCleanUtf8(text))
            return Outcome::NotCleanUtf8;
        error = std::string(source) +
                ": no header line: the first line names the columns Key, Character and Delay, then one "
                "column per language";
        return Outcome::NoHeader;
    }
    if (checkUtf8 && !IsCleanUtf8(text.substr(0, bodyStart)))
        return Outcome::NotCleanUtf8;
    // Without a language column every text would show as its raw key.
    if (header.size() <= static_cast<std::size_t>(languageMinIndex)) {
        error = Place(source, headerLine) + ": the header has " + std::to_string(header.size()) +
                (header.size() == 1 ? " column" : " columns") +
                "; it needs Key, Character and Delay, then one column per language";
        return Outcome::NoHeader;
    }
    const auto languages = header.size() - static_cast<std::size_t>(languageMinIndex);
    std::vector<TableParser::Part> parts = TableParser::ReadBody(text, bodyStart, languages, checkUtf8);
    std::size_t records = 0;
    for (const TableParser::Part& part : parts) {
        if (!part.clean)
            return Outcome::NotCleanUtf8;
        records += part.records.size();
    }

    table.nbLanguages = static_cast<int>(header.size()) - languageMinIndex;
    table.langNames.assign(header.begin() + languageMinIndex, header.end());
    if (listener)
        listener->OnHeader(headerLine, table.langNames);
    table.texts.Reserve(records, table.nbLanguages);
    // Room for every record's character data, so the names are never moved as it grows; what no
    // record fills is never written, and costs no memory.
    table.data.reserve(records);

    // One pass in file order over what the parts found, so duplicates and reports come out as a
    // line-by-line reader would give them.
    long lineBase = headerLine;
    for (TableParser::Part& part : parts) {
        for (const TableParser::Record& record : part.records) {
            const long line = lineBase + record.line;
            if (record.unclosedQuote) {
                if (listener)
                    listener->OnUnclosedQuote(line);
                if (warnings)
                    warnings(Place(source, line) +
                             ": a quoted text has no closing quote, so it runs to the end of the line; a line "
                             "break inside a text is written \\n");
            }
            const std::string_view key = part.View(record.key);
            if (key.empty())
                continue;
            if (const StringTable::Entry* first = table.texts.Find(key, record.keyHash)) {
                if (listener)
                    listener->OnDuplicateKey(line, std::string(key), first->line);
                if (warnings)
                    warnings(Place(source, line) + ": " + std::string(key) +
                             " is already in the table; this later line is ignored");
                continue;
            }

            int dataIndex = -1;
            const std::string_view character = part.View(record.character);
            if (record.fieldCount > static_cast<std::uint32_t>(characterIndex) && !character.empty()) {
                std::optional<float> delay = 0.0f;
                std::string reason;
                const std::string_view delayField = part.View(record.delay);
                if (record.fieldCount <= static_cast<std::uint32_t>(delayIndex)) {
                    delay.reset();
                    reason = "the line ends before its Delay column";
                } else if (!delayField.empty()) {
                    delay = ParseDelay(delayField);
                    if (!delay)
                        reason = "the pause '" + std::string(delayField) + "' is not a number";
                }
                if (!delay) {
                    if (listener)
                        listener->OnDroppedRecord(line, std::string(key), reason);
                    if (warnings)
                        warnings(Place(source, line) + ": " + std::string(key) + ": " + reason +
                                 "; the line is left out (write seconds such as 1.5)");
                    continue;
                }
                dataIndex = static_cast<int>(table.data.size());
                table.data.emplace_back(std::string(character), *delay);
            }

            const StringTable::Text* texts = part.texts.data() + record.firstText;
            if (listener) {
                std::vector<std::optional<std::string>> copies(languages);
                for (std::size_t entry = 0; entry < languages; ++entry)
                    if (texts[entry].data)
                        copies[entry].emplace(texts[entry].data, texts[entry].length);
                listener->OnRecord(line, std::string(key), copies,
                                   dataIndex >= 0 ? &table.data[static_cast<std::size_t>(dataIndex)] : nullptr);
            }
            table.texts.Add({key, record.keyHash, line, texts, dataIndex});
        }
        lineBase += part.lines;
        table.texts.Keep(std::move(part.block), std::move(part.texts));
    }
    return Outcome::Read;
}

bool TableReader::Read(std::string_view bytes, std::string_view source, Table& table, Listener* listener,
                       const Warnings& warnings, Report& report)
{
    std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    report.encoding = TextEncoding::UTF8;
    Outcome outcome = ReadText(text, true, source, table, listener, warnings, report.error);
    if (outcome == Outcome::NotCleanUtf8) {
        const std::string decoded = DecodedLines(bytes, report);
        outcome = ReadText(decoded, false, source, table, listener, warnings, report.error);
    }
    return outcome == Outcome::Read;
}

// [SECTION] Lookups: one hash probe and one index each.

std::optional<std::string_view> TableReader::Table::FindText(std::string_view key, int languageIdx) const
{
    const StringTable::Entry* entry = texts.Find(key);
    return entry ? texts.TextOf(*entry, languageIdx) : std::nullopt;
}

const TableReader::LangData* TableReader::Table::FindLangData(std::string_view key) const
{
    const StringTable::Entry* entry = texts.Find(key);
    return entry && entry->dataIndex >= 0 ? &data[static_cast<std::size_t>(entry->dataIndex)] : nullptr;
}

} // namespace Quor::Framework
