/*
 * Registers the graphic's colour and raycast switch; the tint is not registered, since controls
 * set it as they run.
 */
#include "engine/ui/UIGraphic.h"

namespace engine {

QUOR_REGISTER(UIGraphic)
{
    type.Field("color", &UIGraphic::_color).Field("raycastTarget", &UIGraphic::_raycastTarget);
    type.Method("GetColor", &UIGraphic::GetColor)
        .Method("SetColor", &UIGraphic::SetColor)
        .Method("SetRaycastTarget", &UIGraphic::SetRaycastTarget);
}

} // namespace engine
