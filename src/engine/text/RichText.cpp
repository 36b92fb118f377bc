/*
 * Splits marked-up label text into runs of uniform style. ParseRichText first collects each
 * well-formed tag with its position, then pairs closings with openings, and finally walks the tags
 * in order, emitting the text between them in the style then in force. ParseTag recognises a
 * single tag, with ParseTextColor and ParseSize reading its argument. The tag list is the shared
 * state: pairing clears a tag's shown flag, and the last pass prints whatever still has it set.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/Compat.h"

namespace engine {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

// begin and end are byte offsets into the whole text, filled in by ParseRichText after ParseTag
// has returned. color, size and percent have meaning only for an opening tag of the matching kind.
struct Tag {
    std::size_t begin = 0; // the '<'
    std::size_t end = 0;   // one past the '>'
    TagKind kind = TagKind::Bold;
    bool closing = false;
    Color color;
    float size = 0.0f;
    bool percent = false;
    bool shown = true; // until it is matched with its partner
};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool ParseHexByte(std::string_view two, float& channel)
{
    int value = 0;
    const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    // Both characters must be consumed: "1G" parses as 1 but stops early, so it is refused.
    if (error != std::errc() || end != two.data() + two.size())
        return false;
    channel = static_cast<float>(value) / 255.0f;
    return true;
}

bool ParseSize(std::string_view text, Tag& tag)
{
    // percent may be set even when the number then fails; that does no harm because ParseTag drops
    // the whole tag.
    if (!text.empty() && text.back() == '%') {
        tag.percent = true;
        text.remove_suffix(1);
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The negated comparison also refuses NaN, and isfinite is needed because from_chars accepts
    // "inf" as a number.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0f) || !std::isfinite(value))
        return false;
    tag.size = value;
    return true;
}

// The tag written between '<' and '>', or nothing when it is none of the subset.
std::optional<Tag> ParseTag(std::string_view body)
{
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t equals = body.find('=');
    // Without an equals sign, substr(0, npos) takes the whole body as the name. Lowercasing makes
    // <B> and </b> a pair.
    const std::string name = Lower(body.substr(0, equals));
    std::string_view argument = equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
    // One matching pair of quotes is removed, so color="red" and color=red are alike. The size
    // test keeps a lone quote from counting as both ends.
    if (argument.size() >= 2 && (argument.front() == '"' || argument.front() == '\'') && argument.back() == argument.front())
        argument = argument.substr(1, argument.size() - 2);
    const bool hasArgument = equals != std::string_view::npos;
    // A closing tag takes no argument, so </color=red> is left as text.
    if (tag.closing && hasArgument)
        return std::nullopt;
    if (name == "b" && !hasArgument)
        tag.kind = TagKind::Bold;
    else if (name == "i" && !hasArgument)
        tag.kind = TagKind::Italic;
    else if (name == "color" && (tag.closing || ParseTextColor(argument, tag.color)))
        tag.kind = TagKind::Color;
    else if (name == "size" && (tag.closing || ParseSize(argument, tag)))
        tag.kind = TagKind::Size;
    else
        return std::nullopt;
    return tag;
}

} // namespace

bool ParseTextColor(std::string_view text, Color& color)
{
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        // Channels go into a local first, so a bad later pair leaves the caller's colour
        // unchanged. "#FF8000" gives r = 255/255 = 1, g = 128/255, about 0.5, b = 0, and alpha
        // keeps its 1.
        Color parsed{1.0f, 1.0f, 1.0f, 1.0f};
        if (!ParseHexByte(hex.substr(0, 2), parsed.r) || !ParseHexByte(hex.substr(2, 2), parsed.g) ||
            !ParseHexByte(hex.substr(4, 2), parsed.b) || (hex.size() == 8 && !ParseHexByte(hex.substr(6, 2), parsed.a)))
            return false;
        color = parsed;
        return true;
    }
    static constexpr std::array<std::pair<std::string_view, Color>, 12> names{{
        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
        {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
        {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
        {"orange", {1.0f, 0.5f, 0.0f, 1.0f}},
        {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
        {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},
        {"purple", {0.5f, 0.0f, 0.5f, 1.0f}},
    }};
    const std::string lower = Lower(text);
    for (const auto& [name, value] : names)
        if (name == lower) {
            color = value;
            return true;
        }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, float labelSize)
{
    // First every tag of the subset, then pairs: each closing tag takes the latest unmatched
    // opening of its kind. Whatever stays unmatched is shown as text.
    std::vector<Tag> tags;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::size_t close = text.find('>', at + 1);
        // With no '>' after this point, no later '<' can be closed either.
        if (close == std::string_view::npos)
            break;
        // "<<b>" is a '<' followed by a tag.
        const std::size_t inner = text.find('<', at + 1);
        if (inner != std::string_view::npos && inner < close)
            continue;
        if (std::optional<Tag> tag = ParseTag(text.substr(at + 1, close - at - 1))) {
            tag->begin = at;
            tag->end = close + 1;
            tags.push_back(*tag);
            // The search resumes after the '>' of an accepted tag. Text that ParseTag refuses is
            // never recorded, so it later comes out as ordinary characters.
            at = close;
        }
    }
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (!tags[i].closing)
            continue;
        // Walks backwards from the closing tag; j-- > 0 stops the unsigned index before it wraps.
        // Other kinds are ignored, so the overlapping <b>x<i>y</b>z</i> pairs fully: x bold, y
        // both, z italic.
        for (std::size_t j = i; j-- > 0;)
            if (!tags[j].closing && tags[j].shown && tags[j].kind == tags[i].kind) {
                tags[j].shown = false;
                tags[i].shown = false;
                break;
            }
    }

    std::vector<TextRun> runs;
    int bold = 0;
    int italic = 0;
    std::vector<std::size_t> colors; // indices of open colour tags
    std::vector<std::size_t> sizes;
    const auto style = [&] {
        TextRun run;
        run.bold = bold > 0;
        run.italic = italic > 0;
        if (!colors.empty())
            run.color = tags[colors.back()].color;
        if (!sizes.empty()) {
            const Tag& size = tags[sizes.back()];
            // In a label of size 24, <size=36> gives 36 / 24 = 1.5, the same as <size=150%>. Sizes
            // do not multiply when nested: the innermost open one alone applies. A label size of
            // zero or less gives 1 rather than a division by zero.
            run.sizeScale = size.percent ? size.size / 100.0f : (labelSize > 0.0f ? size.size / labelSize : 1.0f);
        }
        return run;
    };
    const auto append = [&](std::string_view part) {
        if (part.empty())
            return;
        TextRun run = style();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Text that continues in the same style extends the last run. In "a<b>c" with no
            // closing tag, the parts "a", "<b>" and "c" become one plain run.
            if (last.bold == run.bold && last.italic == run.italic && last.color == run.color &&
                last.sizeScale == run.sizeScale) {
                last.text += part;
                return;
            }
        }
        run.text = std::string(part);
        runs.push_back(std::move(run));
    };
    std::size_t at = 0;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const Tag& tag = tags[i];
        append(text.substr(at, tag.begin - at));
        at = tag.end;
        if (tag.shown) {
            append(text.substr(tag.begin, tag.end - tag.begin));
            continue;
        }
        // Bold and italic are depth counters, so in <b><b>x</b>y</b> the y is still bold. Only
        // matched tags get here, so a count never drops below zero.
        const int step = tag.closing ? -1 : 1;
        switch (tag.kind) {
        case TagKind::Bold: bold += step; break;
        case TagKind::Italic: italic += step; break;
        case TagKind::Color:
        case TagKind::Size: {
            std::vector<std::size_t>& open = tag.kind == TagKind::Color ? colors : sizes;
            if (!tag.closing) {
                // The index is stored rather than the value; tags no longer changes, so style can
                // look the tag up later.
                open.push_back(i);
            } else {
                // The partner is the latest open one of the kind, by construction of the pairs.
                if (!open.empty())
                    open.pop_back();
            }
            break;
        }
        }
    }
    // The text after the last tag, or the whole text when there were no tags.
    append(text.substr(at));
    return runs;
}

} // namespace engine
