/*
 * Asks a video player to prepare its clip, polls until it is ready, then hands its texture to the
 * image and starts playback.
 */
#include "scene_flow/StreamVideo.h"

#include "engine/ui/UIRawImage.h"
#include "engine/video/VideoPlayer.h"

namespace Quor::Framework {

QUOR_REGISTER(StreamVideo)
{
    type.Field("_image", &StreamVideo::_image).Field("_player", &StreamVideo::_player);
    type.Method("PlayVideoRoutine", &StreamVideo::PlayVideoRoutine);
}

void StreamVideo::Start() { StartRoutine(PlayVideoRoutine()); }

engine::Routine StreamVideo::PlayVideoRoutine()
{
    if (engine::VideoPlayer* player = _player.Get())
        player->Prepare();
    while (true) {
        // Scene data without a player has nothing to show.
        engine::VideoPlayer* player = _player.Get();
        if (!player)
            co_return;
        if (player->IsPrepared()) {
            if (engine::UIRawImage* image = _image.Get())
                image->SetTexture(player->GetTexture());
            player->Play();
            co_return;
        }
        // The handle is looked up again after the wait, so a player destroyed meanwhile ends the
        // routine. A clip ready 0.2 s after a check starts about 0.8 s later.
        co_await engine::WaitForSeconds(1.0f);
    }
}

} // namespace Quor::Framework
