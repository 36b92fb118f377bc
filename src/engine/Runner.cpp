#include "engine/Runner.h"

#include <charconv>
#include <csignal>
#include <iostream>

#include "engine/Compat.h"
#include "engine/DataFolder.h"
#include "engine/FrameProfile.h"
#include "engine/HotReload.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/Replay.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/overlay/DevOverlay.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

volatile std::sig_atomic_t interrupted = 0;

// What a run keeps from one frame to the next.
struct Session {
    RunOptions options;
    // The log file and the profile outlive the world, which writes to them until it is gone.
    LogFile logFile;
    FrameProfile profile;
    std::optional<Replay> replay;
    std::unique_ptr<World> world;
    Renderer* renderer = nullptr;
    long frame = 0;
    bool replayFailed = false;
};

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
    // A browser page calls the frames after Run() has returned, so what they use lives on the heap.
    auto session = std::make_shared<Session>();
    session->options = options;
    if (!options.logFile.empty() && !session->logFile.Open(options.logFile)) {
        std::cerr << "quor: cannot write the log file " << options.logFile << "\n";
        return 2;
    }
    if (!options.replayFile.empty()) {
        std::string error;
        session->replay = Replay::Read(options.replayFile, error);
        if (!session->replay) {
            std::cerr << "quor: " << error << "\n";
            return 2;
        }
    }
    if (!options.profilePath.empty()) {
        std::string error;
        if (!session->profile.Open(options.profilePath, error)) {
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
    session->world = std::make_unique<World>(std::move(clock));
    World& world = *session->world;
    if (session->profile.IsOpen())
        world.SetProfile(&session->profile);
    Application& app = world.App();
    app.platform = options.platform;
    app.dataPath = options.dataPath;
    app.prefsPath = options.prefsPath;
    Screen& screen = world.GetScreen();
    screen.width = screen.nativeWidth = options.screenWidth;
    screen.height = screen.nativeHeight = options.screenHeight;
    screen.dpi = options.dpi;
    world.GetInput().SetSimulateTouches(app.IsMobilePlatform());
    // Read first, so the window opens with the game's name.
    if (!world.Scenes().LoadBuildList(options.dataPath))
        return 1;
    if (options.render) {
        session->renderer = &world.GetSystem<Renderer>();
        RenderSettings settings{.headless = options.headless};
        if (!world.Scenes().GameTitle().empty())
            settings.title = world.Scenes().GameTitle();
        session->renderer->Open(settings);
        session->renderer->SetCapturesFrames(!options.screenshotPath.empty());
        world.GetSystem<DevOverlay>().SetVisible(options.inspector);
    }
    if (options.watch)
        world.GetSystem<HotReload>();
    // Without a window (asked for, or none could be opened) nobody can answer a dialog.
    app.headless = !session->renderer || session->renderer->IsHeadless();

    // Before the first scene, whose frames are long anyway, rather than in the first step of a scene
    // with colliders, which has a frame to keep.
    if constexpr (CompilesOnFirstUse)
        Physics2D::WarmUp();
    if (!StartScene(world, options.scene))
        return 1;
    // What a window's first picture costs falls here, where the player sees nothing yet, rather than in
    // the first frame.
    if (session->renderer)
        session->renderer->PresentBlank();

    std::signal(SIGINT, [](int) { interrupted = 1; });
    MainLoop loop;
    loop.frame = [session] {
        if (session->options.frames >= 0 && session->frame >= session->options.frames)
            return false;
        ++session->frame;
        if (session->replay && !session->replay->Feed(*session->world, session->frame)) {
            // A wait that never came means the run no longer plays as the replay expects.
            Log::Error(session->replay->Failure());
            session->replayFailed = true;
            return false;
        }
        session->world->Tick();
        // After the last frame asked for, the run ends now rather than after the wait for the next.
        const bool more = session->options.frames < 0 || session->frame < session->options.frames;
        return more && !session->world->App().quitRequested && !interrupted;
    };
    loop.frameBudget = [session] {
        if (session->options.fixedDeltaTime > 0.0)
            return 0.0;
        // -1 asks for the platform's own rate, which is the display's 60 frames per second.
        const int rate = session->world->App().targetFrameRate;
        return 1.0 / (rate > 0 ? rate : 60);
    };
    loop.finish = [session] {
        const RunOptions& options = session->options;
        int exitCode = session->replayFailed ? 3 : 0;
        if (session->renderer && !options.screenshotPath.empty() &&
            !session->renderer->SaveScreenshot(options.screenshotPath)) {
            std::cerr << "quor: cannot write the screenshot " << options.screenshotPath << "\n";
            exitCode = 1;
        }
        if (!session->logFile.WroteEverything()) {
            std::cerr << "quor: cannot write the log file " << options.logFile << " to its end (is the disk full?)\n";
            exitCode = 2;
        }
        return exitCode;
    };
    return RunMainLoop(std::move(loop));
}

} // namespace engine
