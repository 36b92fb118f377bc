#include "localization/LocalizationManager.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/HotReload.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "localization/Localizer.h"
#include "string_table/CsvReader.h"
#include "string_table/MappedFile.h"
#include "utilities/Tools.h"

namespace Quor::Framework {

namespace {

// The shipped table is UTF-8 without byte-order mark; one, if present, is recognised and skipped.
constexpr TextEncoding UTF8WithoutBOM = TextEncoding::UTF8;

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

} // namespace

// [SECTION] Loading

bool LocalizationManager::Load(std::string_view bytes, std::string_view source, TableReport& report)
{
    TableReader::Table table;
    bool read = false;
    try {
        read = TableReader::Read(bytes, source, table, nullptr, engine::Log::Warning, report);
    } catch (const std::exception& failure) {
        report.error = std::string(source) + ": cannot be read: " + failure.what();
        engine::Log::Error(report.error + "; the texts loaded before stay");
        return false;
    }
    if (const auto& problem = report.textProblem)
        engine::Log::Warning(std::string(source) + ":" + std::to_string(problem->line) + ": " + problem->what +
                             "; such bytes read as U+FFFD (save the table as UTF-8)");
    if (!read) {
        // A table without a header has nothing to read: it loads as no table, like a missing file.
        engine::Log::Error(report.error);
        FinishLoad();
        return false;
    }
    // The new table replaces the old one only once it was read to its end.
    _table = std::move(table);
    FinishLoad();
    return true;
}

void LocalizationManager::FinishLoad()
{
    isReady = true;
    if (_currentLanguageIndex < static_cast<int>(_table.langNames.size())) {
        _currentLanguage = _table.langNames[static_cast<std::size_t>(_currentLanguageIndex)];
    } else {
        // The index survives a reload; a table with fewer languages starts again at its first, and
        // one without languages has none to name.
        _currentLanguageIndex = 0;
        _currentLanguage = _table.langNames.empty() ? "None" : _table.langNames.front();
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
    TableReader::Table table;
    return TableReader::Read(bytes, source, table, &listener, nullptr, report);
}

void LocalizationManager::Unload()
{
    _classInitialised = false;
    isReady = false;
    _localizers.clear();
    _table = TableReader::Table{};
    _currentLanguage = "None";
    _currentLanguageIndex = 0;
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
    return _table.langNames;
}

bool LocalizationManager::Exists(std::string_view key)
{
    ClassInitialisation();
    return _table.Exists(key);
}

std::optional<std::string_view> LocalizationManager::FindLocalizedText(std::string_view key, int languageIdx)
{
    ClassInitialisation();
    return _table.FindText(key, languageIdx);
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
    return _table.FindLangData(key);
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
    if (idx < 0 || idx >= static_cast<int>(_table.langNames.size()))
        return false;
    _currentLanguageIndex = idx;
    _currentLanguage = _table.langNames[static_cast<std::size_t>(idx)];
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
