#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"

namespace engine {

class World;

// Hot reload, `World::GetSystem<HotReload>()` (`quor --watch`): about once a second of unscaled game
// time it looks at the modification time and size of the active scene's file and of every file
// watched. A changed scene file is read and checked first: when good, the scene is loaded again in
// place (single mode: what survives loads and the persistent store stay); when broken, the error is
// logged with the file and the place in it, and the running scene stays. A watched file's callback
// does its own checking (the string table's, for one).
class HotReload final : public EngineSystem {
public:
    static constexpr float PollInterval = 1.0f; // seconds of unscaled game time

    explicit HotReload(World& world) : _world(world) {}

    // Calls `changed` at the end of a frame after the file's time or size changed, on the main thread.
    // A path watched already keeps its first callback.
    void Watch(std::string path, std::function<void()> changed);

    void EndFrame() override;

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct WatchedFile {
        std::string path;
        Stamp stamp;
        std::function<void()> changed;
    };

    static Stamp StampOf(const std::string& path);
    void PollActiveScene();
    void ReloadActiveScene(int buildIndex);

    World& _world;
    float _sinceLastPoll = 0.0f;
    // The active scene's build index when last polled, and its file's stamp then.
    int _sceneBuildIndex = -1;
    Stamp _sceneStamp;
    std::vector<WatchedFile> _files;
};

} // namespace engine
