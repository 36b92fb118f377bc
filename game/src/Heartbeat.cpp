/*
 * Turns its object a little every frame, while a routine begun in Start logs the frame number,
 * game time and angle at a set interval.
 */
#include "Heartbeat.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Quor::Vantor {

QUOR_REGISTER(Heartbeat)
{
    type.Field("_interval", &Heartbeat::_interval);
    type.Field("_degreesPerSecond", &Heartbeat::_degreesPerSecond);
}

void Heartbeat::Start() { StartRoutine(BeatRoutine()); }

void Heartbeat::Update()
{
    engine::SceneObject& object = GetSceneObject();
    // Scaling by the frame's duration keeps the speed independent of the frame rate: 90 degrees
    // per second turn 1.5 degrees in 1/60 s.
    object.SetLocalZAngle(object.LocalZAngle() + _degreesPerSecond * engine::World::Current().GetTime().deltaTime);
}

engine::Routine Heartbeat::BeatRoutine()
{
    // Waits before reporting, so the first line comes after one interval.
    for (;;) {
        co_await engine::WaitForSeconds(_interval);
        const engine::Time& time = engine::World::Current().GetTime();
        char report[128];
        std::snprintf(report, sizeof report, " is running: frame %ld, %.2f s of game time, turned to %.1f degrees",
                      time.frameCount, time.time, GetSceneObject().LocalZAngle());
        engine::Log::Info(Name() + report);
    }
}

} // namespace Quor::Vantor
