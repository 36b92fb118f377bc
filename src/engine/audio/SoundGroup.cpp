#include "engine/audio/SoundGroup.h"

#include "engine/DataNames.h"
#include "engine/World.h"

namespace engine {

QUOR_REGISTER(SoundGroup)
{
    type.Field("variations", &SoundGroup::_variations);
    type.Field("volume", &SoundGroup::_volume);
    type.Field("bus", &SoundGroup::_bus);
}
[[maybe_unused]] static const bool soundGroupNamesSound =
    DataNames::Register({&SoundGroup::StaticType(), "variations", DataName::Sound});

void SoundGroup::OnEnable()
{
    _registered = World::Current().GetSystem<AudioManager>().AddSoundGroup({Name(), _variations, _volume, _bus});
}

void SoundGroup::OnDisable()
{
    // While the world is torn down the manager may be gone already, or never have been made.
    if (AudioManager* audio = World::Current().FindSystem<AudioManager>())
        audio->RemoveSoundGroup(_registered);
    _registered = 0;
}

} // namespace engine
