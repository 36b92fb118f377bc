/*
 * Runs the start-up sequence and a separate analytics switch-off. Awake registers a scene-loaded
 * listener with the world, and Start launches StartupRoutine, which sets the mobile resolution,
 * loads the string table, applies the frame rate and sleep settings and then asks the
 * LoadingController for the first playable scene. On Android the routine waits for the table to
 * arrive through a request, whereas elsewhere it is loaded in a single call.
 */
#include "scene_flow/Bootstrap.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "core/GameVocabulary.h"
#include "engine/EngineSystem.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/services/WebRequest.h"
#include "localization/LocalizationManager.h"
#include "scene_flow/LoadingController.h"

namespace Quor::Framework {

QUOR_REGISTER(Bootstrap)
{
    type.Method("DetermineAndSetMobileResolution", &Bootstrap::DetermineAndSetMobileResolution)
        .Method("DisableAnalytics", &Bootstrap::DisableAnalytics)
        .Method("StartupRoutine", &Bootstrap::StartupRoutine)
        .Method("InitializeLocalizationRoutine", &Bootstrap::InitializeLocalizationRoutine);
}

namespace {

constexpr int targetFrameRate = 60;
constexpr int firstPlayableScene = 1;

// Owned by the world, so each run (each world) switches its analytics off once.
struct StartupHooks final : engine::EngineSystem {
    explicit StartupHooks(engine::World&) {}
    bool analyticsHooked = false;
    bool analyticsDone = false;
};

std::string ResolutionText(const engine::Screen& screen)
{
    return std::to_string(screen.width) + " | " + std::to_string(screen.height);
}

// Nearest integer, a value halfway between two going to the even one.
int NearestEven(float value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

// Both sizes must be above zero. A 2400 x 1080 screen has a ratio of about 2.22 and gets 1600 x
// 720; a 1024 x 768 one has about 1.33 and gets 1280 x 960.
Bootstrap::Resolution Bootstrap::MobileResolutionFor(int width, int height)
{
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    // The float nearest 16/9: an exact 16:9 screen takes the 1280-wide branch.
    if (ratio <= 1.7777778f)
        return {1280, NearestEven(1280.0f / ratio)};
    return {NearestEven(ratio * 720.0f), 720};
}

void Bootstrap::DetermineAndSetMobileResolution()
{
    engine::Screen& screen = engine::World::Current().GetScreen();
    engine::Log::Info("StartRes : " + ResolutionText(screen));
    const auto chosen = MobileResolutionFor(screen.width, screen.height);
    screen.SetResolution(chosen.width, chosen.height, true);
}

void Bootstrap::DisableAnalytics()
{
    engine::Application& app = engine::World::Current().App();
    app.analyticsEnabled = false;
    app.deviceStatsEnabled = false;
    app.initializeAnalyticsOnStartup = false;
    // Limiting the tracking is what keeps it off.
    app.limitUserTracking = true;
    app.performanceReportingEnabled = false;
}

void Bootstrap::Awake()
{
    // Awake runs while the start-up scene is being built; the listener then runs at its after-load
    // moment: every object awake and enabled, none past its first frame.
    engine::World& world = engine::World::Current();
    StartupHooks& hooks = world.GetSystem<StartupHooks>();
    // A second Bootstrap in the same world finds the flag set and adds no second listener.
    if (hooks.analyticsHooked)
        return;
    hooks.analyticsHooked = true;
    // The lambda captures the world-owned hooks and not this component, so it does not depend on
    // the Bootstrap still existing when a scene loads.
    world.OnSceneLoaded([&hooks](engine::Scene&) {
        // Nothing here unregisters the listener, so this flag keeps later scene loads from running
        // the switch-off again.
        if (hooks.analyticsDone)
            return;
        hooks.analyticsDone = true;
        DisableAnalytics();
    });
}

void Bootstrap::Start() { StartRoutine(StartupRoutine()); }

engine::Routine Bootstrap::StartupRoutine()
{
    engine::World& world = engine::World::Current();
    if (world.App().IsMobilePlatform())
        DetermineAndSetMobileResolution();
    if (world.App().platform == engine::Platform::Android)
        co_await InitializeLocalizationRoutine();
    else
        LocalizationManager::LoadLocalizationFile();

    // Fetched again because frames may have passed in the wait above.
    engine::World& now = engine::World::Current();
    now.App().targetFrameRate = targetFrameRate;
    now.GetScreen().sleepTimeout = engine::NeverSleep;
    // Passing true has the controller let the scene in by itself once it is read, with no call to
    // ActivateLastAsyncOperation.
    if (LoadingController* loading = LoadingController::Instance())
        loading->Load(firstPlayableScene, engine::LoadSceneMode::Single, true);
    else
        engine::Log::Error("Bootstrap: the start-up scene has no LoadingController, so build index 1 is never "
                           "opened; add one to the start-up scene");
}

engine::Routine Bootstrap::InitializeLocalizationRoutine()
{
    engine::World& world = engine::World::Current();
    const std::string location = world.App().dataPath + "/" + std::string(Consts::LocalizationFilename);
    // Held by the routine's frame: ending the routine early releases it too.
    std::shared_ptr<engine::WebRequest> request = world.GetSystem<engine::WebRequests>().Get(location);
    // Polls once per frame, so the game keeps running while the request is under way.
    while (!request->IsDone())
        co_await engine::NextFrame();

    // A failed request only logs a warning: the routine still ends normally and start-up goes on
    // without this table.
    if (request->GetResult() != engine::WebRequest::Result::Success) {
        engine::Log::Warning(request->Error());
    } else {
        const std::vector<unsigned char>& bytes = request->Bytes();
        auto stream = std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end()));
        // The stream is destroyed at the end of this block, so the loader has to finish reading
        // before it returns.
        LocalizationManager::LoadLocalizationFile(stream.get());
    }
    engine::Log::Info("CurrentRes : " + ResolutionText(engine::World::Current().GetScreen()));
    request.reset();
}

} // namespace Quor::Framework
