#include "localization/LocalizationManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/HotReload.h"
#include "engine/Compat.h"
#include "engine/Log.h"
#include "engine/Value.h"
#include "engine/World.h"
#include "localization/CsvReader.h"
#include "localization/Localizer.h"
#include "localization/MappedFile.h"
#include "localization/TableParser.h"
#include "localization/UnicodeText.h"
#include "utilities/EnumHelpers.h"
#include "utilities/Tools.h"

namespace Quor::Framework {

namespace {

// The shipped table is UTF-8 without byte-order mark; one, if present, is recognised and skipped.
constexpr TextEncoding UTF8WithoutBOM = TextEncoding::UTF8;

std::string Place(std::string_view source, long line)
{
    return std::string(source) + ":" + std::to_string(line);
}

// The stream's bytes from its current place to its end.
std::string ReadAll(std::istream& stream)
{
    // Read through a small buffer: the table grows as it comes, instead of zeroing a large block
    // up front for every load, however small the table.
    std::array<char, 64 * 1024> chunk;
    std::string bytes;
    for (;;) {
        stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0));
        bytes.append(chunk.data(), got);
        if (stream.bad())
            throw std::runtime_error("the data could not be read to its end");
        if (got < chunk.size())
            return bytes;
    }
}

// Bytes that are not clean UTF-8 go through the CSV reader's decoding, which reads them in the
// encoding a byte-order mark names and turns what is not text into U+FFFD; its lines come back
// joined by LF, so every line keeps its number.
std::string DecodedLines(std::string_view bytes, LocalizationManager::TableReport& report)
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

LocalizationManager::LangData::LangData(std::string name, float delay)
    : characterName(std::move(name)), delayAtEnd(delay), speaker(ParseSpeaker(characterName))
{
}

// [SECTION] Parsing fields

Speaker LocalizationManager::ParseSpeaker(std::string_view name)
{
    // Speaker is no set of flags: a list of names would add up to some other speaker.
    if (name.find(',') != std::string_view::npos)
        return Speaker::None;
    Speaker speaker = Speaker::None;
    if (!EnumHelpers::TryParse(name, true, speaker))
        return Speaker::None;
    // A number that names no value (7 to 9, say) is no speaker either.
    return NameOf(speaker) ? speaker : Speaker::None;
}

std::optional<float> LocalizationManager::ParseDelay(std::string_view field)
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

// [SECTION] Loading

LocalizationManager::ReadOutcome LocalizationManager::ReadText(std::string_view text, bool checkUtf8,
                                                                std::string_view source, Table& table,
                                                                TableListener* listener, bool log, std::string& error)
{
    // The header is the first record; comment and empty lines before it are passed over.
    std::vector<std::string> header;
    long headerLine = 0;
    std::size_t bodyStart = 0;
    if (!TableParser::ReadHeader(text, header, headerLine, bodyStart)) {
        if (checkUtf8 && !IsCleanUtf8(text))
            return ReadOutcome::NotCleanUtf8;
        error = std::string(source) +
                ": no header line: the first line names the columns Key, Character and Delay, then one "
                "column per language";
        return ReadOutcome::NoHeader;
    }
    if (checkUtf8 && !IsCleanUtf8(text.substr(0, bodyStart)))
        return ReadOutcome::NotCleanUtf8;
    // Without a language column every text would show as its raw key.
    if (header.size() <= static_cast<std::size_t>(languageMinIndex)) {
        error = Place(source, headerLine) + ": the header has " + std::to_string(header.size()) +
                (header.size() == 1 ? " column" : " columns") +
                "; it needs Key, Character and Delay, then one column per language";
        return ReadOutcome::NoHeader;
    }
    const auto languages = header.size() - static_cast<std::size_t>(languageMinIndex);
    std::vector<TableParser::Part> parts = TableParser::ReadBody(text, bodyStart, languages, checkUtf8);
    std::size_t records = 0;
    for (const TableParser::Part& part : parts) {
        if (!part.clean)
            return ReadOutcome::NotCleanUtf8;
        records += part.records.size();
    }

    table.nbLanguages = static_cast<int>(header.size()) - languageMinIndex;
    table.langNames.assign(header.begin() + languageMinIndex, header.end());
    if (listener)
        listener->OnHeader(headerLine, table.langNames);
    table.texts.Reserve(records, table.nbLanguages);

    // One pass in file order over what the parts found, so duplicates and reports come out as a
    // line-by-line reader would give them.
    long lineBase = headerLine;
    for (TableParser::Part& part : parts) {
        for (const TableParser::Record& record : part.records) {
            const long line = lineBase + record.line;
            if (record.unclosedQuote) {
                if (listener)
                    listener->OnUnclosedQuote(line);
                if (log)
                    engine::Log::Warning(Place(source, line) +
                                         ": a quoted text has no closing quote, so it runs to the end of the line; a "
                                         "line break inside a text is written \\n");
            }
            const std::string_view key = part.View(record.key);
            if (key.empty())
                continue;
            if (const StringTable::Entry* first = table.texts.Find(key, record.keyHash)) {
                if (listener)
                    listener->OnDuplicateKey(line, std::string(key), first->line);
                if (log)
                    engine::Log::Warning(Place(source, line) + ": " + std::string(key) +
                                         " is already in the table; this later line is ignored");
                continue;
            }

            std::optional<LangData> data;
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
                    if (log)
                        engine::Log::Warning(Place(source, line) + ": " + std::string(key) + ": " + reason +
                                             "; the line is left out (write seconds such as 1.5)");
                    continue;
                }
                data.emplace(std::string(character), *delay);
            }

            const StringTable::Text* texts = part.texts.data() + record.firstText;
            if (listener) {
                std::vector<std::optional<std::string>> copies(languages);
                for (std::size_t entry = 0; entry < languages; ++entry)
                    if (texts[entry].data)
                        copies[entry].emplace(texts[entry].data, texts[entry].length);
                listener->OnRecord(line, std::string(key), copies, data ? &*data : nullptr);
            }
            int dataIndex = -1;
            if (data) {
                dataIndex = static_cast<int>(table.data.size());
                table.data.push_back(std::move(*data));
            }
            table.texts.Add({key, record.keyHash, line, texts, dataIndex});
        }
        lineBase += part.lines;
        table.texts.Keep(std::move(part.block), std::move(part.texts));
    }
    return ReadOutcome::Read;
}

bool LocalizationManager::ReadTable(std::string_view bytes, std::string_view source, Table& table,
                                    TableListener* listener, bool log, TableReport& report)
{
    std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    report.encoding = TextEncoding::UTF8;
    ReadOutcome outcome = ReadText(text, true, source, table, listener, log, report.error);
    if (outcome == ReadOutcome::NotCleanUtf8) {
        const std::string decoded = DecodedLines(bytes, report);
        outcome = ReadText(decoded, false, source, table, listener, log, report.error);
    }
    return outcome == ReadOutcome::Read;
}

bool LocalizationManager::Load(std::string_view bytes, std::string_view source, TableReport& report)
{
    Table table;
    bool read = false;
    try {
        read = ReadTable(bytes, source, table, nullptr, true, report);
    } catch (const std::exception& failure) {
        report.error = std::string(source) + ": cannot be read: " + failure.what();
        engine::Log::Error(report.error + "; the texts loaded before stay");
        return false;
    }
    if (const auto& problem = report.textProblem)
        engine::Log::Warning(Place(source, problem->line) + ": " + problem->what +
                             "; such bytes read as U+FFFD (save the table as UTF-8)");
    if (!read) {
        // A table without a header has nothing to read: it loads as no table, like a missing file.
        engine::Log::Error(report.error);
        FinishLoad();
        return false;
    }
    // The new table replaces the old one only once it was read to its end.
    _langNames = std::move(table.langNames);
    _langTextDict = std::move(table.texts);
    _langDataDict = std::move(table.data);
    _nbLanguages = table.nbLanguages;
    FinishLoad();
    return true;
}

void LocalizationManager::FinishLoad()
{
    isReady = true;
    if (_currentLanguageIndex < static_cast<int>(_langNames.size())) {
        _currentLanguage = _langNames[static_cast<std::size_t>(_currentLanguageIndex)];
    } else {
        // The index survives a reload; a table with fewer languages starts again at its first, and
        // one without languages has none to name.
        _currentLanguageIndex = 0;
        _currentLanguage = _langNames.empty() ? "None" : _langNames.front();
    }
}

bool LocalizationManager::LoadLocalizationFile()
{
    ClassInitialisation();
    const std::string folder = engine::World::HasCurrent() ? engine::World::Current().App().dataPath
                                                           : engine::Application{}.dataPath;
    const std::string path = (std::filesystem::path(folder) / Consts::LocalizationFilename).string();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        FinishLoad();
        return false;
    }
    WatchTable(path);
    TableReport report;
    try {
        const MappedFile file(path);
        return Load(file.Bytes(), path, report);
    } catch (const std::exception& failure) {
        engine::Log::Error(path + ": cannot be read: " + failure.what() + "; the texts loaded before stay");
        return false;
    }
}

void LocalizationManager::WatchTable(const std::string& path)
{
    engine::HotReload* reload = engine::World::HasCurrent() ? engine::World::Current().FindSystem<engine::HotReload>() : nullptr;
    if (!reload)
        return;
    reload->Watch(path, [path] {
        // Checked before it replaces anything: a broken table leaves the texts on screen as they are.
        TableListener ignored;
        TableReport report;
        bool usable = false;
        try {
            usable = CheckTableFile(path, ignored, report);
        } catch (const std::exception& failure) {
            report.error = path + ": cannot be read: " + failure.what();
        }
        if (!usable) {
            engine::Log::Error("Hot reload: " + report.error + "; the running texts stay");
            return;
        }
        engine::Log::Info("Hot reload: " + path + " changed; the texts follow it");
        if (LoadLocalizationFile())
            RefreshLanguage();
    });
}

bool LocalizationManager::LoadLocalizationFile(std::istream* stream, std::string_view source)
{
    ClassInitialisation();
    std::string bytes;
    try {
        // The reader checks the stream and closes it when done, as for any other read.
        CsvReader reader(stream, UTF8WithoutBOM);
        bytes = ReadAll(*stream);
        reader.Dispose();
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string(source) + ": cannot be read: " + failure.what() +
                           "; the texts loaded before stay");
        return false;
    }
    TableReport report;
    return Load(bytes, source, report);
}

bool LocalizationManager::LoadLocalizationFile(const std::vector<unsigned char>& bytes, std::string_view source)
{
    ClassInitialisation();
    TableReport report;
    return Load(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), source, report);
}

bool LocalizationManager::LoadTableFile(const std::string& path, TableReport& report)
{
    ClassInitialisation();
    const MappedFile file(path);
    return Load(file.Bytes(), path, report);
}

bool LocalizationManager::CheckTableFile(const std::string& path, TableListener& listener, TableReport& report)
{
    const MappedFile file(path);
    return CheckTable(file.Bytes(), path, listener, report);
}

bool LocalizationManager::CheckTable(std::string_view bytes, std::string_view source, TableListener& listener,
                                     TableReport& report)
{
    Table table;
    return ReadTable(bytes, source, table, &listener, false, report);
}

void LocalizationManager::Unload()
{
    _classInitialised = false;
    isReady = false;
    _localizers.clear();
    _langTextDict = StringTable{};
    _langDataDict.clear();
    _langNames.clear();
    _currentLanguage = "None";
    _currentLanguageIndex = 0;
    _nbLanguages = 0;
}

// [SECTION] Lookups: one hash probe and one index each.

void LocalizationManager::ClassInitialisation()
{
    if (_classInitialised)
        return;
    _classInitialised = true;
    if (engine::World::HasCurrent() && engine::World::Current().App().isEditor)
        LoadLocalizationFile();
}

bool LocalizationManager::GetIsReady()
{
    ClassInitialisation();
    return isReady;
}

const std::string& LocalizationManager::GetCurrentLanguageName()
{
    ClassInitialisation();
    return _currentLanguage;
}

int LocalizationManager::CurrentLanguageIndex()
{
    ClassInitialisation();
    return _currentLanguageIndex;
}

const std::vector<std::string>& LocalizationManager::LanguageNames()
{
    ClassInitialisation();
    return _langNames;
}

bool LocalizationManager::Exists(std::string_view key)
{
    ClassInitialisation();
    return _langTextDict.Find(key) != nullptr;
}

std::optional<std::string_view> LocalizationManager::FindLocalizedText(std::string_view key, int languageIdx)
{
    ClassInitialisation();
    const StringTable::Entry* entry = _langTextDict.Find(key);
    return entry ? _langTextDict.TextOf(*entry, languageIdx) : std::nullopt;
}

std::optional<std::string> LocalizationManager::GetLocalizedText(std::string_view key)
{
    return GetLocalizedText(key, _currentLanguageIndex);
}

std::optional<std::string> LocalizationManager::GetLocalizedText(std::string_view key, int languageIdx)
{
    const std::optional<std::string_view> text = FindLocalizedText(key, languageIdx);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

const LocalizationManager::LangData* LocalizationManager::GetLangData(std::string_view key)
{
    ClassInitialisation();
    const StringTable::Entry* entry = _langTextDict.Find(key);
    return entry && entry->dataIndex >= 0 ? &_langDataDict[static_cast<std::size_t>(entry->dataIndex)] : nullptr;
}

Speaker LocalizationManager::GetSpeaker(std::string_view key)
{
    const LangData* data = GetLangData(key);
    return data ? data->speaker : Speaker::None;
}

std::string LocalizationManager::GetSpeakerName(std::string_view key)
{
    const LangData* data = GetLangData(key);
    return data ? data->characterName : std::string();
}

float LocalizationManager::GetSpeechDelay(std::string_view key)
{
    const LangData* data = GetLangData(key);
    return data ? data->delayAtEnd : 0.0f;
}

// [SECTION] Language

bool LocalizationManager::SetLanguage(int idx)
{
    ClassInitialisation();
    if (idx < 0 || idx >= static_cast<int>(_langNames.size()))
        return false;
    _currentLanguageIndex = idx;
    _currentLanguage = _langNames[static_cast<std::size_t>(idx)];
    RefreshLanguage();
    return true;
}

void LocalizationManager::RefreshLanguage()
{
    _localizers.clear();
    if (!engine::World::HasCurrent())
        return;
    for (Localizer* localizer : Tools::FindObjectOfTypeIncludeInactivated<Localizer>())
        _localizers.emplace_back(localizer);
    // Resolved one by one: a refresh may destroy what a later one would touch.
    for (const engine::Handle<Localizer>& localizer : _localizers)
        if (Localizer* alive = localizer.Get())
            alive->Refresh();
}

} // namespace Quor::Framework
