/*
 * Lays text out and paints it into a texture. MakePieces decodes the text and cuts it into
 * measured pieces of one font and colour, MakeLines gathers them into wrapped lines, and
 * RenderText sizes the image and blends each piece in with Composite. BreakLines runs the same
 * first two steps and returns strings, so its breaks agree with the rendered ones. Lines point
 * into the vector of pieces, which must stay alive and unchanged while they are used. TextCache
 * keeps the latest image and renders again only when text or style differ.
 */
#include "engine/text/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"

namespace engine {
namespace {

// [SECTION] UTF-8

char32_t NextCodepoint(const std::string& text, std::size_t& at)
{
    // The cast matters: a plain char may be signed, and bytes from 0x80 up would then compare as
    // negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    int length = 1;
    char32_t value = first;
    if (first >= 0xF0 && first < 0xF8) {
        length = 4;
        value = first & 0x07;
    } else if (first >= 0xE0) {
        length = first < 0xF0 ? 3 : 1;
        value = first & 0x0F;
    } else if (first >= 0xC2) {
        // A lead byte gives its low bits and each following byte adds six. For C3 A9: 0xC3 & 0x1F
        // = 3, then (3 << 6) | 0x29 = 0xE9, which is é.
        length = 2;
        value = first & 0x1F;
    } else if (first >= 0x80) {
        ++at;
        return 0xFFFD;
    }
    if (length == 1) {
        ++at;
        return first < 0x80 ? value : 0xFFFD;
    }
    // A sequence cut off by the end of the text yields U+FFFD. Here and for a bad continuation
    // byte, at moves by one byte only, so a valid character right after the damage is still read.
    if (at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    at += length;
    return value;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The reverse of NextCodepoint: 0xE9 >> 6 = 3 gives C3, and 0xE9 & 0x3F = 0x29 gives A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Chinese, Japanese and Korean text has no spaces: a line may break before or after any of these.
bool BreaksAnywhere(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Spaces that join the words on either side: a line never breaks at them.
bool IsNoBreakSpace(char32_t c) { return c == 0x00A0 || c == 0x202F || c == 0x2007 || c == 0x2060; }

// Marks that stay with the word before them, so no line starts with one. French writes a space before
// `? ! : ;` (and inside guillemets); that space then does not break either.
bool StaysWithPrevious(char32_t c)
{
    switch (c) {
    case '?': case '!': case ':': case ';': case ',': case '.': case ')': case ']': case '}':
    case 0x00BB: // »
    case 0x2026: // …
    case 0x3001: case 0x3002: // 、。
    case 0x300D: case 0x300F: case 0x3011: case 0x3009: case 0x300B: // 」』】〉》
    case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: // ！），．：；？
        return true;
    default:
        return false;
    }
}

// [SECTION] Pieces: stretches of one font and colour that never hold a break opportunity.

struct Piece {
    std::string text;
    TTF_Font* font = nullptr;
    Color color;
    int width = 0;
    bool space = false;
    bool newline = false;
    bool breakBefore = false; // a line may start here even without a space before
};

// The ascent is the distance from the line's top to the baseline that all its pieces share.
struct Line {
    std::vector<const Piece*> pieces;
    int width = 0; // without trailing spaces
    int ascent = 0;
    int height = 0;
};

std::vector<Piece> MakePieces(Fonts& fonts, const std::string& text, const TextStyle& style, const std::string& user)
{
    std::vector<TextRun> runs;
    if (style.richText)
        runs = ParseRichText(text, style.size);
    else
    {
        TextRun plain;
        plain.text = text;
        runs.push_back(std::move(plain));
    }
    std::vector<Piece> pieces;
    // Both flags live outside the loop over runs, so a change of style in the middle of a word
    // does not create or lose a break.
    bool breakNext = false;  // the character before is one a line may break after
    bool heldNext = false;   // the character before is a no-break space
    for (const TextRun& run : runs) {
        // Size 24 with a scale of 1.5 asks for 36 pixels; tiny sizes are held at 1.
        const int pixels = std::max(1, static_cast<int>(std::lround(style.size * run.sizeScale)));
        TTF_Font* primary = fonts.Get(style.font, run.bold, run.italic, pixels, user);
        if (!primary)
            continue;
        // The label's own alpha is removed here because TextLabel::Draw applies it to the whole
        // image; keeping it would apply it twice. A colour from a tag keeps its alpha.
        Color color = run.color.value_or(style.color);
        if (!run.color)
            color.a = 1.0f;
        for (std::size_t at = 0; at < run.text.size();) {
            const char32_t c = NextCodepoint(run.text, at);
            if (c == '\r')
                continue;
            const bool newline = c == '\n';
            const bool space = c == ' ' || c == '\t';
            const bool noBreakSpace = IsNoBreakSpace(c);
            const bool binds = noBreakSpace || StaysWithPrevious(c);
            // In "Quoi ?" the space has already become a piece of its own. Clearing its flag makes
            // it ordinary text, so the '?' joins it and MakeLines carries "Quoi" and " ?" as one
            // word.
            if (binds)
                // The spaces just before it, in this run or an earlier one, hold it to its word.
                for (auto piece = pieces.rbegin(); piece != pieces.rend() && piece->space; ++piece)
                    piece->space = false;
            // A mark such as U+FF01 is within the BreaksAnywhere ranges too, but binds wins, so no
            // line may start with it; the character after it may still start one.
            const bool breakBefore = (BreaksAnywhere(c) || breakNext) && !binds && !heldNext;
            TTF_Font* font = primary;
            // Newlines and spaces draw nothing, so they never go looking for another font. If no
            // fallback has the glyph, the primary font stays.
            if (!newline && !space && !TTF_GlyphIsProvided32(primary, static_cast<Uint32>(c)))
                if (TTF_Font* fallback = fonts.FallbackFor(c, run.bold, run.italic, pixels))
                    font = fallback;
            // Each space, newline and character that breaks anywhere gets its own piece, as
            // MakeLines can only break between pieces. Other characters extend the last piece
            // while font and colour match.
            const bool joins = !pieces.empty() && !newline && !space && !breakBefore && !BreaksAnywhere(c) &&
                               pieces.back().font == font && !pieces.back().space && !pieces.back().newline &&
                               pieces.back().color == color;
            if (!joins) {
                Piece piece;
                piece.font = font;
                piece.color = color;
                piece.space = space;
                piece.newline = newline;
                piece.breakBefore = breakBefore;
                pieces.push_back(std::move(piece));
            }
            // Tabs become one space. A newline piece keeps its text empty, so it has no width and
            // adds nothing in BreakLines.
            if (!newline)
                AppendUtf8(pieces.back().text, space ? U' ' : c);
            breakNext = BreaksAnywhere(c);
            heldNext = noBreakSpace;
        }
    }
    // Measured once the pieces are complete, so each width is that of the whole string later
    // drawn, not a sum of single characters.
    for (Piece& piece : pieces)
        if (!piece.newline && !piece.text.empty())
            TTF_SizeUTF8(piece.font, piece.text.c_str(), &piece.width, nullptr);
    return pieces;
}

// Greedy lines: a word (pieces up to the next break opportunity) goes to a new line when it would
// pass the wrap width; spaces at a break are dropped.
std::vector<Line> MakeLines(const std::vector<Piece>& pieces, float wrapWidth)
{
    std::vector<Line> lines(1);
    int pending = 0; // width of trailing spaces on the current line
    for (std::size_t i = 0; i < pieces.size();) {
        const Piece& piece = pieces[i];
        if (piece.newline) {
            // The newline stays on the line it ends, which lets RenderText recognise a blank line.
            // A text ending in a newline gets a last, empty line.
            lines.back().pieces.push_back(&piece);
            lines.emplace_back();
            pending = 0;
            ++i;
            continue;
        }
        if (piece.space) {
            // For the first piece, lines.size() == 1 settles the test before pieces[i - 1] could
            // read in front of the vector. The width waits in pending and counts only if a word
            // follows, so trailing spaces do not shift centred or right-aligned text.
            if (!lines.back().pieces.empty() || lines.size() == 1 || pieces[i - 1].newline) {
                lines.back().pieces.push_back(&piece);
                pending += piece.width;
            }
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        int wordWidth = piece.width;
        // Pieces without a break opportunity between them, such as a word with a coloured middle,
        // are measured and moved together.
        while (end < pieces.size() && !pieces[end].space && !pieces[end].newline && !pieces[end].breakBefore)
            wordWidth += pieces[end++].width;
        Line* line = &lines.back();
        const bool hasWords = line->width > 0;
        // With a wrap width of 100, a line of 60, a space of 10 and a word of 50 make 120, so the
        // word moves down; a word of 30 makes exactly 100 and stays. A word wider than the limit
        // is not split: on a line with no words yet it is placed and overflows.
        if (wrapWidth > 0.0f && hasWords && static_cast<float>(line->width + pending + wordWidth) > wrapWidth) {
            while (!line->pieces.empty() && line->pieces.back()->space)
                line->pieces.pop_back();
            lines.emplace_back();
            line = &lines.back();
            pending = 0;
        }
        for (std::size_t k = i; k < end; ++k)
            line->pieces.push_back(&pieces[k]);
        line->width += pending + wordWidth;
        pending = 0;
        i = end;
    }
    return lines;
}

void Composite(std::vector<std::uint8_t>& rgba, int width, int height, SDL_Surface* glyphs, int left, int top, Color color)
{
    // RGBA32 puts the bytes in the order R, G, B, A on every platform, so the coverage is the
    // fourth byte of each pixel.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted)
        return;
    const auto* rows = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < converted->h; ++y) {
        const int row = top + y;
        // Glyph images can reach past the measured size, so pixels outside the target are skipped.
        if (row < 0 || row >= height)
            continue;
        for (int x = 0; x < converted->w; ++x) {
            const int column = left + x;
            if (column < 0 || column >= width)
                continue;
            // Rows are stepped by pitch, which may be larger than the width times 4.
            const float coverage = rows[static_cast<std::ptrdiff_t>(y) * converted->pitch + x * 4 + 3] / 255.0f;
            const float sa = coverage * std::clamp(color.a, 0.0f, 1.0f);
            if (sa <= 0.0f)
                continue;
            std::uint8_t* d = &rgba[(static_cast<std::size_t>(row) * width + column) * 4];
            const float da = d[3] / 255.0f;
            // Source over destination with straight alpha: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
            // 0.75. The colours are weighted by their alphas and divided by oa, which is above
            // zero because sa is.
            const float oa = sa + da * (1.0f - sa);
            const float channels[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                const float dc = d[c] / 255.0f;
                const float oc = (std::clamp(channels[c], 0.0f, 1.0f) * sa + dc * da * (1.0f - sa)) / oa;
                d[c] = static_cast<std::uint8_t>(oc * 255.0f + 0.5f);
            }
            d[3] = static_cast<std::uint8_t>(oa * 255.0f + 0.5f);
        }
    }
    SDL_FreeSurface(converted);
}

} // namespace

TextImage RenderText(Fonts& fonts, const std::string& text, const TextStyle& style, const std::string& user)
{
    TextImage image;
    if (text.empty())
        return image;
    const std::vector<Piece> pieces = MakePieces(fonts, text, style, user);
    std::vector<Line> lines = MakeLines(pieces, style.wrapWidth);
    TTF_Font* base = fonts.Get(style.font, false, false, std::max(1, static_cast<int>(std::lround(style.size))), user);
    if (!base)
        return image;
    int width = 0;
    int height = 0;
    for (Line& line : lines) {
        int descent = 0;
        int skip = 0;
        for (const Piece* piece : line.pieces) {
            line.ascent = std::max(line.ascent, TTF_FontAscent(piece->font));
            descent = std::max(descent, -TTF_FontDescent(piece->font));
            skip = std::max(skip, TTF_FontLineSkip(piece->font));
        }
        // A blank line takes its height from the label's plain font.
        if (line.pieces.empty() || (line.pieces.size() == 1 && line.pieces.front()->newline)) {
            line.ascent = std::max(line.ascent, TTF_FontAscent(base));
            descent = std::max(descent, -TTF_FontDescent(base));
            skip = std::max(skip, TTF_FontLineSkip(base));
        }
        // SDL_ttf gives descents as negative numbers, hence the sign change above. With ascent 19,
        // descent 5 and skip 23 the line is 24 high, so its glyphs have room.
        line.height = std::max(skip, line.ascent + descent);
        width = std::max(width, line.width);
        height += line.height;
    }
    image.lineCount = static_cast<int>(lines.size());
    // Text of spaces alone has no width, yet the texture needs at least one pixel each way.
    image.width = std::max(width, 1);
    image.height = std::max(height, 1);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    int top = 0;
    for (const Line& line : lines) {
        int x = 0;
        // In an image 200 wide, a line of 120 starts at 40 when centred and at 80 when
        // right-aligned.
        if (style.align == TextAlign::Center)
            x = (image.width - line.width) / 2;
        else if (style.align == TextAlign::Right)
            x = image.width - line.width;
        for (const Piece* piece : line.pieces) {
            if (piece->newline)
                continue;
            // The glyphs are rendered white because Composite reads only their alpha and applies
            // the colour itself. Pieces align on the baseline: with a line ascent of 30, one of
            // ascent 20 starts 10 pixels lower.
            if (!piece->space && !piece->text.empty())
                if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(piece->font, piece->text.c_str(), {255, 255, 255, 255})) {
                    Composite(rgba, image.width, image.height, glyphs, x,
                              top + line.ascent - TTF_FontAscent(piece->font), piece->color);
                    SDL_FreeSurface(glyphs);
                }
            // Spaces, and pieces that could not be rendered, still advance x, so what follows
            // keeps its place.
            x += piece->width;
        }
        top += line.height;
    }
    image.texture = Texture::FromPixels(image.width, image.height, "text", rgba.data(), image.width * 4);
    return image;
}

std::vector<std::string> BreakLines(Fonts& fonts, const std::string& text, const TextStyle& style,
                                    const std::string& user)
{
    std::vector<std::string> texts;
    if (text.empty())
        return texts;
    const std::vector<Piece> pieces = MakePieces(fonts, text, style, user);
    for (const Line& line : MakeLines(pieces, style.wrapWidth)) {
        std::string& out = texts.emplace_back();
        // Spaces dropped at a wrap are missing here as well, while those before a newline remain.
        for (const Piece* piece : line.pieces)
            out += piece->text;
    }
    return texts;
}

const TextImage& TextCache::Get(Fonts& fonts, const std::string& text, const TextStyle& style,
                                const std::function<std::string()>& user)
{
    // _valid keeps the initial empty members from passing as a match. A render without a texture
    // is stored too, so it is not repeated until the text or style changes.
    if (_valid && _text == text && _style == style)
        return _image;
    _text = text;
    _style = style;
    // user is called only when rendering, so a cache hit does not build the description.
    _image = RenderText(fonts, text, style, user());
    _valid = true;
    ++_renders;
    return _image;
}

} // namespace engine
