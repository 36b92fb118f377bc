#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/render/Texture.h"

struct SDL_Window;

namespace engine {

enum class CursorLockMode {
    None,     // moves freely
    Locked,   // held at the centre of the window, hidden; the pointer reads as the centre
    Confined, // kept inside the window
};

enum class CursorMode {
    Auto,          // the system draws the image (a hardware cursor)
    ForceSoftware, // the renderer draws the image over the frame, at the pointer, and hides the system's
};

// The system pointer's look and confinement. The state is kept here, for the whole program, and put
// into effect on the renderer's window when there is one; without a window (headless runs, tests)
// it is only recorded, so code can set it and read it back all the same.
class Cursor {
public:
    static bool Visible();
    static void SetVisible(bool visible);
    static CursorLockMode LockState();
    static void SetLockState(CursorLockMode mode);

    // A custom image, or null for the system's arrow. `hotSpot` is the pixel of the image that
    // points, counted from its top-left as cursor images are.
    static void SetCursor(std::shared_ptr<const Texture> image, Vector2 hotSpot, CursorMode mode = CursorMode::Auto);
    static const std::shared_ptr<const Texture>& Image();
    static Vector2 HotSpot();
    static CursorMode Mode();
    // Whether the renderer should draw the cursor image itself this frame.
    static bool DrawnBySoftware();

    // The renderer's window while it has one; the recorded state is applied to it at once.
    static void Attach(SDL_Window* window);
    static void Detach();
    // Visible, free, the system arrow; for tests.
    static void Reset();
};

} // namespace engine
