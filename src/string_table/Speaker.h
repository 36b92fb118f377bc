#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Quor::Framework {

// Who speaks a line; the string table's character column holds these names. The numbers are stored
// in scene data (variables and settings hold them), so every value keeps its number. 7 to 9 are unused.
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
// table's reader read, so the reader and its tools need not load the engine to name a speaker.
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

} // namespace Quor::Framework
