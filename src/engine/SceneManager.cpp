#include "engine/SceneManager.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/DataFile.h"
#include "engine/Compat.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Fonts.h"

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

} // namespace

// One flush's share of the sliced loads: until the budget is spent, but at least one piece of work, so
// every load moves on; without end when there is no budget or reads are waited for.
class SceneManager::SliceTime {
public:
    SliceTime(std::optional<double> budget, bool unbounded)
    {
        if (budget && !unbounded)
            _deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*budget));
    }

    // Runs `step` until it says the work is over (true), or until the share is spent (false).
    template <class Step>
    bool Run(Step step)
    {
        while (!_worked || !_deadline || Clock::now() < *_deadline) {
            _worked = true;
            if (step())
                return true;
        }
        return false;
    }

    // Whether this flush has done sliced work within a budget: the activation then waits for the next.
    bool Worked() const { return _worked && _deadline; }

private:
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> _deadline;
    bool _worked = false;
};

// Without threads, slices of 8 ms leave a 60 Hz frame half its time for the game.
SceneManager::SceneManager(World& world)
    : _world(world), _sliceBudget(HasThreads ? std::nullopt : std::optional<double>(0.008))
{
}

Scene* AsyncOperation::LoadedScene() const { return World::Current().FindScene(_sceneHandle); }

SceneManager::~SceneManager()
{
    _stopDecoding->store(true);
    // A read in flight finishes on its own thread; its result is dropped.
    for (auto& operation : _operations) {
        if (operation->_reading.valid())
            operation->_reading.wait();
        operation->_decoding.work.Wait();
    }
    for (ReadingAhead& decoding : _lateDecodings)
        decoding.work.Wait();
}

bool SceneManager::LoadBuildList(const std::string& dataFolder)
{
    std::vector<BuildEntry> entries;
    std::string error;
    std::string title;
    if (!ReadBuildList(dataFolder, entries, error, &title)) {
        Log::Error(error);
        return false;
    }
    SetBuildList(std::move(entries), dataFolder);
    _gameTitle = std::move(title);
    return true;
}

bool SceneManager::LoadBuildListText(const std::string& text, const std::string& path, const std::string& dataFolder)
{
    std::vector<BuildEntry> entries;
    std::string error;
    std::string title;
    if (!ParseBuildList(text, path, entries, error, &title)) {
        Log::Error(error);
        return false;
    }
    SetBuildList(std::move(entries), dataFolder);
    _gameTitle = std::move(title);
    return true;
}

bool SceneManager::ReadBuildList(const std::string& dataFolder, std::vector<BuildEntry>& entries, std::string& error,
                                 std::string* title)
{
    const std::string path = dataFolder + "/build.json";
    std::string text;
    if (!ReadDataFile(path, text, error)) {
        error = path + ": " + error + "; the data folder needs a build list (see docs/scene-format.md)";
        return false;
    }
    return ParseBuildList(text, path, entries, error, title);
}

bool SceneManager::ParseBuildList(const std::string& text, const std::string& path, std::vector<BuildEntry>& entries,
                                  std::string& error, std::string* title)
{
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) { // a syntax error, or a number beyond a double
        error = path + ": not valid JSON: " + JsonErrorText(failure);
        return false;
    }
    if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array()) {
        error = path + ": scenes: expected an array of scene names";
        return false;
    }
    if (root.contains("title") && !root["title"].is_string()) {
        error = path + ": title: expected a string, the game's name";
        return false;
    }
    if (title)
        *title = root.value("title", std::string());
    entries.clear();
    std::unordered_set<std::string> listed;
    for (std::size_t i = 0; i < root["scenes"].size(); ++i) {
        const auto& name = root["scenes"][i];
        if (!name.is_string() || !IsPlainSceneName(name.get<std::string>())) {
            error = path + ": scenes[" + std::to_string(i) + "]: expected a scene name of letters, digits, '_' and '-'";
            return false;
        }
        if (!listed.insert(name.get<std::string>()).second) {
            error = path + ": scenes[" + std::to_string(i) + "]: \"" + name.get<std::string>() + "\" is listed twice";
            return false;
        }
        entries.push_back({name.get<std::string>(), "scenes/" + name.get<std::string>() + ".json"});
    }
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
    if (background && _sliceBudget) {
        operation->_slices = std::make_unique<SceneFileReading>(path, fileName, _dataFolder);
        operation->_sliced = true;
    } else if (background) {
        auto progress = operation->_readProgress;
        operation->_reading = std::async(std::launch::async, [path, fileName, progress, folder = _dataFolder] {
            progress->store(0.1f);
            SceneFileResult result = ReadSceneFile(path, fileName, folder);
            progress->store(0.9f);
            return result;
        });
    } else {
        operation->_result = ReadSceneFile(path, fileName, _dataFolder);
        operation->_read = true;
        operation->_progress = 0.9f;
        if (operation->_result.blueprint)
            operation->_madeAhead = MadeAheadFor(*operation->_result.blueprint);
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
    const SceneFileResult result = ParseSceneText(text, sceneName, _dataFolder);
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
    scene.KeepAhead(std::move(operation._madeAhead));
    InstantiateScene(*operation._result.blueprint, _world, scene);
    operation._sceneHandle = scene.Handle();
    operation._progress = 1.0f;
    operation._done = true;
    Lifecycle::FinishSceneLoad(_world, scene, single);
    return true;
}

void SceneManager::Abandon(AsyncOperation& operation)
{
    if (operation._done)
        return;
    operation._done = true;
    operation._error = operation._entry.file + ": the load was abandoned before its scene was let in";
    KeepDecoding(operation);
    std::erase_if(_operations, [&](const std::shared_ptr<AsyncOperation>& queued) { return queued.get() == &operation; });
}

bool SceneManager::FinishRead(AsyncOperation& operation, SliceTime& time)
{
    if (operation._slices) {
        if (!time.Run([&] { return operation._slices->Step(); })) {
            operation._progress = 0.1f;
            return false;
        }
        operation._result = operation._slices->TakeResult();
        operation._slices.reset();
    } else {
        const auto status = operation._reading.wait_for(std::chrono::seconds(0));
        if (!_waitForReads && status == std::future_status::timeout) {
            operation._progress = std::min(operation._readProgress->load(), 0.89f);
            return false;
        }
        operation._result = operation._reading.get();
    }
    operation._read = true;
    operation._progress = 0.9f;
    StartImages(operation);
    return true;
}

void SceneManager::StartImages(AsyncOperation& operation)
{
    if (!operation._result.blueprint)
        return;
    const std::shared_ptr<const SceneBlueprint>& blueprint = operation._result.blueprint;
    operation._images = ImagesNamedIn(*blueprint);
    // Without threads the images are read in the flushes' slices instead.
    if (operation._sliced || !HasThreads) {
        operation._madeAhead = MadeAheadFor(*blueprint);
        return;
    }
    std::vector<std::string> unread;
    const TextureCache& textures = _world.GetSystem<TextureCache>();
    for (const std::string& image : operation._images)
        if (!textures.Find(image))
            unread.push_back(image);
    // Read whole, so the scene's first texts open their faces from memory; one that cannot be read
    // is left for its first use to report.
    std::vector<std::string> fontFiles;
    const Fonts* fonts = _world.FindSystem<Fonts>();
    for (const std::string& font : FontsNamedIn(*blueprint))
        if (std::string file = Fonts::FileIn(_world.App().dataPath, font);
            !file.empty() && (!fonts || !fonts->HasFile(file)))
            fontFiles.push_back(std::move(file));
    if (unread.empty() && fontFiles.empty() && !HasMadeAhead(*blueprint))
        return;
    // On a thread SDL started: a decode that fails leaves SDL's error state on its thread.
    operation._decoding.work = BackgroundWork([unread, fontFiles, blueprint, folder = _world.App().dataPath,
                                               stop = _stopDecoding, result = operation._decoding.result] {
        ReadAhead& ahead = *result;
        ahead.made = MadeAheadFor(*blueprint);
        for (const std::string& file : fontFiles) {
            if (stop->load())
                break;
            std::string bytes, error;
            if (ReadDataFile(file, bytes, error))
                ahead.fonts.emplace_back(file, std::move(bytes));
        }
        for (const std::string& image : unread) {
            if (stop->load())
                break;
            ahead.images.emplace_back(image, TextureCache::Decode(folder, image, stop.get()));
        }
    });
}

bool SceneManager::PrepareImages(AsyncOperation& operation, SliceTime& time)
{
    TextureCache& textures = _world.GetSystem<TextureCache>();
    if (operation._decoding.work.Valid()) {
        if (!operation._decoding.work.Done())
            // How far a thread got must not change what a deterministic run does: it goes on, and a
            // scene let in before its images are decoded reads on first use what is not decoded yet
            // (and makes when first asked what was not made ahead).
            return _waitForReads;
        operation._decoding.work.Wait();
        ReadAhead ahead = std::move(*operation._decoding.result);
        for (auto& [image, texture] : ahead.images)
            textures.Adopt(image, std::move(texture));
        if (!ahead.fonts.empty()) {
            Fonts& fonts = _world.GetSystem<Fonts>();
            for (auto& [file, bytes] : ahead.fonts)
                fonts.AdoptFile(std::move(file), std::move(bytes));
        }
        operation._madeAhead = std::move(ahead.made);
        operation._imagesPrepared = operation._images.size();
    } else if (operation._images.empty()) {
        return true;
    } else {
        if (operation._imagesPrepared < operation._images.size() && !time.Run([&] {
                textures.Prepare(operation._images[operation._imagesPrepared++]);
                return operation._imagesPrepared == operation._images.size();
            }))
            return false;
        // A browser page decodes them off its main thread: they come in over the frames that follow,
        // unless reads are waited for.
        if (!textures.CollectPrepared(_waitForReads))
            return false;
    }
    if (!std::exchange(operation._uploadsQueued, true))
        if (Renderer* renderer = _world.FindSystem<Renderer>())
            for (const std::string& image : operation._images)
                renderer->QueueUpload(textures.Find(image));
    return true;
}

bool SceneManager::FinishUploads()
{
    Renderer* renderer = _world.FindSystem<Renderer>();
    if (!renderer || renderer->QueuedUploads() == 0)
        return true;
    if (!_waitForReads)
        return false;
    renderer->FinishUploads();
    return true;
}

void SceneManager::KeepDecoding(AsyncOperation& operation)
{
    if (operation._decoding.work.Valid())
        _lateDecodings.push_back(std::move(operation._decoding));
}

void SceneManager::AdoptLateImages()
{
    std::erase_if(_lateDecodings, [this](ReadingAhead& decoding) {
        if (!decoding.work.Done())
            return false;
        decoding.work.Wait();
        TextureCache& textures = _world.GetSystem<TextureCache>();
        // What was made ahead, and the fonts read, are made and read again by whoever asks: the scene is
        // in without them.
        for (auto& [image, texture] : decoding.result->images)
            textures.Adopt(image, std::move(texture));
        return true;
    });
}

void SceneManager::Poll()
{
    AdoptLateImages();
    SliceTime time(_sliceBudget, _waitForReads);
    // Loads activate in the order they were started; a held-back load holds back those after it.
    while (!_operations.empty()) {
        const auto operation = _operations.front();
        if (!operation->_read && !FinishRead(*operation, time))
            return;
        if (!operation->_result.blueprint) {
            Log::Error(operation->_result.error);
            operation->_error = operation->_result.error;
            operation->_done = true;
            _operations.erase(_operations.begin());
            continue;
        }
        if (!PrepareImages(*operation, time))
            return;
        if (!operation->_allowActivation) {
            // Only a holder of the load can let it in; with the queue's the last reference (its
            // requester was destroyed), it would hold back every later load for good.
            if (operation.use_count() > 2)
                return;
            Log::Warning("Scene '" + operation->_entry.name +
                         "' was held back and whoever asked for it is gone: its load is dropped");
            operation->_done = true;
            operation->_error = operation->_entry.file + ": the load was dropped, nothing could let its scene in";
            KeepDecoding(*operation);
            _operations.erase(_operations.begin());
            continue;
        }
        // A sliced load's activation gets a flush of its own.
        if (operation->_sliced && time.Worked())
            return;
        // Its first frame draws what is on the device already.
        if (!FinishUploads())
            return;
        _operations.erase(_operations.begin());
        KeepDecoding(*operation);
        Activate(*operation);
    }
}

} // namespace engine
