#pragma once

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace engine {
class TextLabel;
}

namespace Quor::Framework {

// Sets the text of the world-space label `textUI` to `text`; finishes. No label is reported.
class SetTextLabel final : public engine::StateAction {
    QUOR_OBJECT(SetTextLabel, engine::StateAction)

public:
    engine::Handle<engine::TextLabel> textUI;
    engine::FsmValue<std::string> text{std::string()};

    void OnEnter() override;
};

} // namespace Quor::Framework
