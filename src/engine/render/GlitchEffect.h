#pragma once

#include "engine/render/PostEffect.h"

namespace engine {

// Breaks up the camera's image: its red channel is split sideways from green and blue, and a few
// horizontal slices are drawn displaced, all at random from the engine Random each frame. The
// amount (0 to 1) scales the split, the number of slices and how far they move; 0 leaves the image
// as it is.
class GlitchEffect final : public PostEffect {
    QUOR_OBJECT(GlitchEffect, PostEffect)

public:
    float Amount() const { return _amount; }
    void SetAmount(float amount) { _amount = amount; }

    void Apply(const PostEffectPass& pass) override;

private:
    float _amount = 1.0f;
};

} // namespace engine
