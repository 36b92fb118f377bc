#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Application.h"

namespace Quor::Framework {

// The component of the start-up scene (entry 0 of the build list): fixes the render resolution on
// phones, loads the string table the way the platform allows, sets 60 frames per second and
// never-sleep, then has the LoadingController open build index 1, the first playable scene.
class Bootstrap : public engine::Component {
    QUOR_OBJECT(Bootstrap, engine::Component)

public:
    void Start() override;

    // 1280 wide at 16:9 or narrower, else 720 high, keeping the screen's aspect ratio; full screen.
    static void DetermineAndSetMobileResolution();
    // Switches the engine's usage analytics off. Runs once per run, when the first scene has been
    // loaded and before its first frame, whichever scene that is (a first-scene hook).
    static void DisableAnalytics();

    engine::Routine StartupRoutine();
    // Android: the shipped data cannot be opened as files, so the table comes through a web request.
    engine::Routine InitializeLocalizationRoutine();

    // The resolution the rule picks for a screen of width x height pixels.
    struct Resolution {
        int width = 0;
        int height = 0;
    };
    static Resolution MobileResolutionFor(int width, int height);
};

} // namespace Quor::Framework
