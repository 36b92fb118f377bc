#pragma once

#include <chrono>
#include <memory>

namespace engine {

// The clocks of the world, read by everyone and advanced only by World::Tick. Seconds throughout.
struct Time {
    double time = 0.0;                // game time: scaled, stops while timeScale is 0
    double unscaledTime = 0.0;        // time since start-up, unscaled, advanced frame by frame
    double realtimeSinceStartup = 0.0; // the clock's reading at the start of this frame
    double sceneLoadTime = 0.0;       // game time when the active scene was loaded
    float deltaTime = 0.0f;           // scaled; the fixed step inside fixed updates
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;           // game time of the last fixed step
    float maximumDeltaTime = 0.3333333f; // a longer frame is clamped, so one hitch cannot run away
    long frameCount = 0;
    bool inFixedStep = false;

    double TimeSinceSceneLoad() const { return time - sceneLoadTime; }
};

// Where real time comes from. Tests and headless runs use a FixedStepClock, so frames are repeatable.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since some fixed start.
    virtual double Now() = 0;
};

class SystemClock final : public Clock {
public:
    double Now() override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// Advances by a fixed step at every frame; a test may also set it.
class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step) : _step(step) {}
    double Now() override { return _now; }
    void Advance() { _now += _step; }
    void Set(double now) { _now = now; }
    double Step() const { return _step; }

private:
    double _step;
    double _now = 0.0;
};

} // namespace engine
