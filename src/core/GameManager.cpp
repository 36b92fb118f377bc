/*
 * Keeps its object across scene loads and measures the screen.
 */
#include "core/GameManager.h"

#include "utilities/Tools.h"

namespace Quor::Framework {

QUOR_REGISTER(GameManager)
{
    type.Method("ScreenInches", &GameManager::ScreenInches).Method("SetScreenInches", &GameManager::SetScreenInches);
}

void GameManager::OnEnable()
{
    GetSceneObject().SurviveSceneLoads();
    // Enabling again measures anew and replaces a size given through SetScreenInches.
    _screenInches = Tools::DeviceDiagonalSizeInInches();
}

} // namespace Quor::Framework
