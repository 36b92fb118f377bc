#pragma once

#include <array>
#include <optional>
#include <string_view>

// The game-wide vocabulary that scene logic and the string table share. The numbers are stored in
// scene data (variables and settings hold them), so every value keeps its number.
namespace Quor::Framework {

// Who speaks a line; the string table's character column holds these names. 7 to 9 are unused.
enum class Speaker {
    None = 0,
    Narrator = 1,
    Indian = 2,
    Russian = 3,
    French = 4,
    Japan = 5,
    Glitch = 6,
    Character = 10,
    Zeravaze = 11,
    VuzedAd = 12,
};

struct SpeakerName {
    std::string_view name;
    Speaker value;
};

// Every Speaker with its name, in value order: what the enumeration's registration and the string
// table tools read, so the tools need not load the engine to name a speaker.
inline constexpr std::array<SpeakerName, 10> SpeakerNames{{
    {"None", Speaker::None},
    {"Narrator", Speaker::Narrator},
    {"Indian", Speaker::Indian},
    {"Russian", Speaker::Russian},
    {"French", Speaker::French},
    {"Japan", Speaker::Japan},
    {"Glitch", Speaker::Glitch},
    {"Character", Speaker::Character},
    {"Zeravaze", Speaker::Zeravaze},
    {"VuzedAd", Speaker::VuzedAd},
}};

// The speaker's name; none for a number that names no Speaker.
constexpr std::optional<std::string_view> NameOf(Speaker speaker)
{
    for (const SpeakerName& entry : SpeakerNames)
        if (entry.value == speaker)
            return entry.name;
    return std::nullopt;
}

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
