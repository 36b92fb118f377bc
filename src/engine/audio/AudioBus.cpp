/*
 * Hands the authored volume and mute to the AudioManager, under the component's name, on every
 * enable.
 */
#include "engine/audio/AudioBus.h"

#include "engine/World.h"
#include "engine/audio/AudioManager.h"

namespace engine {

QUOR_REGISTER(AudioBus)
{
    type.Field("volume", &AudioBus::_volume);
    type.Field("muted", &AudioBus::_muted);
}

void AudioBus::OnEnable() { World::Current().GetSystem<AudioManager>().AddBus(Name(), _volume, _muted); }

} // namespace engine
