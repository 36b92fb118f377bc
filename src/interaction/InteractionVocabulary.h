#pragma once

// The interaction subsystem's vocabulary. The numbers are stored in scene data, so each value keeps
// its number.
namespace Quor::Framework {

// The pointer appearance the interaction controller asks for; only Unavailable shows (it shows the
// controller's "disabled" object). Hand and End are never asked for.
enum class MouseStates { Invisible = 0, Unavailable = 1, Idle = 2, Interactable = 3, Hand = 4, HandTake = 5, HandTakeOver = 6, End = 7 };

// The interaction state scene logic asks for. Unlocked is a request only: it is recorded as Default.
enum class CursorState { Default = 0, Locked = 1, Unavailable = 2, Unlocked = 3 };

// The kinds of interaction, as scene logic names them; nothing reads them.
enum class InputInteractions { Click = 0, Drag = 1, Drop = 2 };

// The axis lock of a pickable: X_Locked keeps x and moves along y; any other lock behaves as Y_Locked.
enum class Constraint { None = 0, X_Locked = 1, Y_Locked = 2 };

// How a pickable reacts to a drag; any value other than the first two behaves as EventOnly.
enum class DragMode { Translation = 0, Rotation = 1, EventOnly = 2 };

} // namespace Quor::Framework
