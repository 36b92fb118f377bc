/*
 * Registers the record's sprite and two layer ids as named fields; it has no behaviour of its own.
 */
#include "effects/LayerObject.h"

namespace Quor::Framework {

QUOR_REGISTER(LayerObject)
{
    type.Field("sprite", &LayerObject::sprite)
        .Field("enterLayerId", &LayerObject::enterLayerId)
        .Field("exitLayerId", &LayerObject::exitLayerId);
}

} // namespace Quor::Framework
