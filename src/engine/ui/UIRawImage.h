#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

// A texture made by code (a video's frame, a capture) stretched over its rectangle. The texture is
// shared: whoever makes it may hand a new one every frame.
class UIRawImage final : public UIGraphic {
    QUOR_OBJECT(UIRawImage, UIGraphic)

public:
    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
    // The part of the texture shown, 0 to 1 from its bottom-left.
    Rect UVRect() const { return _uvRect; }
    void SetUVRect(Rect uv) { _uvRect = uv; }

    void DrawUI(Renderer& renderer, const UIPlacement& placement, float groupAlpha) override;

private:
    std::shared_ptr<const Texture> _texture;
    Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
