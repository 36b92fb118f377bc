#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Fonts;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a block of text is drawn. Sizes in pixels of the image made.
struct TextStyle {
    std::string font; // see Fonts::Get; empty for DejaVu Sans
    float size = 32.0f;
    // The colour of text no <color> tag covers. Its alpha is not baked into the image: labels apply
    // it (with their own alpha) when they draw, so fades never lay the text out again.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Lines break at spaces (and between Chinese or Japanese characters) to stay within this width;
    // 0 breaks only at newlines. A single word wider than it overflows. See BreakLines for where
    // they never break.
    float wrapWidth = 0.0f;
    TextAlign align = TextAlign::Left;
    bool richText = true;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Text laid out and drawn into an image, each line aligned within the widest.
struct TextImage {
    std::shared_ptr<Texture> texture; // null when there is nothing to show
    int width = 0;                    // pixels
    int height = 0;
    int lineCount = 0;
};

// Lays out and draws `text` (UTF-8; invalid bytes show as U+FFFD). `user` names the label in font
// errors, such as "TextLabel of 'Title'".
TextImage RenderText(Fonts& fonts, const std::string& text, const TextStyle& style, const std::string& user);

// The lines RenderText breaks `text` into, each as the characters it shows (tags left out, the spaces
// of a wrap dropped). A line never starts with a closing mark (`? ! : ; , . ) ] } » …` and their
// Chinese and Japanese forms), and never breaks at a no-break space (U+00A0, U+202F, U+2007, U+2060) or
// at the spaces before such a mark.
std::vector<std::string> BreakLines(Fonts& fonts, const std::string& text, const TextStyle& style,
                                    const std::string& user);

// A label's image, made again only when its text or style changed.
class TextCache {
public:
    // `user` names the label for RenderText; it is asked only when the image is made again.
    const TextImage& Get(Fonts& fonts, const std::string& text, const TextStyle& style,
                         const std::function<std::string()>& user);
    void Invalidate() { _valid = false; }
    // How many times the image was made; for tests of the cache.
    int RenderCount() const { return _renders; }

private:
    std::string _text;
    TextStyle _style;
    TextImage _image;
    bool _valid = false;
    int _renders = 0;
};

} // namespace engine
