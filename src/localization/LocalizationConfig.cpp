#include "localization/LocalizationConfig.h"

#include "engine/Log.h"
#include "localization/LocalizationManager.h"

namespace Quor::Framework {

QUOR_REGISTER(LocalizationConfig) {}

void LocalizationConfig::OnEnable()
{
    if (_enabled)
        return;
    _enabled = true;
    engine::Log::Info("LocalizationConfig '" + Name() + "' enabled");
    if (LocalizationManager::GetIsReady())
        return;
    LocalizationManager::LoadLocalizationFile();
    // The scene's Localizers woke before their scene was activated, so they showed identifiers.
    LocalizationManager::SetLanguage(LocalizationManager::CurrentLanguageIndex());
}

} // namespace Quor::Framework
