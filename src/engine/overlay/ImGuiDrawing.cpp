/*
 * Turns Dear ImGui's font atlas into an engine texture and replays finished draw lists through
 * SDL's renderer. Construction needs a current ImGui context. Draw reads every texture id as a
 * pointer to an engine Texture, as the constructor sets it for the atlas, so other images must use
 * the same kind of id.
 */
#include "engine/overlay/ImGuiDrawing.h"

#include <SDL.h>
#include <imgui.h>

#include <cstddef>

#include "engine/render/Texture.h"

namespace engine {

ImGuiDrawing::ImGuiDrawing()
{
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    _fontAtlas = Texture::FromPixels(width, height, "Dear ImGui font atlas", pixels, width * 4);
    io.Fonts->SetTexID(static_cast<ImTextureID>(_fontAtlas.get()));
}

ImGuiDrawing::~ImGuiDrawing()
{
    // The context may already be gone here; if it lives, it must not keep a pointer to an atlas
    // this object no longer holds.
    if (ImGui::GetCurrentContext())
        ImGui::GetIO().Fonts->SetTexID(nullptr);
}

void ImGuiDrawing::Draw(const ImDrawData& data, const std::shared_ptr<SDL_Renderer>& device) const
{
    SDL_Renderer* renderer = device.get();
    if (!renderer)
        return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const ImVec2 origin = data.DisplayPos;
    for (int list = 0; list < data.CmdListsCount; ++list) {
        const ImDrawList& drawList = *data.CmdLists[list];
        const ImDrawVert* vertices = drawList.VtxBuffer.Data;
        const ImDrawIdx* indices = drawList.IdxBuffer.Data;
        for (const ImDrawCmd& command : drawList.CmdBuffer) {
            if (command.UserCallback)
                continue;
            const ImVec4 clip = command.ClipRect;
            // ClipRect holds left, top, right and bottom: with the origin at (0, 0), (10, 20, 110,
            // 70) becomes x 10, y 20, width 100, height 50.
            const SDL_Rect clipRect{static_cast<int>(clip.x - origin.x), static_cast<int>(clip.y - origin.y),
                                    static_cast<int>(clip.z - clip.x), static_cast<int>(clip.w - clip.y)};
            if (clipRect.w <= 0 || clipRect.h <= 0)
                continue;
            SDL_RenderSetClipRect(renderer, &clipRect);
            const auto* texture = static_cast<const Texture*>(command.GetTexID());
            SDL_Texture* uploaded = texture ? texture->Upload(device) : nullptr;
            if (uploaded)
                SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
            const ImDrawVert* first = vertices + command.VtxOffset;
            // Indices count from VtxOffset, so only the vertices after it are passed. Position,
            // colour and uv are interleaved in ImDrawVert, hence the same stride for all three.
            SDL_RenderGeometryRaw(renderer, uploaded, &first->pos.x, sizeof(ImDrawVert),
                                  reinterpret_cast<const SDL_Color*>(&first->col), sizeof(ImDrawVert), &first->uv.x,
                                  sizeof(ImDrawVert), static_cast<int>(drawList.VtxBuffer.Size - command.VtxOffset),
                                  indices + command.IdxOffset, static_cast<int>(command.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // The clip rectangle is renderer state and would otherwise crop whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

} // namespace engine
