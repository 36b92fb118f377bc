#include "localization/Localizer.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UIText.h"
#include "localization/LocalizationManager.h"

namespace Quor::Framework {

QUOR_REGISTER(Localizer)
{
    type.Field("_textId", &Localizer::_textId);
    type.Method("TextId", &Localizer::TextId)
        .Method("SetTextId", &Localizer::SetTextId)
        .Method("Refresh", &Localizer::Refresh);
}

void Localizer::SetTextId(std::string textId)
{
    _textId = std::move(textId);
    Refresh();
}

void Localizer::OnEnable() { Refresh(); }

void Localizer::Refresh()
{
    engine::SceneObject& object = GetSceneObject();
    const std::optional<std::string_view> found =
        LocalizationManager::FindLocalizedText(_textId, LocalizationManager::CurrentLanguageIndex());
    std::string text = found ? std::string(*found) : _textId;
    if (auto* label = object.GetComponent<engine::TextLabel>()) {
        _textTM = engine::Handle<engine::Component>(label);
        label->SetText(std::move(text));
    } else if (auto* uiText = object.GetComponent<engine::UIText>()) {
        _textTM = engine::Handle<engine::Component>(uiText);
        uiText->SetText(std::move(text));
    } else {
        _textTM = {};
        if (!_reportedNoLabel)
            engine::Log::Error("Localizer on '" + object.Name() +
                               "': its scene object has no TextLabel or UIText to show the text on; add one");
        _reportedNoLabel = true;
    }
}

} // namespace Quor::Framework
