/*
 * Registers the event binding's fields by name; the Pickable include completes the type its header
 * only forward-declares.
 */
#include "interaction/TriggerEvent.h"

#include "interaction/Pickable.h"

namespace Quor::Framework {

QUOR_REGISTER(TriggerEvent)
{
    type.Field("fsmController", &TriggerEvent::fsmController)
        .Field("activationEvent", &TriggerEvent::activationEvent)
        .Field("trigger", &TriggerEvent::trigger);
}

} // namespace Quor::Framework
