/*
 * Walks a data folder and gathers what is wrong with it in _findings. Run loads the string table
 * first, because text keys are judged against it, then checks the scenes of the build list, then
 * those in scenes/ that the list leaves out. A scene goes through the engine's reader first; only
 * when that accepts it is its JSON parsed again and walked by CheckNames, which enters placed
 * templates and hands the settings that name data to CheckName. The table itself sits in the
 * static LocalizationManager, so _hasStringTable records whether this folder supplied one.
 */
#include "DataFolderCheck.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/SceneReadContext.h"
#include "engine/SceneTemplates.h"
#include "engine/TypeRegistry.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Fonts.h"
#include "localization/LocalizationManager.h"

namespace Quor::Tools {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using engine::DataName;

bool IsFile(const fs::path& path)
{
    // The error_code overload does not throw: a path that is missing or cannot be queried gives
    // false, and so does a directory.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The file of the data folder an image, sound or video name reads, relative to it, as the engine
// resolves it.
std::string RelativeFile(DataName names, const std::string& name)
{
    return names == DataName::Image ? engine::TextureCache::FileOf(name) : name;
}

} // namespace

DataFolderCheck::DataFolderCheck(fs::path folder) : _folder(std::move(folder)) {}

std::vector<std::string> DataFolderCheck::Run()
{
    LoadStringTable();
    std::vector<engine::BuildEntry> entries;
    std::string error;
    // A build list that cannot be read is a finding and not the end of the run, so the scenes
    // folder is still scanned below.
    if (!engine::SceneManager::ReadBuildList(_folder.string(), entries, error))
        _findings.push_back(error);
    std::vector<std::string> listed;
    for (const engine::BuildEntry& entry : entries) {
        CheckScene(entry.file);
        listed.push_back(entry.file);
    }
    // A scene file the build list leaves out is never loaded: the game reaches scenes through the list.
    std::vector<std::string> unlisted;
    std::error_code code;
    // With an error code, a missing scenes folder gives an empty iteration instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(_folder / "scenes", code))
        if (entry.path().extension() == ".json") {
            // Joined with a forward slash on every platform, because the name is compared as plain
            // text with the entries of the build list.
            const std::string relative = "scenes/" + entry.path().filename().string();
            if (std::find(listed.begin(), listed.end(), relative) == listed.end())
                unlisted.push_back(relative);
        }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(unlisted.begin(), unlisted.end());
    for (const std::string& relative : unlisted) {
        _findings.push_back((_folder / relative).string() + ": not in the build list, so the game never loads it");
        CheckScene(relative);
    }
    return _findings;
}

void DataFolderCheck::LoadStringTable()
{
    const fs::path path = _folder / std::string(Framework::Consts::LocalizationFilename);
    // The manager is shared by the whole process, so a table loaded earlier must go before this
    // folder's keys are looked up. When the file is missing, the early return leaves
    // _hasStringTable false.
    Framework::LocalizationManager::Unload();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return;
    // What the table itself lacks is quor-strings lint's business.
    engine::LogCapture quiet;
    _hasStringTable = Framework::LocalizationManager::LoadLocalizationFile(&file, path.string());
}

void DataFolderCheck::CheckScene(const std::string& relative)
{
    const std::string file = (_folder / relative).string();
    // The reader's verdict comes first: a file it rejects gives one finding, and its names are not
    // looked at.
    const engine::SceneFileResult result = engine::ReadSceneFile(file, file, _folder.string());
    if (!result.blueprint) {
        _findings.push_back(result.error);
        return;
    }
    std::ifstream stream(file, std::ios::binary);
    engine::SceneTemplates templates(_folder.string());
    Walk walk{file, templates};
    // Parsed without exceptions: a failed parse yields a discarded value, neither array nor
    // object, on which CheckNames returns at once. The root is not a scene object itself, hence
    // false.
    CheckNames(Json::parse(stream, nullptr, false), "", walk, false);
}

void DataFolderCheck::CheckNames(const Json& node, const std::string& path, Walk& walk, bool sceneObject)
{
    const std::string& file = walk.file;
    if (node.is_array()) {
        // The flag passes through an array unchanged, so each element of "objects" or "children"
        // still counts as a scene object.
        for (std::size_t i = 0; i < node.size(); ++i)
            CheckNames(node[i], path + "[" + std::to_string(i) + "]", walk, sceneObject);
        return;
    }
    if (!node.is_object())
        return;
    if (sceneObject && node.contains("template")) {
        // The reader has placed it once already, so placing it again finds no error.
        engine::SceneReadContext context(file, [](const Json&, const std::string&) { return -1; });
        std::string templateFile, placedPath;
        // The placed JSON is walked in place of the node, with the flag still true, so a template
        // whose root places another template is followed too. The node's own members are not
        // walked separately.
        if (const Json* placed = walk.templates.Place(context, node, path, templateFile, placedPath))
            CheckNames(*placed, placedPath, walk, true);
        return;
    }
    const auto type = node.find("type");
    const auto settings = node.find("settings");
    // The type is fetched only once it is known to be a string, since get would throw on another
    // kind. A type the registry does not know leaves info null: its settings are not matched to
    // names, but its members are still walked.
    const engine::TypeInfo* info = type != node.end() && type->is_string()
                                       ? engine::TypeRegistry::Instance().Find(type->get<std::string>())
                                       : nullptr;
    if (info && settings != node.end() && settings->is_object())
        for (const auto& [key, value] : settings->items())
            if (const DataName* names = engine::DataNames::Find(*info, key))
                CheckName(value, *names, path + ".settings." + key, file);
    // Places grow as the walk descends: "objects", then "objects[0]", then
    // "objects[0].components[1]". The flag is set anew for each member, so a "template" key
    // inside, say, settings is ordinary data and places nothing.
    for (const auto& [key, value] : node.items())
        CheckNames(value, path.empty() ? key : path + "." + key, walk, key == "objects" || key == "children");
}

void DataFolderCheck::CheckName(const Json& value, DataName names, const std::string& path, const std::string& file)
{
    // A setting may hold a list of names; each is checked alone, and its index is added to the
    // place.
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            CheckName(value[i], names, path + "[" + std::to_string(i) + "]", file);
        return;
    }
    // A binding to a variable, or none, names nothing until the game runs; an empty name is the
    // setting's way to say "none".
    if (!value.is_string() || value.get<std::string>().empty())
        return;
    const std::string name = value.get<std::string>();
    const std::string what = std::string(engine::DataNames::Describe(names));
    // With a table, only keys missing from it are reported; without one, each non-empty key is.
    if (names == DataName::TextKey) {
        if (_hasStringTable && !Framework::LocalizationManager::Exists(name))
            Add(file, path, "the text key '" + name + "' is not in the string table " +
                                (_folder / std::string(Framework::Consts::LocalizationFilename)).string());
        else if (!_hasStringTable)
            Add(file, path, "the text key '" + name + "' has no string table to be in (" +
                                (_folder / std::string(Framework::Consts::LocalizationFilename)).string() + ")");
        return;
    }
    if (names == DataName::Font) {
        if (engine::Fonts::FileIn(_folder.string(), name).empty())
            Add(file, path, "the font '" + name + "' is neither in " + _folder.string() + " (as .ttf or .otf, or in fonts/) nor in " +
                                engine::Fonts::SystemFolder);
        return;
    }
    const std::string relative = RelativeFile(names, name);
    // The path is tested before the disk is, so a name that leads out of the folder gets this one
    // finding and is not looked up.
    if (!engine::IsInsideDataFolder(relative))
        Add(file, path, "the " + what + " '" + name + "' is outside the data folder: write a path inside it");
    else if (!IsFile(_folder / relative))
        Add(file, path, "the " + what + " '" + name + "' is no file of the data folder (" + (_folder / relative).string() + ")");
}

void DataFolderCheck::Add(const std::string& file, const std::string& path, const std::string& message)
{
    _findings.push_back(file + ": " + path + ": " + message);
}

} // namespace Quor::Tools
