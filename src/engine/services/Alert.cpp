/*
 * Shows a message box and falls back to the log: a headless run never reaches the SDL call, and a
 * result other than 0 means SDL showed no box.
 */
#include "engine/services/Alert.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void ShowAlert(World& world, const std::string& title, const std::string& message)
{
    if (!world.App().headless &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) == 0)
        return;
    Log::Info("Alert: " + title + ": " + message);
}

} // namespace engine
