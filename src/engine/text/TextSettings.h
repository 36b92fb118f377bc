#pragma once

#include <string>

#include "engine/TypeRegistry.h"
#include "engine/text/TextLayout.h"

namespace engine {

// What a text says and how it is set, wherever it is drawn: TextLabel in the scene and UIText on a
// canvas share these settings under the same scene-file keys. `fontSize` is in the owner's units
// (world units for a label, canvas pixels for the interface); the alignment places the text in the
// owner's box.
class TextSettings {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& Font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlign Alignment() const { return _alignment; }
    void SetAlignment(TextAlign alignment) { _alignment = alignment; }
    TextVerticalAlign VerticalAlignment() const { return _verticalAlignment; }
    void SetVerticalAlignment(TextVerticalAlign alignment) { _verticalAlignment = alignment; }
    bool RichText() const { return _richText; }
    void SetRichText(bool rich) { _richText = rich; }

protected:
    // The defaults of the owner, which draws text at its own scale and place.
    TextSettings(float fontSize, TextAlign alignment, TextVerticalAlign verticalAlignment)
        : _fontSize(fontSize), _alignment(alignment), _verticalAlignment(verticalAlignment)
    {
    }
    ~TextSettings() = default;

    // Declares these settings and their operations on the owner's type.
    template <class T>
    static void Register(TypeBuilder<T>& type)
    {
        type.Field("text", &TextSettings::_text)
            .Field("font", &TextSettings::_font)
            .Field("fontSize", &TextSettings::_fontSize)
            .Field("alignment", &TextSettings::_alignment)
            .Field("verticalAlignment", &TextSettings::_verticalAlignment)
            .Field("richText", &TextSettings::_richText);
        type.Method("Text", &TextSettings::Text)
            .Method("SetText", &TextSettings::SetText)
            .Method("SetFont", &TextSettings::SetFont)
            .Method("FontSize", &TextSettings::FontSize)
            .Method("SetFontSize", &TextSettings::SetFontSize);
    }

    // The style to lay the text out in, `scale` image pixels to one unit of `fontSize`; `wrapWidth`
    // in image pixels.
    TextStyle Style(float scale, Color color, float wrapWidth) const
    {
        TextStyle style;
        style.font = _font;
        style.size = _fontSize * scale;
        style.color = color;
        style.wrapWidth = wrapWidth;
        style.align = _alignment;
        style.richText = _richText;
        return style;
    }

private:
    std::string _text;
    std::string _font;
    float _fontSize;
    TextAlign _alignment;
    TextVerticalAlign _verticalAlignment;
    bool _richText = true;
};

} // namespace engine
