#pragma once

#include "engine/Component.h"

namespace Quor::Vantor {

// Turns its object about z and reports, once per interval of game time, that the game is running.
class Heartbeat : public engine::Component {
    QUOR_OBJECT(Heartbeat, engine::Component)

public:
    void Start() override;
    void Update() override;

private:
    engine::Routine BeatRoutine();

    float _interval = 1.0f;        // seconds of game time between reports
    float _degreesPerSecond = 45.0f;
};

} // namespace Quor::Vantor
