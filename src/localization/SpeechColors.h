#pragma once

#include <vector>

#include "core/GameVocabulary.h"
#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Quor::Framework {

// One speaking character's subtitle colour; a scene file lists them as assets in SpeechColors.
class SpeechColorInfo final : public engine::Asset {
    QUOR_OBJECT(SpeechColorInfo, engine::Asset)

public:
    Speaker speaker = Speaker::None;
    // RGBA, 0 to 1.
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

// The subtitle colour of each speaking character, in authored order.
class SpeechColors final : public engine::Asset {
    QUOR_OBJECT(SpeechColors, engine::Asset)

public:
    using ColorInfo = SpeechColorInfo;

    // White for Speaker::None; otherwise the colour of the first entry for the speaker. A speaker
    // without an entry is shown in white too, so a line is never written in an invisible colour.
    engine::Color GetColorFromSpeaker(Speaker spk) const;

    // Entries that are none (a reference to nothing) are skipped.
    std::vector<engine::Handle<ColorInfo>> _colors;
};

} // namespace Quor::Framework
