#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class UIRawImage;
class VideoPlayer;
} // namespace engine

namespace Quor::Framework {

// Shows the player's clip on a UI raw image once it is prepared, checking once a second of game time.
class StreamVideo : public engine::Component {
    QUOR_OBJECT(StreamVideo, engine::Component)

public:
    void Start() override;

    engine::Routine PlayVideoRoutine();

    engine::Handle<engine::UIRawImage> _image;
    engine::Handle<engine::VideoPlayer> _player;
};

} // namespace Quor::Framework
