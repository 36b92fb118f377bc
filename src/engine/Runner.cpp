#include "engine/Runner.h"

#include <charconv>
#include <csignal>
#include <iostream>

#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/Replay.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

volatile std::sig_atomic_t interrupted = 0;

// What a run keeps from one frame to the next.
struct Session {
    RunOptions options;
    LogFile logFile;
    std::optional<Replay> replay;
    std::unique_ptr<World> world;
    Renderer* renderer = nullptr;
    long frame = 0;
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

int RunMain(int argc, char** argv)
{
    std::string error;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto options = ParseCommandLine(arguments, error);
    if (!options) {
        std::cerr << "quor: " << error << "\n" << Usage();
        return 2;
    }
    if (options->help) {
        std::cout << Usage();
        return 0;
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
    if (options.seed)
        Random::Seed(*options.seed);

    std::unique_ptr<Clock> clock;
    if (options.fixedDeltaTime > 0.0)
        clock = std::make_unique<FixedStepClock>(options.fixedDeltaTime);
    else
        clock = std::make_unique<SystemClock>();
    session->world = std::make_unique<World>(std::move(clock));
    World& world = *session->world;
    Application& app = world.App();
    app.platform = options.platform;
    app.dataPath = options.dataPath;
    app.prefsPath = options.prefsPath;
    Screen& screen = world.GetScreen();
    screen.width = screen.nativeWidth = options.screenWidth;
    screen.height = screen.nativeHeight = options.screenHeight;
    screen.dpi = options.dpi;
    world.GetInput().SetSimulateTouches(app.IsMobilePlatform());
    if (options.render) {
        session->renderer = &world.GetSystem<Renderer>();
        session->renderer->Open({.headless = options.headless});
        session->renderer->SetCapturesFrames(!options.screenshotPath.empty());
    }
    // Without a window (asked for, or none could be opened) nobody can answer a dialog.
    app.headless = !session->renderer || session->renderer->IsHeadless();

    if (!world.Scenes().LoadBuildList(options.dataPath) || !StartScene(world, options.scene))
        return 1;

    std::signal(SIGINT, [](int) { interrupted = 1; });
    MainLoop loop;
    loop.frame = [session] {
        if (session->options.frames >= 0 && session->frame >= session->options.frames)
            return false;
        ++session->frame;
        if (session->replay)
            session->replay->Feed(*session->world, session->frame);
        session->world->Tick();
        return !session->world->App().quitRequested && !interrupted;
    };
    loop.frameBudget = [session] {
        if (session->options.fixedDeltaTime > 0.0)
            return 0.0;
        // -1 asks for the platform's own rate, which is the display's 60 frames per second.
        const int rate = session->world->App().targetFrameRate;
        return 1.0 / (rate > 0 ? rate : 60);
    };
    loop.finish = [session] {
        const std::string& screenshot = session->options.screenshotPath;
        if (session->renderer && !screenshot.empty() && !session->renderer->SaveScreenshot(screenshot))
            return 1;
        return 0;
    };
    return RunMainLoop(std::move(loop));
}

} // namespace engine
