/*
 * Lets a state end the run, in one step on entry.
 */
#include "engine/state/actions/ApplicationActions.h"

#include "engine/World.h"

namespace engine {

QUOR_REGISTER(QuitApplication) {}

void QuitApplication::OnEnter()
{
    World::Current().App().Quit();
    Finish();
}

} // namespace engine
