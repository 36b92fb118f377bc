#pragma once

#include "engine/audio/AudioClipAsset.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Waits the clip's length plus delayAtEnd, in seconds of game time summed over the frames it runs,
// then finishes and sends finishEvent. A clip that is none or cannot be decoded lasts 0 s.
class WaitClipLength final : public engine::StateAction {
    QUOR_OBJECT(WaitClipLength, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::AudioClipAsset>> clip{engine::FsmNone};
    engine::FsmValue<float> delayAtEnd{0.0f};
    engine::FsmEvent finishEvent;

    std::string ErrorCheck() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    double _timer = 0.0;
    double _waitTime = 0.0;
};

// Finishes on the frameCount-th frame after the one its state was entered in; a frameCount of 0 or
// less never finishes.
class WaitFrame final : public engine::StateAction {
    QUOR_OBJECT(WaitFrame, engine::StateAction)

public:
    engine::FsmValue<int> frameCount{1};

    void OnEnter() override;
    void OnUpdate() override;

private:
    int _counter = 0;
    long _enteredIn = 0;
};

} // namespace Quor::Framework
