/*
 * Update adds up per-frame rates and counts frames until a countdown runs out, then writes the
 * mean and its colour to the text found on waking and resets the sum, the count and the countdown.
 */
#include "effects/FPSDisplay.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

QUOR_REGISTER(FPSDisplay) { type.Field("updateInterval", &FPSDisplay::updateInterval); }

void FPSDisplay::Awake()
{
    text = GetSceneObject().GetComponent<engine::UIText>();
    textRich = GetSceneObject().GetComponent<engine::TextLabel>();
    if (!text && !textRich)
        engine::Log::Warning("FPSDisplay on '" + Name() + "': the object has no TextLabel or UIText to show the rate in");
}

void FPSDisplay::Start() { timeleft = updateInterval; }

void FPSDisplay::Update()
{
    const engine::Time& time = engine::World::Current().GetTime();
    // This also keeps the division below from dividing by zero.
    if (time.deltaTime <= 0.0f)
        return;
    timeleft -= time.deltaTime;
    // Multiplying by the time scale cancels slow motion: at scale 0.5, a frame of 0.01 game
    // seconds took 0.02 real ones, and 0.5 / 0.01 gives 50.
    accum += time.timeScale / time.deltaTime;
    ++frames;
    if (timeleft > 0.0f)
        return;

    const float fps = accum / static_cast<float>(frames);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f FPS", fps);
    const engine::Color color = fps < 10.0f   ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f}
                                : fps < 30.0f ? engine::Color{1.0f, 1.0f, 0.0f, 1.0f}
                                              : engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    if (engine::TextLabel* label = textRich.Get()) {
        label->SetText(shown);
        label->SetColor(color);
    } else if (engine::UIText* plain = text.Get()) {
        plain->SetText(shown);
        plain->SetColor(color);
    }
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}
