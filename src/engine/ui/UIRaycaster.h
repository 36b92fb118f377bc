#pragma once

#include "engine/Component.h"

namespace engine {

// Beside a UICanvas: while it is enabled the canvas's graphics take the pointer (hover, presses,
// clicks); disabling it lets the pointer through to the scene, as the interaction controller does
// while interaction is disabled.
class UIRaycaster final : public Component {
    QUOR_OBJECT(UIRaycaster, Component)
};

} // namespace engine
