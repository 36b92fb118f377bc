#include "localization/SpeechColors.h"

namespace Quor::Framework {

QUOR_REGISTER(SpeechColorInfo)
{
    type.Field("speaker", &SpeechColorInfo::speaker).Field("color", &SpeechColorInfo::color);
}

QUOR_REGISTER(SpeechColors) { type.Field("_colors", &SpeechColors::_colors); }

engine::Color SpeechColors::GetColorFromSpeaker(Speaker spk) const
{
    constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    if (spk == Speaker::None)
        return white;
    for (const engine::Handle<ColorInfo>& entry : _colors)
        if (const ColorInfo* info = entry.Get(); info && info->speaker == spk)
            return info->color;
    return white;
}

} // namespace Quor::Framework
