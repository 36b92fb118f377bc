#include "engine/SceneManager.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Compat.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {

// Scene names become file names, so they are plain words: no separators, no dots.
bool IsPlainSceneName(std::string_view name)
{
    if (name.empty() || name.size() > 64)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Without threads the read runs on the main thread: in the flush at the end of the frame that started
// the load, and the activation in the next frame's, so no frame does both.
constexpr std::launch ReadLaunch = HasThreads ? std::launch::async : std::launch::deferred;

} // namespace

Scene* AsyncOperation::LoadedScene() const { return World::Current().FindScene(_sceneHandle); }

SceneManager::~SceneManager()
{
    // A read in flight finishes on its own thread; its result is dropped.
    for (auto& operation : _operations)
        if (operation->_reading.valid())
            operation->_reading.wait();
}

bool SceneManager::LoadBuildList(const std::string& dataFolder)
{
    const std::string path = dataFolder + "/build.json";
    std::ifstream file(path);
    if (!file) {
        Log::Error(path + ": cannot be read; the data folder needs a build list (see docs/scene-format.md)");
        return false;
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(file);
    } catch (const nlohmann::json::parse_error& error) {
        Log::Error(path + ": not valid JSON: " + JsonErrorText(error));
        return false;
    }
    if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array()) {
        Log::Error(path + ": scenes: expected an array of scene names");
        return false;
    }
    std::vector<BuildEntry> entries;
    for (std::size_t i = 0; i < root["scenes"].size(); ++i) {
        const auto& name = root["scenes"][i];
        if (!name.is_string() || !IsPlainSceneName(name.get<std::string>())) {
            Log::Error(path + ": scenes[" + std::to_string(i) +
                       "]: expected a scene name of letters, digits, '_' and '-'");
            return false;
        }
        if (std::any_of(entries.begin(), entries.end(), [&](const BuildEntry& entry) { return entry.name == name; })) {
            Log::Error(path + ": scenes[" + std::to_string(i) + "]: \"" + name.get<std::string>() +
                       "\" is listed twice");
            return false;
        }
        entries.push_back({name.get<std::string>(), "scenes/" + name.get<std::string>() + ".json"});
    }
    SetBuildList(std::move(entries), dataFolder);
    return true;
}

void SceneManager::SetBuildList(std::vector<BuildEntry> entries, std::string dataFolder)
{
    _buildList = std::move(entries);
    _dataFolder = std::move(dataFolder);
}

int SceneManager::BuildIndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < _buildList.size(); ++i)
        if (_buildList[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::Start(int buildIndex, LoadSceneMode mode, bool background)
{
    auto operation = std::make_shared<AsyncOperation>();
    operation->_entry = _buildList[buildIndex];
    operation->_buildIndex = buildIndex;
    operation->_mode = mode;
    const std::string path = _dataFolder + "/" + operation->_entry.file;
    const std::string fileName = operation->_entry.file;
    if (background) {
        auto progress = operation->_readProgress;
        operation->_reading = std::async(ReadLaunch, [path, fileName, progress] {
            progress->store(0.1f);
            SceneFileResult result = ReadSceneFile(path, fileName);
            progress->store(0.9f);
            return result;
        });
    } else {
        operation->_result = ReadSceneFile(path, fileName);
        operation->_read = true;
        operation->_progress = 0.9f;
    }
    _operations.push_back(operation);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list (" + std::to_string(_buildList.size()) +
                   " scenes)");
        return nullptr;
    }
    return Start(buildIndex, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    return Start(index, mode, true);
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list (" + std::to_string(_buildList.size()) +
                   " scenes)");
        return false;
    }
    const auto operation = Start(buildIndex, mode, false);
    if (operation->_result.error.empty())
        return true;
    Log::Error(operation->_result.error);
    std::erase(_operations, operation);
    return false;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    return LoadScene(index, mode);
}

Scene* SceneManager::LoadSceneFromText(const std::string& text, const std::string& sceneName, LoadSceneMode mode)
{
    const SceneFileResult result = ParseSceneText(text, sceneName);
    if (!result.blueprint) {
        Log::Error(result.error);
        return nullptr;
    }
    if (mode == LoadSceneMode::Single)
        for (Scene* loaded : _world.LoadedScenes())
            Lifecycle::UnloadScene(_world, *loaded);
    Scene& scene = _world.CreateScene(sceneName);
    InstantiateScene(*result.blueprint, _world, scene);
    Lifecycle::FinishSceneLoad(_world, scene, mode == LoadSceneMode::Single);
    return &scene;
}

bool SceneManager::Activate(AsyncOperation& operation)
{
    const bool single = operation._mode == LoadSceneMode::Single;
    if (single)
        for (Scene* loaded : _world.LoadedScenes())
            Lifecycle::UnloadScene(_world, *loaded);
    Scene& scene = _world.CreateScene(operation._entry.name, operation._buildIndex);
    InstantiateScene(*operation._result.blueprint, _world, scene);
    operation._sceneHandle = scene.Handle();
    operation._progress = 1.0f;
    operation._done = true;
    Lifecycle::FinishSceneLoad(_world, scene, single);
    return true;
}

void SceneManager::Poll()
{
    // Loads activate in the order they were started; a held-back load holds back those after it.
    while (!_operations.empty()) {
        const auto operation = _operations.front();
        if (!operation->_read) {
            const auto status = operation->_reading.wait_for(std::chrono::seconds(0));
            if (!_waitForReads && status == std::future_status::timeout) {
                operation->_progress = std::min(operation->_readProgress->load(), 0.89f);
                return;
            }
            operation->_result = operation->_reading.get();
            operation->_read = true;
            operation->_progress = 0.9f;
            if (!_waitForReads && status == std::future_status::deferred)
                return;
        }
        if (!operation->_result.blueprint) {
            Log::Error(operation->_result.error);
            operation->_error = operation->_result.error;
            operation->_done = true;
            _operations.erase(_operations.begin());
            continue;
        }
        if (!operation->_allowActivation)
            return;
        _operations.erase(_operations.begin());
        Activate(*operation);
    }
}

} // namespace engine
