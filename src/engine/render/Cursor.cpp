/*
 * Keeps the wanted cursor settings in one shared state and brings SDL into line with them. Each
 * setter stores its values and calls Apply, which does nothing until Attach has supplied a window,
 * so earlier settings take effect at that moment. Detach releases the mouse and the system cursor
 * but keeps the settings for the next Attach.
 */
#include "engine/render/Cursor.h"

#include <SDL.h>

#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {

struct CursorState {
    bool visible = true;
    CursorLockMode lock = CursorLockMode::None;
    std::shared_ptr<const Texture> image;
    Vector2 hotSpot;
    CursorMode mode = CursorMode::Auto;
    SDL_Window* window = nullptr;
    SDL_Cursor* systemCursor = nullptr; // made from `image`; owned
};

CursorState& State()
{
    static CursorState state;
    return state;
}

void FreeSystemCursor(CursorState& state)
{
    if (!state.systemCursor)
        return;
    // The default cursor goes back first, so the one being freed is no longer in use.
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(state.systemCursor);
    state.systemCursor = nullptr;
}

void Apply()
{
    CursorState& state = State();
    if (!state.window)
        return;
    // Both modes are set on every call, so going from Locked to Confined also ends relative mode.
    SDL_SetRelativeMouseMode(state.lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(state.window, state.lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    // The old cursor may come from another image or hot spot, so it is rebuilt each time, even
    // when only visibility changed.
    FreeSystemCursor(state);
    if (state.image && state.mode == CursorMode::Auto) {
        state.systemCursor = SDL_CreateColorCursor(state.image->Surface(), static_cast<int>(std::lround(state.hotSpot.x)),
                                                   static_cast<int>(std::lround(state.hotSpot.y)));
        if (state.systemCursor)
            SDL_SetCursor(state.systemCursor);
        else
            Log::Warning(state.image->Name() + ": cannot be a cursor (" + SDL_GetError() + "); the system arrow stays");
    }
    // The system cursor hides while the image is drawn by software, or two would show.
    const bool systemShows = state.visible && !Cursor::DrawnBySoftware() && state.lock != CursorLockMode::Locked;
    SDL_ShowCursor(systemShows ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace

bool Cursor::Visible() { return State().visible; }

void Cursor::SetVisible(bool visible)
{
    State().visible = visible;
    Apply();
}

CursorLockMode Cursor::LockState() { return State().lock; }

void Cursor::SetLockState(CursorLockMode mode)
{
    State().lock = mode;
    Apply();
}

void Cursor::SetCursor(std::shared_ptr<const Texture> image, Vector2 hotSpot, CursorMode mode)
{
    CursorState& state = State();
    state.image = std::move(image);
    state.hotSpot = hotSpot;
    state.mode = mode;
    Apply();
}

const std::shared_ptr<const Texture>& Cursor::Image() { return State().image; }
Vector2 Cursor::HotSpot() { return State().hotSpot; }
CursorMode Cursor::Mode() { return State().mode; }

bool Cursor::DrawnBySoftware()
{
    const CursorState& state = State();
    return state.visible && state.image && state.mode == CursorMode::ForceSoftware &&
           state.lock != CursorLockMode::Locked;
}

void Cursor::Attach(SDL_Window* window)
{
    State().window = window;
    Apply();
}

void Cursor::Detach()
{
    CursorState& state = State();
    if (!state.window)
        return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_SetWindowGrab(state.window, SDL_FALSE);
    FreeSystemCursor(state);
    // Cleared last, since releasing the grab needs the window; a second Detach then returns early.
    state.window = nullptr;
}

void Cursor::Reset()
{
    CursorState& state = State();
    state.visible = true;
    state.lock = CursorLockMode::None;
    state.image.reset();
    state.hotSpot = {};
    state.mode = CursorMode::Auto;
    // The window stays attached, so the defaults reach SDL at once.
    Apply();
}

} // namespace engine
