#pragma once

#include "engine/Component.h"

namespace Quor::Framework {

// Marks the control on its scene object (a UIButton or UIToggle) chosen while its language is the
// current one, so a row of language buttons shows which is in use, whatever chose it.
class LanguageOption : public engine::Component {
    QUOR_OBJECT(LanguageOption, engine::Component)

public:
    int LanguageId() const { return _languageId; }
    void SetLanguageId(int languageId) { _languageId = languageId; }

    void Start() override;
    // Before the controls take their look, in their late update.
    void Update() override;

private:
    void ShowChoice();

    // The language's index, as SetLanguage takes it.
    int _languageId = 0;
};

} // namespace Quor::Framework
