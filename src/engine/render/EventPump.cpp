#include "engine/render/EventPump.h"

#include <SDL.h>

#include "engine/World.h"
#include "engine/render/Cursor.h"

namespace engine {
namespace {

int EngineButton(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

Vector2 ScreenPoint(const Screen& screen, int x, int y)
{
    if (Cursor::LockState() == CursorLockMode::Locked)
        return {static_cast<float>(screen.width / 2), static_cast<float>(screen.height / 2)};
    // SDL counts rows from the top; row 0 is the engine's row height - 1.
    return {static_cast<float>(x), static_cast<float>(screen.height - 1 - y)};
}

} // namespace

void PumpEvents(World& world, const EventFilter& filter)
{
    Screen& screen = world.GetScreen();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (filter && filter(event))
            continue;
        switch (event.type) {
        case SDL_MOUSEMOTION:
            world.GetInput().Push({PointerEvent::Kind::Move, 0, ScreenPoint(screen, event.motion.x, event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = EngineButton(event.button.button);
            if (button < 0)
                break;
            const auto kind = event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
            world.GetInput().Push({kind, button, ScreenPoint(screen, event.button.x, event.button.y)});
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST: {
                const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                if (focused != world.App().focused)
                    world.SetApplicationFocus(focused);
                break;
            }
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (!screen.fullScreen && event.window.data1 > 0 && event.window.data2 > 0) {
                    screen.width = event.window.data1;
                    screen.height = event.window.data2;
                }
                break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat)
                break;
            if (event.key.keysym.scancode == SDL_SCANCODE_F1)
                world.GetInput().PushKeyDown(Key::F1);
            else if (event.key.keysym.scancode == SDL_SCANCODE_F2)
                world.GetInput().PushKeyDown(Key::F2);
            break;
        case SDL_QUIT: world.App().Quit(); break;
        default: break;
        }
    }
}

} // namespace engine
