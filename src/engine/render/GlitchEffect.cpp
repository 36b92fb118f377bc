/*
 * Apply picks this frame's colour split and slices at random, then offers them to the software
 * path and, if that declines, draws them with SDL texture copies. The choices are made before the
 * path is known, so both use up the same random numbers.
 */
#include "engine/render/GlitchEffect.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

namespace engine {

QUOR_REGISTER(GlitchEffect)
{
    type.Field("amount", &GlitchEffect::_amount);
    type.Method("Amount", &GlitchEffect::Amount).Method("SetAmount", &GlitchEffect::SetAmount);
}

void GlitchEffect::Apply(const PostEffectPass& pass)
{
    const float amount = std::clamp(_amount, 0.0f, 1.0f);
    if (amount <= 0.0f || pass.width <= 0 || pass.height <= 0) {
        CopyViewport(pass, 0, 0);
        return;
    }
    // Green and blue where they are, red added beside them: a split of at least one pixel.
    const int split = std::max(1, static_cast<int>(std::lround(amount * 0.02f * static_cast<float>(pass.width))));
    // From 1 slice up to 9: an amount of 0.5 gives 5.
    const int slices = 1 + static_cast<int>(amount * 8.0f);
    const float reach = amount * 0.1f * static_cast<float>(pass.width);
    _slices.clear();
    for (int i = 0; i < slices; ++i) {
        const int sliceHeight =
            std::max(1, static_cast<int>(Random::Range(0.02f, 0.12f) * amount * static_cast<float>(pass.height)));
        // The inner maximum keeps the upper bound above zero when a slice is as tall as the
        // viewport.
        const int top = Random::Range(0, std::max(1, pass.height - sliceHeight));
        const int shift = static_cast<int>(std::lround(Random::Range(-reach, reach)));
        _slices.push_back({top, sliceHeight, shift});
    }
    if (!_software.Draw(pass, split, _slices))
        DrawWithCopies(pass, split, _slices);
}

void GlitchEffect::DrawWithCopies(const PostEffectPass& pass, int split, const std::vector<GlitchSlice>& slices)
{
    SDL_SetTextureColorMod(pass.source, 0, 255, 255);
    CopyViewport(pass, 0, 0);
    SDL_SetTextureColorMod(pass.source, 255, 0, 0);
    // Added, the red-only copy leaves the green and blue already drawn untouched.
    SDL_SetTextureBlendMode(pass.source, SDL_BLENDMODE_ADD);
    CopyViewport(pass, split, 0);
    // The modulation and blend mode stay with the texture, so both are put back before the slices,
    // which need full colour.
    SDL_SetTextureBlendMode(pass.source, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(pass.source, 255, 255, 255);
    for (const GlitchSlice& slice : slices) {
        const SDL_Rect from{pass.x, pass.y + slice.top, pass.width, slice.height};
        const SDL_Rect to{pass.x + slice.shift, pass.y + slice.top, pass.width, slice.height};
        SDL_RenderCopy(pass.renderer, pass.source, &from, &to);
    }
}

} // namespace engine
