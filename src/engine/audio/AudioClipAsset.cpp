/*
 * Names a sound file for scene data and answers its length, asking the AudioManager once and
 * remembering the result until SetFile changes the file.
 */
#include "engine/audio/AudioClipAsset.h"

#include "engine/DataNames.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"

namespace engine {

QUOR_REGISTER(AudioClipAsset) { type.Field("file", &AudioClipAsset::_file); }
[[maybe_unused]] static const bool audioClipAssetNamesSound =
    DataNames::Register({&AudioClipAsset::StaticType(), "file", DataName::Sound});

void AudioClipAsset::SetFile(std::string file)
{
    _file = std::move(file);
    // The remembered length belongs to the old file.
    _length.reset();
}

float AudioClipAsset::Length()
{
    if (_length)
        return *_length;
    // Stored before anything can fail, so a failure is remembered as 0 and its error logged once.
    _length = 0.0f;
    const std::string described = Name().empty() ? "an AudioClipAsset" : "AudioClipAsset '" + Name() + "'";
    if (_file.empty()) {
        Log::Error(described + " names no file (set its \"file\"); it lasts 0 s");
        return *_length;
    }
    std::string error;
    if (const auto clip = World::Current().GetSystem<AudioManager>().LoadClip(_file, error))
        _length = clip->Length();
    else
        Log::Error(_file + ": " + error + "; " + described + " lasts 0 s");
    return *_length;
}

} // namespace engine
