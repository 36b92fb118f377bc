#pragma once

#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/state/StateAction.h"

namespace engine {

// Plays a sound group through the AudioManager when the state is entered. Without `waitForEnd` it
// sends `finishEvent` and finishes at once (play and forget); with it, once the sound has ended, or at
// once when nothing plays. Leaving the state early lets the sound play on.
class PlaySound : public StateAction {
    QUOR_OBJECT(PlaySound, StateAction)

public:
    FsmValue<std::string> soundGroup;
    FsmValue<float> volume{1.0f};
    bool waitForEnd = false;
    FsmEvent finishEvent;

    std::string ErrorCheck() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    void Done();

    SoundHandle _sound;
};

} // namespace engine
