#pragma once

namespace engine {

class World;

// Takes every event SDL has queued and hands it to the world, the way a replay feeds it:
//   mouse motion and buttons -> Input::Push, y turned to count from the bottom of the screen and the
//     buttons numbered 0 left, 1 right, 2 middle (with touches simulated, Input makes the finger);
//   keys down and up -> Input::Push (auto-repeats dropped; the phone's Back key as Escape);
//   window focus gained or lost -> World::SetApplicationFocus, only when it changes;
//   a resized window (not full screen) -> the Screen's width and height;
//   quit (the window closed) -> Application::Quit.
// While the cursor is locked the pointer reads as the centre of the screen.
void PumpEvents(World& world);

} // namespace engine
