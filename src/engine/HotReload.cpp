/*
 * Polls file stamps at the end of frames and reacts to differences: the active scene's file leads
 * to a new load, any other watched file to its callback. Once enough unscaled time has added up,
 * the scene is polled first, then the watched list. A new stamp is stored before the reaction, so
 * one change is handled once, even when the scene file turns out broken.
 */
#include "engine/HotReload.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace engine {

void HotReload::Watch(std::string path, std::function<void()> changed)
{
    const bool watched = std::any_of(_files.begin(), _files.end(), [&](const WatchedFile& file) { return file.path == path; });
    if (watched)
        return;
    // This stamp is the baseline, so only later changes call back. A file missing now gets an
    // empty stamp, and its creation counts as a change.
    Stamp stamp = StampOf(path);
    _files.push_back({std::move(path), stamp, std::move(changed)});
}

HotReload::Stamp HotReload::StampOf(const std::string& path)
{
    std::error_code error;
    Stamp stamp;
    stamp.time = std::filesystem::last_write_time(path, error);
    // The default stamp makes a file that stays missing compare equal from poll to poll.
    if (error)
        return {};
    stamp.size = std::filesystem::file_size(path, error);
    stamp.exists = !error;
    return stamp;
}

void HotReload::EndFrame()
{
    _sinceLastPoll += _world.GetTime().unscaledDeltaTime;
    if (_sinceLastPoll < PollInterval)
        return;
    // Starting again from zero, rather than subtracting the interval, gives one poll after a long
    // frame: 3.5 seconds cause one, not three.
    _sinceLastPoll = 0.0f;
    PollActiveScene();
    // By index: a callback may watch another file.
    for (std::size_t i = 0; i < _files.size(); ++i) {
        const Stamp now = StampOf(_files[i].path);
        if (now == _files[i].stamp)
            continue;
        _files[i].stamp = now;
        // A file being deleted and written again is seen once it is there.
        if (now.exists) {
            // The function is copied because a callback that watches another file can make the
            // vector reallocate, which would move the function while it runs.
            const auto changed = _files[i].changed;
            changed();
        }
    }
}

void HotReload::PollActiveScene()
{
    const Scene* scene = _world.ActiveScene();
    SceneManager& scenes = _world.Scenes();
    const int buildIndex = scene ? scene->BuildIndex() : -1;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.BuildList().size())) {
        // Forgetting the index makes the next listed scene take a fresh baseline instead of being
        // compared with an old stamp.
        _sceneBuildIndex = -1;
        return;
    }
    const Stamp now = StampOf(scenes.DataFolder() + "/" + scenes.BuildList()[buildIndex].file);
    if (buildIndex != _sceneBuildIndex) {
        // Another scene became active: its file as it is now is the one running.
        _sceneBuildIndex = buildIndex;
        _sceneStamp = now;
        return;
    }
    // While the file is missing the old stamp is kept, so a rewritten file is compared with the
    // one from before the deletion.
    if (now == _sceneStamp || !now.exists)
        return;
    _sceneStamp = now;
    ReloadActiveScene(buildIndex);
}

void HotReload::ReloadActiveScene(int buildIndex)
{
    SceneManager& scenes = _world.Scenes();
    const BuildEntry& entry = scenes.BuildList()[buildIndex];
    // The result serves only as a check; the load below is given the build index, not this
    // blueprint.
    const SceneFileResult checked = ReadSceneFile(scenes.DataFolder() + "/" + entry.file, entry.file);
    if (!checked.blueprint) {
        Log::Error("Hot reload: " + checked.error + "; the running scene stays");
        return;
    }
    Log::Info("Hot reload: " + entry.file + " changed; the scene '" + entry.name + "' is loaded again");
    scenes.LoadScene(buildIndex, LoadSceneMode::Single);
}

} // namespace engine
