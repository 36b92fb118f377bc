#pragma once

#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/LayerMask.h"
#include "engine/render/Camera.h"
#include "core/SingleLayer.h"

namespace Quor::Framework {

// One camera whose view can show interactive objects, for the interaction controller's ordered list.
// A scene file declares each as an asset and lists them by reference, in priority order.
class CameraData final : public engine::Asset {
    QUOR_OBJECT(CameraData, engine::Asset)

public:
    // The camera searched; an entry without one is skipped.
    engine::Handle<engine::Camera> camera;
    // A free drag that starts in this camera moves the pickable into that camera's region.
    engine::Handle<engine::Camera> swapOnPickCam;
    // Layer and sorting layer given to a pickable moved by that swap.
    SingleLayer pickedLayer;
    int pickedSortingLayer = 0;
    // When this camera's query finds nothing, the cameras after it are not searched.
    bool isBlocker = false;
    engine::LayerMask pickableLayer;
    engine::LayerMask interactableLayer;
    // pickableLayer and interactableLayer together, worked out by the controller at set-up.
    engine::LayerMask allLayers;
};

} // namespace Quor::Framework
