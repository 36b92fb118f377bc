/*
 * Starts a sound group on entering the state, then finishes either at once or when OnUpdate finds
 * that the sound no longer plays.
 */
#include "engine/audio/PlaySoundAction.h"

#include "engine/World.h"

namespace engine {

QUOR_REGISTER(PlaySound)
{
    type.Field("soundGroup", &PlaySound::soundGroup);
    type.Field("volume", &PlaySound::volume);
    type.Field("waitForEnd", &PlaySound::waitForEnd);
    type.Field("finishEvent", &PlaySound::finishEvent);
}

std::string PlaySound::ErrorCheck()
{
    // A bound name passes unchecked, since its value comes from elsewhere.
    return !soundGroup.IsBound() && soundGroup.Get().empty() ? "soundGroup is empty: the action plays nothing" : "";
}

void PlaySound::OnEnter()
{
    // Drops the handle of an earlier entry, so a play that fails now cannot wait on the old sound.
    _sound = {};
    const auto played = World::Current().GetSystem<AudioManager>().PlaySound(soundGroup.Get(), volume.Get());
    if (played)
        _sound = played->sound;
    if (!waitForEnd || !_sound)
        Done();
}

void PlaySound::OnUpdate()
{
    if (!World::Current().GetSystem<AudioManager>().IsPlaying(_sound))
        Done();
}

void PlaySound::Done()
{
    Finish();
    Send(finishEvent);
}

} // namespace engine
