#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A stretch of text in one style.
struct TextRun {
    std::string text; // UTF-8
    bool bold = false;
    bool italic = false;
    std::optional<Color> color; // none: the label's colour
    float sizeScale = 1.0f;      // times the label's size
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The rich-text subset labels understand, nested freely:
//   <b>bold</b>  <i>italic</i>  <size=N>N in the label's size units</size>  <size=150%>...</size>
//   <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red> (white, black, red, green, blue, yellow,
//   cyan, magenta, orange, grey or gray), closed by </color>.
// Each kind closes its own latest opening. A tag it does not know, a closing tag with nothing open
// of its kind, and an opening never closed are shown as the text they are, so a typo is seen
// rather than swallowed. `labelSize` turns <size=N> into a scale.
std::vector<TextRun> ParseRichText(std::string_view text, float labelSize);

// "#RRGGBB", "#RRGGBBAA" or one of the names above; false for anything else.
bool ParseTextColor(std::string_view text, Color& color);

} // namespace engine
