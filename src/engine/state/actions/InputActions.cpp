/*
 * Turns the keyboard state into variables and events. The two edge tests poll on each update and
 * keep running, while the held test works through Step and may finish after entry.
 */
#include "engine/state/actions/InputActions.h"

#include "engine/World.h"

namespace engine {
namespace {

const Input& CurrentInput() { return World::Current().GetInput(); }

} // namespace

QUOR_REGISTER(GetKeyDown)
{
    type.Field("key", &GetKeyDown::key).Field("sendEvent", &GetKeyDown::sendEvent).Field("storeResult", &GetKeyDown::storeResult);
}

void GetKeyDown::OnUpdate()
{
    const bool down = CurrentInput().GetKeyDown(key);
    // Written on each update, hit or miss, and before the event, so a later frame resets it to
    // false.
    storeResult.Set(down);
    if (down)
        Send(sendEvent);
}

QUOR_REGISTER(GetKeyUp)
{
    type.Field("key", &GetKeyUp::key).Field("sendEvent", &GetKeyUp::sendEvent).Field("storeResult", &GetKeyUp::storeResult);
}

void GetKeyUp::OnUpdate()
{
    const bool up = CurrentInput().GetKeyUp(key);
    storeResult.Set(up);
    if (up)
        Send(sendEvent);
}

QUOR_REGISTER(GetKey)
{
    type.Field("key", &GetKey::key).Field("storeResult", &GetKey::storeResult).Field("everyFrame", &GetKey::everyFrame);
}

void GetKey::Step() { storeResult.Set(CurrentInput().GetKey(key)); }

} // namespace engine
