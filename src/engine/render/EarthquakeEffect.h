#pragma once

#include "engine/render/PostEffect.h"

namespace engine {

// Shakes the camera's image: every frame it is drawn moved by a random offset, drawn from the engine
// Random, of up to the intensity times a twentieth of the viewport's width (horizontal) and height
// (vertical). What the move uncovers shows the camera's background.
class EarthquakeEffect final : public PostEffect {
    QUOR_OBJECT(EarthquakeEffect, PostEffect)

public:
    static constexpr float ViewportShare = 0.05f;

    float HorizontalIntensity() const { return _horizontalIntensity; }
    void SetHorizontalIntensity(float intensity) { _horizontalIntensity = intensity; }
    float VerticalIntensity() const { return _verticalIntensity; }
    void SetVerticalIntensity(float intensity) { _verticalIntensity = intensity; }

    void Apply(const PostEffectPass& pass) override;

private:
    float _horizontalIntensity = 0.3f;
    float _verticalIntensity = 0.3f;
};

} // namespace engine
