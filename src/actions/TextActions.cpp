/*
 * Writes a text to a label once on entry and finishes in either case, so a missing label costs a
 * warning but does not hold the state.
 */
#include "actions/TextActions.h"

#include "actions/ActionPlace.h"
#include "engine/Log.h"
#include "engine/text/TextLabel.h"

namespace Quor::Framework {

QUOR_REGISTER(SetTextLabel) { type.Field("textUI", &SetTextLabel::textUI).Field("text", &SetTextLabel::text); }

void SetTextLabel::OnEnter()
{
    if (engine::TextLabel* label = textUI.Get())
        label->SetText(text.Get());
    else
        engine::Log::Warning(ActionPlace(*this) + ": textUI names no TextLabel (or it is gone); no text is set");
    Finish();
}

} // namespace Quor::Framework
