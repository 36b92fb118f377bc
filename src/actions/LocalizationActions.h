#pragma once

#include "engine/Handle.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace engine {
class TextLabel;
}

namespace Quor::Framework {

// Writes the text of textId in the current language to strVar (empty when it has none); finishes.
class LocalizeString final : public engine::StateAction {
    QUOR_OBJECT(LocalizeString, engine::StateAction)

public:
    engine::FsmValue<std::string> textId;
    engine::FsmValue<std::string> strVar;

    void OnEnter() override;
};

// Shows the text of textId on a label; an identifier without text empties the label rather than
// showing the identifier. Finishes at once.
class LocalizeTextLabel final : public engine::StateAction {
    QUOR_OBJECT(LocalizeTextLabel, engine::StateAction)

public:
    engine::FsmValue<std::string> textId;
    engine::Handle<engine::TextLabel> _textUI;

    void OnEnter() override;
};

// Switches the language of the whole run (an index out of range changes nothing); finishes.
class SetLanguage final : public engine::StateAction {
    QUOR_OBJECT(SetLanguage, engine::StateAction)

public:
    engine::FsmValue<int> languageId;

    void OnEnter() override;
};

} // namespace Quor::Framework
