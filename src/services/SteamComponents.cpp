/*
 * Registers two Steam components with no fields or methods, and has SteamManager destroy its own
 * object in Awake.
 */
#include "engine/World.h"
#include "services/SteamActionsController.h"
#include "services/SteamManager.h"

namespace Quor::Framework::Steamwork {
QUOR_REGISTER(SteamActionsController) {}
} // namespace Quor::Framework::Steamwork

QUOR_REGISTER(SteamManager) {}

void SteamManager::Awake() { engine::World::Current().Destroy(GetSceneObject()); }
