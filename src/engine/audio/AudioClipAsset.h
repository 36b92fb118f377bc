#pragma once

#include <optional>
#include <string>

#include "engine/Asset.h"

namespace engine {

// A sound file of the data folder, as a scene file names it for settings that want one clip rather than
// a sound group (the WaitClipLength action). Its length is the one the audio layer decodes.
class AudioClipAsset final : public Asset {
    QUOR_OBJECT(AudioClipAsset, Asset)

public:
    // A path inside the data folder, WAV or OGG: "voice/hello.ogg".
    const std::string& File() const { return _file; }
    void SetFile(std::string file);
    // Seconds at pitch 1, decoded on the first request. 0, reported once, for a file that cannot be read
    // or decoded.
    float Length();

private:
    std::string _file;
    std::optional<float> _length;
};

} // namespace engine
