#include "actions/LocalizationActions.h"

#include "actions/SkippedRequest.h"
#include "engine/Component.h"
#include "engine/DataNames.h"
#include "engine/Log.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextSettings.h"
#include "localization/LocalizationManager.h"

namespace Quor::Framework {

QUOR_REGISTER(LocalizeString) { type.Field("textId", &LocalizeString::textId).Field("strVar", &LocalizeString::strVar); }
[[maybe_unused]] static const bool localizeStringNamesTextKey =
    engine::DataNames::Register({&LocalizeString::StaticType(), "textId", engine::DataName::TextKey});

void LocalizeString::OnEnter()
{
    strVar.Set(LocalizationManager::GetLocalizedText(textId.Get()).value_or(""));
    Finish();
}

QUOR_REGISTER(LocalizeTextLabel)
{
    type.Field("textId", &LocalizeTextLabel::textId).Field("_textUI", &LocalizeTextLabel::_textUI);
}
[[maybe_unused]] static const bool localizeTextLabelNamesTextKey =
    engine::DataNames::Register({&LocalizeTextLabel::StaticType(), "textId", engine::DataName::TextKey});

void LocalizeTextLabel::OnEnter()
{
    if (engine::Component* target = _textUI.Get()) {
        if (auto* label = dynamic_cast<engine::TextSettings*>(target))
            label->SetText(LocalizationManager::GetLocalizedText(textId.Get()).value_or(""));
        else
            engine::Log::Error(ActionPlace(*this) + ": _textUI is a " + target->GetType().Name() +
                               ", not a TextLabel or a UIText; the text is not shown");
    }
    Finish();
}

QUOR_REGISTER(SetLanguage) { type.Field("languageId", &SetLanguage::languageId); }

void SetLanguage::OnEnter()
{
    LocalizationManager::SetLanguage(languageId.Get());
    Finish();
}

} // namespace Quor::Framework
