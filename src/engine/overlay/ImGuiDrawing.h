#pragma once

#include <memory>

struct ImDrawData;
struct SDL_Renderer;

namespace engine {

class Texture;

// Draws Dear ImGui's frame with SDL's renderer. Debian's Dear ImGui ships the SDL_Renderer backend's
// header without its source, so this is that backend: the font atlas as a texture and every draw list
// as triangles (SDL_RenderGeometryRaw), clipped to its commands' rectangles.
class ImGuiDrawing {
public:
    // Builds the current context's font atlas and hands its texture id to Dear ImGui.
    ImGuiDrawing();
    ~ImGuiDrawing();
    ImGuiDrawing(const ImGuiDrawing&) = delete;
    ImGuiDrawing& operator=(const ImGuiDrawing&) = delete;

    void Draw(const ImDrawData& data, const std::shared_ptr<SDL_Renderer>& device) const;

private:
    std::shared_ptr<Texture> _fontAtlas;
};

} // namespace engine
