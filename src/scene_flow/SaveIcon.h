#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

namespace Quor::Framework {

// Steps the on-screen save indicator: its animation calls IncrementAnimationCounter at the end of each
// step, and the icon hides itself after the second. Enabling it starts over from 0.
class SaveIcon : public engine::Component {
    QUOR_OBJECT(SaveIcon, engine::Component)

public:
    void Awake() override;
    void OnEnable() override;

    void IncrementAnimationCounter();
    int Counter() const { return _counter; }

private:
    engine::Handle<engine::Animator> _iconAnimation;
    int _counter = 0;
};

} // namespace Quor::Framework
