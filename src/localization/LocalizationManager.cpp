#include "localization/LocalizationManager.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/Compat.h"
#include "engine/Log.h"
#include "engine/Value.h"
#include "engine/World.h"
#include "localization/CsvReader.h"
#include "localization/Localizer.h"
#include "localization/UnicodeText.h"
#include "utilities/EnumHelpers.h"
#include "utilities/Tools.h"

namespace Quor::Framework {

namespace {

// The shipped table is UTF-8 without byte-order mark; one, if present, is recognised and skipped.
constexpr TextEncoding UTF8WithoutBOM = TextEncoding::UTF8;

// Every backslash-n pair becomes a line break, once, at load time, in place.
std::string WithLineBreaks(std::string text)
{
    std::size_t at = text.find("\\n");
    if (at == std::string::npos)
        return text;
    std::size_t write = at;
    for (std::size_t read = at; read < text.size();) {
        if (text[read] == '\\' && read + 1 < text.size() && text[read + 1] == 'n') {
            text[write++] = '\n';
            read += 2;
        } else {
            text[write++] = text[read++];
        }
    }
    text.resize(write);
    return text;
}

std::string Place(std::string_view source, long line)
{
    return std::string(source) + ":" + std::to_string(line);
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
    return engine::EnumInfoOf<Speaker>().NameOf(static_cast<int>(speaker)) ? speaker : Speaker::None;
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

bool LocalizationManager::LoadFromCSVStream(CsvReader& reader, std::string_view source, Table& table,
                                            TableListener* listener, bool log, std::string& error)
{
    reader.SetTrimColumns(false);
    // The header is the first record; comment and empty lines before it are passed over.
    std::optional<std::vector<std::string>> header;
    while (reader.ReadNextRecord()) {
        if (reader.Fields() && !reader.Fields()->empty()) {
            header = reader.Fields();
            break;
        }
    }
    if (!header) {
        error = std::string(source) +
                ": no header line: the first line names the columns Key, Character and Delay, then one "
                "column per language";
        return false;
    }
    const long headerLine = reader.LineNumber();
    if (header->size() < static_cast<std::size_t>(languageMinIndex)) {
        error = Place(source, headerLine) + ": the header has " + std::to_string(header->size()) +
                (header->size() == 1 ? " column" : " columns") +
                "; it needs Key, Character and Delay, then one column per language";
        return false;
    }
    table.nbLanguages = static_cast<int>(header->size()) - languageMinIndex;
    table.langNames.assign(header->begin() + languageMinIndex, header->end());
    if (listener)
        listener->OnHeader(headerLine, table.langNames);

    Dictionary<long> firstLines;
    while (reader.ReadNextRecord()) {
        if (!reader.Fields() || reader.Fields()->empty())
            continue;
        const long line = reader.LineNumber();
        if (reader.UnclosedQuote()) {
            if (listener)
                listener->OnUnclosedQuote(line);
            if (log)
                engine::Log::Warning(Place(source, line) +
                                     ": a quoted text has no closing quote, so it runs to the end of the line; a "
                                     "line break inside a text is written \\n");
        }
        std::vector<std::string> fields = *reader.TakeFields();
        const std::string& key = fields[keyIndex];
        if (key.empty())
            continue;
        if (table.texts.contains(key)) {
            if (listener)
                listener->OnDuplicateKey(line, key, firstLines.find(key)->second);
            if (log)
                engine::Log::Warning(Place(source, line) + ": " + key +
                                     " is already in the table; this later line is ignored");
            continue;
        }

        std::optional<LangData> data;
        if (fields.size() > static_cast<std::size_t>(characterIndex) && !fields[characterIndex].empty()) {
            std::optional<float> delay = 0.0f;
            std::string reason;
            if (fields.size() <= static_cast<std::size_t>(delayIndex)) {
                delay.reset();
                reason = "the line ends before its Delay column";
            } else if (!fields[delayIndex].empty()) {
                delay = ParseDelay(fields[delayIndex]);
                if (!delay)
                    reason = "the pause '" + fields[delayIndex] + "' is not a number";
            }
            if (!delay) {
                if (listener)
                    listener->OnDroppedRecord(line, key, reason);
                if (log)
                    engine::Log::Warning(Place(source, line) + ": " + key + ": " + reason +
                                         "; the line is left out (write seconds such as 1.5)");
                continue;
            }
            data.emplace(fields[characterIndex], *delay);
        }

        TextArray texts(static_cast<std::size_t>(table.nbLanguages));
        for (std::size_t field = languageMinIndex, entry = 0; field < fields.size() && entry < texts.size();
             ++field, ++entry)
            texts[entry] = WithLineBreaks(std::move(fields[field]));

        if (listener) {
            firstLines.emplace(key, line);
            listener->OnRecord(line, key, texts, data ? &*data : nullptr);
        }
        if (data)
            table.data.emplace(key, std::move(*data));
        table.texts.emplace(std::move(fields[keyIndex]), std::move(texts));
    }
    return true;
}

bool LocalizationManager::Load(CsvReader& reader, std::string_view source)
{
    Table table;
    std::string error;
    auto reportTextProblem = [&] {
        if (const auto& problem = reader.FirstTextProblem())
            engine::Log::Warning(Place(source, problem->line) + ": " + problem->what +
                                 "; such bytes read as U+FFFD (save the table as UTF-8)");
    };
    try {
        if (!LoadFromCSVStream(reader, source, table, nullptr, true, error)) {
            // A table without a header has nothing to read: it loads as no table, like a missing file.
            reportTextProblem();
            engine::Log::Error(error);
            reader.Dispose();
            FinishLoad();
            return false;
        }
    } catch (const std::exception& failure) {
        reader.Dispose();
        engine::Log::Error(std::string(source) + ": cannot be read: " + failure.what() +
                           "; the texts loaded before stay");
        return false;
    }
    reportTextProblem();
    reader.Dispose();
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
    try {
        CsvReader reader(path, UTF8WithoutBOM);
        return Load(reader, path);
    } catch (const std::exception& failure) {
        engine::Log::Error(path + ": cannot be read: " + failure.what() + "; the texts loaded before stay");
        return false;
    }
}

bool LocalizationManager::LoadLocalizationFile(std::istream* stream, std::string_view source)
{
    ClassInitialisation();
    try {
        CsvReader reader(stream, UTF8WithoutBOM);
        return Load(reader, source);
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string(source) + ": cannot be read: " + failure.what() +
                           "; the texts loaded before stay");
        return false;
    }
}

bool LocalizationManager::LoadLocalizationFile(const std::vector<unsigned char>& bytes, std::string_view source)
{
    std::istringstream stream(std::string(bytes.begin(), bytes.end()), std::ios::binary);
    return LoadLocalizationFile(&stream, source);
}

bool LocalizationManager::CheckTable(CsvReader& reader, std::string_view source, TableListener& listener,
                                     std::string& error)
{
    Table table;
    return LoadFromCSVStream(reader, source, table, &listener, false, error);
}

void LocalizationManager::Unload()
{
    _classInitialised = false;
    isReady = false;
    _localizers.clear();
    _langTextDict.clear();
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
    return _langTextDict.contains(key);
}

const std::string* LocalizationManager::FindLocalizedText(std::string_view key, int languageIdx)
{
    ClassInitialisation();
    const auto found = _langTextDict.find(key);
    if (found == _langTextDict.end() || languageIdx < 0 || languageIdx >= static_cast<int>(found->second.size()))
        return nullptr;
    const std::optional<std::string>& text = found->second[static_cast<std::size_t>(languageIdx)];
    return text ? &*text : nullptr;
}

std::optional<std::string> LocalizationManager::GetLocalizedText(std::string_view key)
{
    return GetLocalizedText(key, _currentLanguageIndex);
}

std::optional<std::string> LocalizationManager::GetLocalizedText(std::string_view key, int languageIdx)
{
    const std::string* text = FindLocalizedText(key, languageIdx);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

const LocalizationManager::LangData* LocalizationManager::GetLangData(std::string_view key)
{
    ClassInitialisation();
    const auto found = _langDataDict.find(key);
    return found == _langDataDict.end() ? nullptr : &found->second;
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
