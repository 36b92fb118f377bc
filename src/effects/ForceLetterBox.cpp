/*
 * Works in viewport shares, where the whole screen is 1 by 1. Start collects the cameras; then
 * Start, a regained focus and a changed screen size all lead to Init, which turns the wanted ratio
 * and the screen size into proportions and a band direction. CalculateAndSetCameraRatio builds a
 * full-width and a full-height candidate from them, chooses one that fits, and gives it to the
 * first camera and then to the others.
 */
#include "effects/ForceLetterBox.h"

#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Quor::Utils {

QUOR_REGISTER(ForceLetterBox)
{
    type.Field("_ratio", &ForceLetterBox::_ratio);
    type.Method("CalculateAndSetCameraRatio", &ForceLetterBox::CalculateAndSetCameraRatio)
        .Method("Ratio", &ForceLetterBox::Ratio)
        .Method("SetRatio", &ForceLetterBox::SetRatio);
}

void ForceLetterBox::Start()
{
    // Until this is set, focus events are ignored, because the camera list has not been filled
    // yet.
    _isInitializable = true;
    _cameras.clear();
    for (engine::Camera* camera : GetSceneObject().GetComponentsInChildren<engine::Camera>())
        _cameras.push_back(camera);
    Init();
}

void ForceLetterBox::LateUpdate()
{
    // Before the frame is drawn, so a window or replay resize never shows one frame unfitted.
    const engine::Screen& screen = engine::World::Current().GetScreen();
    if (screen.width != _currentScreenWidth || screen.height != _currentScreenHeight)
        Init();
}

void ForceLetterBox::OnApplicationFocus(bool focused)
{
    if (focused && _isInitializable)
        Init();
}

void ForceLetterBox::Init()
{
    const engine::Screen& screen = engine::World::Current().GetScreen();
    // Stored before the check below, so that LateUpdate does not call Init and log the same error
    // every frame while the ratio is unusable.
    _currentScreenWidth = screen.width;
    _currentScreenHeight = screen.height;
    if (_ratio.x <= 0.0f || _ratio.y <= 0.0f || screen.width <= 0 || screen.height <= 0) {
        std::ostringstream text;
        text << GetSceneObject().Name() << ": ForceLetterBox needs a _ratio of two positive numbers, not [" << _ratio.x
             << ", " << _ratio.y << "]; the viewports are left as they are";
        engine::Log::Error(text.str());
        return;
    }
    // For 16:9 on a 1000 x 1000 screen, target is about 1.78 and aspect is 1, so the call receives
    // about 1.78, 0.5625 and true.
    const float target = _ratio.x / _ratio.y;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    CalculateAndSetCameraRatio(target / aspect, aspect / target, aspect < target);
}

void ForceLetterBox::CalculateAndSetCameraRatio(float width, float height, bool horizontalLetterbox)
{
    engine::Camera* reference = _cameras.empty() ? nullptr : _cameras.front().Get();
    if (!reference) {
        engine::Log::Warning(GetSceneObject().Name() +
                             ": ForceLetterBox found no camera on its object or its active children; nothing is letterboxed");
        return;
    }
    // The negated comparisons reject NaN as well as zero and negative values.
    if (!(width > 0.0f) || !(height > 0.0f))
        return;
    // The whole screen, not the camera's present viewport: fitting inside an earlier fit would shrink
    // the picture at every screen change.
    const engine::Rect screen{0.0f, 0.0f, 1.0f, 1.0f};
    // Keeps the share that is below 1 when called from Init and lets the other axis fill the
    // screen; the square screen above gives a shape of 1 by 0.5625.
    const engine::Vector2 shape = horizontalLetterbox ? engine::Vector2{1.0f, height} : engine::Vector2{width, 1.0f};

    engine::Rect fitWidth;
    fitWidth.width = screen.width;
    fitWidth.height = screen.width * (shape.y / shape.x);
    fitWidth.x = screen.x;
    // The anchor divides the free space: a height of 0.5625 leaves 0.4375, and an anchor of 0.5
    // puts the bottom edge at 0.21875.
    fitWidth.y = Lerp(screen.y, screen.y + (screen.height - fitWidth.height), vectorAnchor.y);

    engine::Rect fitHeight;
    fitHeight.width = screen.height * (shape.x / shape.y);
    fitHeight.height = screen.height;
    fitHeight.x = Lerp(screen.x, screen.x + (screen.width - fitHeight.width), vectorAnchor.x);
    fitHeight.y = screen.y;

    const auto fits = [&](const engine::Rect& r) { return r.height <= screen.height && r.width <= screen.width; };
    // The larger candidate is tried first. On the square screen fitHeight is about 1.78 by 1,
    // which is too wide, so the choice falls back to fitWidth at 1 by 0.5625.
    const bool widthIsLarger = fitWidth.height >= fitHeight.height && fitWidth.width >= fitHeight.width;
    const engine::Rect& chosen = widthIsLarger ? (fits(fitWidth) ? fitWidth : fitHeight)
                                               : (fits(fitHeight) ? fitHeight : fitWidth);

    const auto apply = [](engine::Camera& camera, engine::Rect viewport) {
        camera.SetViewport(viewport);
        engine::Log::Info("Camera " + camera.GetSceneObject().Name() + ", Size : " + std::to_string(camera.PixelWidth()) +
                          " | " + std::to_string(camera.PixelHeight()));
    };
    apply(*reference, chosen);
    // Cameras destroyed since Start are skipped.
    for (std::size_t i = 1; i < _cameras.size(); ++i)
        if (engine::Camera* camera = _cameras[i].Get())
            apply(*camera, reference->Viewport());
}

} // namespace Quor::Utils
