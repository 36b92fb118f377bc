#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"

namespace Quor::Utils {

// Keeps the picture of its cameras at one aspect ratio on any screen: the cameras on its object and
// on its active descendants get the largest viewport of that ratio that fits the screen, centred, and
// the screen's clear colour shows in the bands around it. Fitted before the first frame, again when
// the application regains focus, and again whenever the screen's size changes. Each fit starts from
// the whole screen, so fitting again never shrinks the picture.
class ForceLetterBox final : public engine::Component {
    QUOR_OBJECT(ForceLetterBox, engine::Component)

public:
    // Fits the first camera's viewport to a picture of `width` × `height` screen shares (only their
    // proportions count; `horizontalLetterbox` says whether the bands are above and below) and gives
    // every further camera the same viewport.
    void CalculateAndSetCameraRatio(float width, float height, bool horizontalLetterbox);

    const std::vector<engine::Handle<engine::Camera>>& Cameras() const { return _cameras; }
    engine::Vector2 Ratio() const { return _ratio; }
    void SetRatio(engine::Vector2 ratio) { _ratio = ratio; }

    void Start() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;

    // Where the picture sits in the free space, per axis: 0 left or bottom, 1 right or top.
    engine::Vector2 vectorAnchor{0.5f, 0.5f};

private:
    void Init();
    static float Lerp(float p1, float p2, float t) { return (p2 - p1) * t + p1; }

    std::vector<engine::Handle<engine::Camera>> _cameras;
    engine::Vector2 _ratio{16.0f, 9.0f};
    int _currentScreenWidth = 0;
    int _currentScreenHeight = 0;
    bool _isInitializable = false;
};

} // namespace Quor::Utils
