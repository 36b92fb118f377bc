#pragma once

#include <vector>

#include "engine/render/PostEffect.h"
#include "engine/render/SoftwareGlitch.h"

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
    // Two copies of the source, one without red blended and its red added beside it, then the slices.
    static void DrawWithCopies(const PostEffectPass& pass, int split, const std::vector<GlitchSlice>& slices);

    float _amount = 1.0f;
    // This frame's slices, kept so a frame allocates nothing.
    std::vector<GlitchSlice> _slices;
    SoftwareGlitch _software;
};

} // namespace engine
