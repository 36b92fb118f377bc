#include "localization/LocalizationConfig.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "localization/LocalizationManager.h"

namespace Quor::Framework {

QUOR_REGISTER(LocalizationConfig) {}

LocalizationConfig::LocalizationConfig()
{
    // Every asset made inside a world listens; a listener finds nothing to do for scenes without a
    // config that is still to be enabled.
    if (engine::World::HasCurrent())
        engine::World::Current().OnSceneLoaded(&LocalizationConfig::EnableIn);
}

void LocalizationConfig::EnableIn(engine::Scene& scene)
{
    for (const engine::Handle<engine::Object>& asset : scene.Assets())
        if (auto* config = dynamic_cast<LocalizationConfig*>(asset.Get()); config && !config->_enabled)
            config->OnEnable();
}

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
