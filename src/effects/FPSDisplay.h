#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UIText.h"

// Shows the frame rate on a text of its object, every `updateInterval` seconds of game time: the
// mean of the frames' rates over the interval, as "59.98 FPS", red below 10, yellow below 30, green
// otherwise. A TextLabel on the object is written, else a UIText. Frames of no game time (the game
// paused) are left out of the mean: they have no rate, and the reading waits for time to run again.
class FPSDisplay final : public engine::Component {
    QUOR_OBJECT(FPSDisplay, engine::Component)

public:
    float updateInterval = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    engine::Handle<engine::UIText> text;
    engine::Handle<engine::TextLabel> textRich;
};
