#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// One step of a camera's post effects. The renderer has set the destination as the render target,
// clipped to the viewport, and filled the viewport with the camera's background when it clears; the
// effect draws the camera's image from `source` into it. Pixel rectangles here are SDL's: origin at
// the top-left of the frame.
struct PostEffectPass {
    SDL_Renderer* renderer = nullptr;
    // The camera's image so far, the size of the frame, transparent where nothing was drawn.
    SDL_Texture* source = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A component on a camera's object that changes the camera's image each frame while it is enabled.
// Several apply in component order, each to the result of the one before.
class PostEffect : public Component {
    QUOR_OBJECT(PostEffect, Component)

public:
    virtual void Apply(const PostEffectPass& pass) = 0;

protected:
    PostEffect() = default;
    // Draws the viewport of the source into the destination, moved by (dx, dy) pixels (y down).
    static void CopyViewport(const PostEffectPass& pass, int dx, int dy);
};

} // namespace engine
