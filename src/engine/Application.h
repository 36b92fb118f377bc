#pragma once

#include <string>

namespace engine {

enum class Platform { Desktop, Android, IOS };

// Facts about the running application and the device's screen. The runner fills them from the
// command line; the rendering layer keeps the screen facts true for a real window.
struct Application {
    Platform platform = Platform::Desktop;
    bool isEditor = false;
    // No window: nothing is shown to a player, and dialogs go to the log.
    bool headless = false;
    // The shipped, read-only data folder.
    std::string dataPath = "data";
    // Where the persistent store keeps its values.
    std::string prefsPath;
    int targetFrameRate = -1; // -1: as fast as the platform allows
    bool runInBackground = true;
    bool focused = true;
    bool quitRequested = false;

    // Plain switches: nothing is ever sent anywhere.
    bool analyticsEnabled = true;
    bool deviceStatsEnabled = true;
    bool initializeAnalyticsOnStartup = true;
    bool limitUserTracking = false;
    bool performanceReportingEnabled = true;

    bool IsMobilePlatform() const { return platform != Platform::Desktop; }
    void Quit() { quitRequested = true; }
};

// Screen facts, in pixels. The resolution is what the game renders at; the native size is the device's.
struct Screen {
    int width = 1280;
    int height = 720;
    int nativeWidth = 1280;
    int nativeHeight = 720;
    float dpi = 96.0f;
    bool fullScreen = false;
    // Seconds of inactivity before the screen sleeps; -1 never sleeps.
    int sleepTimeout = -2; // SystemSetting

    void SetResolution(int w, int h, bool full)
    {
        width = w;
        height = h;
        fullScreen = full;
    }
};

inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;

std::string_view PlatformName(Platform platform);

} // namespace engine
