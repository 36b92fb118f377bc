#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/BackgroundWork.h"
#include "engine/SceneFile.h"

namespace engine {

class World;
class Scene;
class Texture;

// Images a load decoded ahead on a thread, each with its name.
using DecodedImages = std::vector<std::pair<std::string, std::shared_ptr<Texture>>>;
// What a load's thread gives: the images it decoded, and what it made for the scene's components
// (MadeAhead), which the scene keeps.
struct ReadAhead {
    DecodedImages images;
    std::vector<std::shared_ptr<const void>> made;
    // The font files the scene's texts name, each with its whole text (Fonts::AdoptFile).
    std::vector<std::pair<std::string, std::string>> fonts;
};
// That work on its thread, and what it gives once done.
struct ReadingAhead {
    BackgroundWork work;
    std::shared_ptr<ReadAhead> result = std::make_shared<ReadAhead>();
};

enum class LoadSceneMode { Single = 0, Additive = 1 };
enum class ThreadPriority { Low, BelowNormal, Normal, High };

// One scene of the build list: the name the game knows it by and its file, relative to the data folder.
struct BuildEntry {
    std::string name;
    std::string file;
};

// An asynchronous scene load. Progress rises from 0; while activation is held back it stops at exactly
// 0.9. The scene is activated on the main thread at the end of a frame, and only then is the load done.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // A load whose scene file was broken: done, never activated, the error logged once.
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    const std::string& SceneName() const { return _entry.name; }
    int BuildIndex() const { return _buildIndex; }
    LoadSceneMode Mode() const { return _mode; }
    // The scene, once activated.
    Scene* LoadedScene() const;

private:
    friend class SceneManager;

    BuildEntry _entry;
    int _buildIndex = -1;
    LoadSceneMode _mode = LoadSceneMode::Single;
    bool _allowActivation = true;
    bool _done = false;
    float _progress = 0.0f;
    std::string _error;
    int _sceneHandle = 0;
    std::shared_ptr<std::atomic<float>> _readProgress = std::make_shared<std::atomic<float>>(0.0f);
    std::future<SceneFileResult> _reading;
    // A load read in slices on the main thread instead: its file, then the images it names.
    std::unique_ptr<SceneFileReading> _slices;
    bool _sliced = false;
    std::vector<std::string> _images;
    std::size_t _imagesPrepared = 0;
    // Where there are threads, the images are decoded on one once the file is read, and what the
    // scene's components have made ahead is made there.
    ReadingAhead _decoding;
    std::vector<std::shared_ptr<const void>> _madeAhead;
    bool _uploadsQueued = false;
    SceneFileResult _result;
    bool _read = false;
};

// The build list and the scene loads. A scene name reaches the file system only through the build list.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Reads `build.json` of the data folder: {"title": "My Game", "scenes": ["Startup", "Title", ...]},
    // each scene in scenes/NAME.json. Logs an error naming the file and returns false when it cannot.
    bool LoadBuildList(const std::string& dataFolder);
    // The same from the text of a build list; `path` names it in errors.
    bool LoadBuildListText(const std::string& text, const std::string& path, const std::string& dataFolder);
    // The same without a world (checkers of scene data): false, with the error naming the file in
    // `error`, when the build list cannot be used. `title`, when given, receives the game's title.
    static bool ReadBuildList(const std::string& dataFolder, std::vector<BuildEntry>& entries, std::string& error,
                              std::string* title = nullptr);
    // The build list from its text; `path` names it in errors.
    static bool ParseBuildList(const std::string& text, const std::string& path, std::vector<BuildEntry>& entries,
                               std::string& error, std::string* title = nullptr);
    void SetBuildList(std::vector<BuildEntry> entries, std::string dataFolder);
    const std::vector<BuildEntry>& BuildList() const { return _buildList; }
    // The game's name from the build list's `title` (the window's title); empty when it has none.
    const std::string& GameTitle() const { return _gameTitle; }
    // The folder the build list's files are relative to.
    const std::string& DataFolder() const { return _dataFolder; }
    int BuildIndexOf(std::string_view name) const;

    // Starts reading and parsing the scene on a background thread, or in slices (SetSliceBudget).
    // Unknown names and indices are logged and give null.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Reads and parses now; the scene is activated at the end of this frame. False when it cannot be.
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Drops a load that was not activated yet, so it no longer holds back the loads after it: it is
    // done, failed, and never activated. Does nothing to a load that is done.
    void Abandon(AsyncOperation& operation);
    // Builds a scene from JSON text outside the build list (tests, tools); it is activated at once.
    // Its templates are read from the build list's data folder; with none set, a placement is an error.
    Scene* LoadSceneFromText(const std::string& text, const std::string& sceneName, LoadSceneMode mode);

    void SetBackgroundLoadingPriority(ThreadPriority priority) { _priority = priority; }
    ThreadPriority BackgroundLoadingPriority() const { return _priority; }
    // Deterministic runs wait for the background reading at the end of the frame that started it,
    // so a load always reaches 0.9 in the same frame.
    void SetWaitForReads(bool wait) { _waitForReads = wait; }

    // Where there are no threads (a browser page), a background load is read in slices on the main
    // thread instead, and the images its scene names are read ahead, so no frame of a load runs long:
    // each frame's flush works on it for about `seconds` (at least one piece, see SceneFileReading),
    // and the scene is activated in a flush of its own. Null (the default where there are threads)
    // reads on a thread. Loads started later follow the setting.
    void SetSliceBudget(std::optional<double> seconds) { _sliceBudget = seconds; }
    std::optional<double> SliceBudget() const { return _sliceBudget; }

    // The flush stage of the frame: updates progress and activates what may be activated, in order.
    // A held-back load that nobody holds any more (its requester was destroyed) can never be let in:
    // it is dropped with a warning naming its scene, so it does not hold back the loads after it.
    void Poll();
    bool HasPendingLoads() const { return !_operations.empty(); }

private:
    class SliceTime;

    std::shared_ptr<AsyncOperation> Start(int buildIndex, LoadSceneMode mode, bool background);
    // False while the read goes on in a later frame.
    bool FinishRead(AsyncOperation& operation, SliceTime& time);
    // Starts reading ahead the images the scene names, once its file is read.
    void StartImages(AsyncOperation& operation);
    // False while images are left for a later frame; once they are read, queues their uploads.
    bool PrepareImages(AsyncOperation& operation, SliceTime& time);
    // False while uploads wait for the ends of later frames; deterministic runs make the rest now.
    bool FinishUploads();
    // A decoding still running when its load is let in or dropped finishes on its own: nobody waits
    // for it (its future would block whoever lets go of the load last).
    void KeepDecoding(AsyncOperation& operation);
    // Keeps the images of those decodings once they are done.
    void AdoptLateImages();
    bool Activate(AsyncOperation& operation);

    World& _world;
    std::string _dataFolder;
    std::vector<BuildEntry> _buildList;
    std::string _gameTitle;
    std::vector<std::shared_ptr<AsyncOperation>> _operations;
    // Decodings that outlived their loads (KeepDecoding); their images join the cache when they are
    // done (those read on first use meanwhile stay).
    std::vector<ReadingAhead> _lateDecodings;
    // Set when the manager goes: decodings still at work give up the image in hand at its next read
    // and decode no more, so closing the game does not wait for a scene nobody will see.
    std::shared_ptr<std::atomic<bool>> _stopDecoding = std::make_shared<std::atomic<bool>>(false);
    ThreadPriority _priority = ThreadPriority::Normal;
    bool _waitForReads = false;
    std::optional<double> _sliceBudget;
};

} // namespace engine
