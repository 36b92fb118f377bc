#pragma once

#include "engine/Component.h"

namespace engine {

// Declares a bus, called after its scene object, when it is first enabled. The bus then lives in the
// AudioManager for the rest of the run, with its volume, mute and pause, whatever becomes of the
// component; a bus declared again keeps its state. A volume or own mute the player stored earlier
// (the persistent store) wins over the authored ones.
class AudioBus : public Component {
    QUOR_OBJECT(AudioBus, Component)

public:
    void OnEnable() override;

private:
    float _volume = 1.0f;
    // The bus's own mute: on from the start, and kept when UnmuteBus checks the own mute state.
    bool _muted = false;
};

} // namespace engine
