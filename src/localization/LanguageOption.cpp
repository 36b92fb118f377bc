/*
 * Keeps a control's chosen state in step with the current language by comparing indices on every
 * update, so no one has to announce a language change.
 */
#include "localization/LanguageOption.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/UISelectable.h"
#include "localization/LocalizationManager.h"

namespace Quor::Framework {

QUOR_REGISTER(LanguageOption) { type.Field("_languageId", &LanguageOption::_languageId); }

void LanguageOption::Start()
{
    // The warning is given once, here; ShowChoice runs every frame and silently does nothing
    // without a control.
    if (!GetSceneObject().GetComponent<engine::UISelectable>())
        engine::Log::Warning("LanguageOption on '" + GetSceneObject().Name() +
                             "': the object has no UIButton or UIToggle to show the choice on");
    ShowChoice();
}

void LanguageOption::Update() { ShowChoice(); }

void LanguageOption::ShowChoice()
{
    if (engine::UISelectable* control = GetSceneObject().GetComponent<engine::UISelectable>())
        control->SetChosen(LocalizationManager::CurrentLanguageIndex() == _languageId);
}

} // namespace Quor::Framework
