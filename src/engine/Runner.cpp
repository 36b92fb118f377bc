#include "engine/Runner.h"

#include <charconv>
#include <csignal>
#include <iostream>
#include <thread>

#include "engine/DataFolder.h"
#include "engine/FrameProfile.h"
#include "engine/HotReload.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Replay.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/inspector/Inspector.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

volatile std::sig_atomic_t interrupted = 0;

bool StartScene(World& world, const std::string& scene)
{
    SceneManager& scenes = world.Scenes();
    int index = 0;
    if (!scene.empty()) {
        const auto [rest, failure] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
        const bool isIndex = failure == std::errc() && rest == scene.data() + scene.size();
        if (!isIndex)
            index = scenes.BuildIndexOf(scene);
        if (index < 0) {
            Log::Error("Scene '" + scene + "' couldn't be loaded because it is not in the build list");
            return false;
        }
    }
    if (!scenes.LoadScene(index))
        return false;
    // The start scene is there before the first frame.
    scenes.Poll();
    return world.ActiveScene() != nullptr;
}

} // namespace

int RunMain(int argc, char** argv, const std::string& builtFromData)
{
    std::string error;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto options = ParseCommandLine(arguments, error);
    if (!options) {
        std::cerr << "quor: " << error << "\n" << Usage();
        return 2;
    }
    if (options->help) {
        std::cout << Usage();
        return 0;
    }
    if (options->dataPath.empty()) {
        const std::vector<std::string> candidates = DataFolderCandidates(ExecutableFolder(), builtFromData);
        options->dataPath = FindDataFolder(candidates);
        if (options->dataPath.empty()) {
            std::string looked;
            for (const std::string& folder : candidates)
                looked += (looked.empty() ? "" : ", ") + folder;
            std::cerr << "quor: no data folder found (looked in " << looked << "); give one with --data DIR\n";
            return 1;
        }
    }
    return Run(*options);
}

int Run(const RunOptions& options)
{
    LogFile logFile;
    if (!options.logFile.empty() && !logFile.Open(options.logFile)) {
        std::cerr << "quor: cannot write the log file " << options.logFile << "\n";
        return 2;
    }
    std::optional<Replay> replay;
    if (!options.replayFile.empty()) {
        std::string error;
        replay = Replay::Read(options.replayFile, error);
        if (!replay) {
            std::cerr << "quor: " << error << "\n";
            return 2;
        }
    }
    FrameProfile profile;
    if (!options.profilePath.empty()) {
        std::string error;
        if (!profile.Open(options.profilePath, error)) {
            std::cerr << "quor: " << error << "\n";
            return 2;
        }
    }
    if (options.seed)
        Random::Seed(*options.seed);

    std::unique_ptr<Clock> clock;
    if (options.fixedDeltaTime > 0.0)
        clock = std::make_unique<FixedStepClock>(options.fixedDeltaTime);
    else
        clock = std::make_unique<SystemClock>();
    const bool realTime = options.fixedDeltaTime <= 0.0;
    World world(std::move(clock));
    if (profile.IsOpen())
        world.SetProfile(&profile);
    Application& app = world.App();
    app.platform = options.platform;
    app.dataPath = options.dataPath;
    app.prefsPath = options.prefsPath;
    Screen& screen = world.GetScreen();
    screen.width = screen.nativeWidth = options.screenWidth;
    screen.height = screen.nativeHeight = options.screenHeight;
    screen.dpi = options.dpi;
    world.GetInput().SetSimulateTouches(app.IsMobilePlatform());
    Renderer* renderer = nullptr;
    if (options.render) {
        renderer = &world.GetSystem<Renderer>();
        renderer->Open({.headless = options.headless});
        renderer->SetCapturesFrames(!options.screenshotPath.empty());
        world.GetSystem<Inspector>().SetVisible(options.inspector);
    }
    if (options.watch)
        world.GetSystem<HotReload>();
    // Without a window (asked for, or none could be opened) nobody can answer a dialog.
    app.headless = !renderer || renderer->IsHeadless();

    if (!world.Scenes().LoadBuildList(options.dataPath) || !StartScene(world, options.scene))
        return 1;

    std::signal(SIGINT, [](int) { interrupted = 1; });
    const auto frameStart = [] { return std::chrono::steady_clock::now(); };
    for (long frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
        const auto started = frameStart();
        if (replay)
            replay->Feed(world, frame);
        world.Tick();
        if (app.quitRequested || interrupted)
            break;
        if (realTime) {
            // -1 asks for the platform's own rate, which is the display's 60 frames per second.
            const int rate = app.targetFrameRate > 0 ? app.targetFrameRate : 60;
            const auto budget = std::chrono::duration<double>(1.0 / rate);
            std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(budget));
        }
    }
    int exitCode = 0;
    if (renderer && !options.screenshotPath.empty() && !renderer->SaveScreenshot(options.screenshotPath)) {
        std::cerr << "quor: cannot write the screenshot " << options.screenshotPath << "\n";
        exitCode = 1;
    }
    if (!logFile.WroteEverything()) {
        std::cerr << "quor: cannot write the log file " << options.logFile << " to its end (is the disk full?)\n";
        exitCode = 2;
    }
    return exitCode;
}

} // namespace engine
