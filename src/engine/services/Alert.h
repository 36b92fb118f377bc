#pragma once

#include <string>

namespace engine {

class World;

// The platform's native alert dialog: SDL's message box over the game's window. Headless runs, and
// runs where no dialog can be shown, write the alert to the log instead ("Alert: TITLE: MESSAGE").
// The call returns once the player has closed the dialog.
void ShowAlert(World& world, const std::string& title, const std::string& message);

} // namespace engine
