/*
 * Makes the camera entry's fields settable from a scene file; allLayers is left out because it is
 * computed from the two other masks at set-up.
 */
#include "interaction/CameraData.h"

namespace Quor::Framework {

QUOR_REGISTER(CameraData)
{
    type.Field("camera", &CameraData::camera)
        .Field("swapOnPickCam", &CameraData::swapOnPickCam)
        .Field("pickedLayer", &CameraData::pickedLayer)
        .Field("pickedSortingLayer", &CameraData::pickedSortingLayer)
        .Field("isBlocker", &CameraData::isBlocker)
        .Field("pickableLayer", &CameraData::pickableLayer)
        .Field("interactableLayer", &CameraData::interactableLayer);
}

} // namespace Quor::Framework
