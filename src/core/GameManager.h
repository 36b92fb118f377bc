#pragma once

#include "core/Singleton.h"

namespace Quor::Framework {

// The one controller that survives scene loads; it records the size of the device's screen, from
// which the interaction controller sizes a finger's picking circle.
class GameManager : public Singleton<GameManager> {
    QUOR_OBJECT(GameManager, Singleton<GameManager>)

public:
    // The screen's diagonal in inches; 0 until the component is enabled.
    float ScreenInches() const { return _screenInches; }
    void SetScreenInches(float inches) { _screenInches = inches; }

    void OnEnable() override;

private:
    float _screenInches = 0.0f;
};

} // namespace Quor::Framework
