#pragma once

#include <string_view>

#include "string_table/Speaker.h"

// The game-wide vocabulary that scene logic and the string table share (Speaker, which the table
// names, lives with the table's reader). The numbers are stored in scene data (variables and settings
// hold them), so every value keeps its number.
namespace Quor::Framework {

// Spelled so; its None is -1, unlike PaintColor's 0, so the two do not mix.
enum class AmbiantColor { None = -1, Purple = 0, Blue = 1, Yellow = 2, Red = 3, Green = 4 };

enum class PaintColor { None = 0, Red = 1, Green = 2, Blue = 3, Yellow = 4, Purple = 5, Turquoise = 6 };

enum class CoinStates { WaitSurprise = 0, TakeCoin = 1, WaitForCut = 2, FailedCut = 3, PaperOff = 4 };

enum class Chap02Zone { Indian = 0, Russian = 1, French = 2, Japanese = 3, FinalTeleportation = 4 };

enum class InteractableObjects { CH1_Rope = 0 };

enum class FadeType { IN = 0, OUT = 1, TO = 2 };

// How an object turns to face a target.
enum class FollowMode { Instant = 0, Constant = 1, Smooth = 2 };

// Kinds of component a scene object can carry, as scene logic names them.
enum class ComponentTypes {
    Animation = 0,
    InteractableObject = 1,
    Collider = 2,
    PhysicsBody = 3,
    Sprite = 4,
    StateMachine = 5,
    TextLabel = 6,
    Localize = 7,
};

struct Consts {
    Consts() = delete;
    // The category the game's own state actions are listed under in authoring tools.
    static constexpr std::string_view StateActionCategory = "Vantor";
    static constexpr std::string_view LocalizationFilename = "Localization.csv";
};

} // namespace Quor::Framework
