/*
 * Drains SDL's queue in one loop, translating each event into the engine's own buttons, keys and
 * screen positions before passing it on. The translators mark what the engine has no name for with
 * -1 or Key::None, and the loop drops those. The world's Screen is both read and written here: a
 * resize changes the height against which later pointer events are turned over.
 */
#include "engine/render/EventPump.h"

#include <SDL.h>

#include "engine/World.h"
#include "engine/render/Cursor.h"

namespace engine {
namespace {

int EngineButton(Uint8 sdlButton)
{
    // SDL numbers the middle button 2 and the right one 3, so subtracting one from its number
    // would swap them.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

Key EngineKey(SDL_Keycode code)
{
    // Works by offset, so Key must list its letters in alphabetical order without gaps: SDLK_c
    // gives Key::A + 2. The digits and function keys below rely on the same.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape; // a phone's Back key
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    default: return Key::None;
    }
}

Vector2 ScreenPoint(const Screen& screen, int x, int y)
{
    // The event's own position is ignored while locked. The halves are whole pixels: a width of
    // 801 gives 400.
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
        // A taken event skips the whole switch, so a quit, focus change or resize can be held back
        // too.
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
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = EngineKey(event.key.keysym.sym);
            // SDL marks only key-downs as repeats, so a release still gets through after a held
            // key's repeats were dropped.
            if (key != Key::None && event.key.repeat == 0)
                world.GetInput().Push(KeyEvent{key, event.type == SDL_KEYDOWN});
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
                // data1 and data2 are the new width and height. A size with a zero side is
                // ignored, so the Screen keeps its last usable one.
                if (!screen.fullScreen && event.window.data1 > 0 && event.window.data2 > 0) {
                    screen.width = event.window.data1;
                    screen.height = event.window.data2;
                }
                break;
            default: break;
            }
            break;
        // Does not leave the loop: events queued behind the quit are still handled.
        case SDL_QUIT: world.App().Quit(); break;
        default: break;
        }
    }
}

} // namespace engine
