#pragma once

#include <memory>

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Plays a line through the SpeechController. A line of a speaker from 1 to 9 holds the state until
// the controller reports its end (unless waitForTheEnd is off); an identifier without text or speaker
// finishes at once while the request still goes out; a speaker above 9 is not voiced here: nothing
// is requested and the action stays active until another transition leaves the state.
class PlaySpeech : public engine::StateAction {
    QUOR_OBJECT(PlaySpeech, engine::StateAction)

public:
    engine::FsmValue<std::string> speechName;
    engine::FsmValue<bool> waitForTheEnd{true};

    void OnEnter() override;
    void OnExit() override;

protected:
    virtual void OnSpeechFinished();

private:
    // Renewed at every entry: a line that ends after its state was left, or after the machine went
    // away, finds its entry gone and finishes nothing.
    std::shared_ptr<int> _entry;
};

// Ends the speech in progress, fading its sound out over fadeOutDuration seconds; finishes at once.
class StopNarratorSpeech final : public engine::StateAction {
    QUOR_OBJECT(StopNarratorSpeech, engine::StateAction)

public:
    engine::FsmValue<float> fadeOutDuration;

    void OnEnter() override;
};

} // namespace Quor::Framework
