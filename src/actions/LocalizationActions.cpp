/*
 * Passes authored values to the static functions of LocalizationManager. Text is looked up once,
 * on entry, so these actions do not refresh a string or label after a later SetLanguage; they have
 * to be entered again.
 */
#include "actions/LocalizationActions.h"

#include "engine/text/TextLabel.h"
#include "localization/LocalizationManager.h"

namespace Quor::Framework {

QUOR_REGISTER(LocalizeString) { type.Field("textId", &LocalizeString::textId).Field("strVar", &LocalizeString::strVar); }

void LocalizeString::OnEnter()
{
    // A missing text overwrites what strVar held, so no earlier string lingers.
    strVar.Set(LocalizationManager::GetLocalizedText(textId.Get()).value_or(""));
    Finish();
}

QUOR_REGISTER(LocalizeTextLabel)
{
    type.Field("textId", &LocalizeTextLabel::textId).Field("_textUI", &LocalizeTextLabel::_textUI);
}

void LocalizeTextLabel::OnEnter()
{
    if (engine::TextLabel* label = _textUI.Get())
        label->SetText(LocalizationManager::GetLocalizedText(textId.Get()).value_or(""));
    Finish();
}

QUOR_REGISTER(SetLanguage) { type.Field("languageId", &SetLanguage::languageId); }

void SetLanguage::OnEnter()
{
    LocalizationManager::SetLanguage(languageId.Get());
    Finish();
}

} // namespace Quor::Framework
