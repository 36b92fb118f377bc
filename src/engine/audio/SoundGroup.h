#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioManager.h"

namespace engine {

// A sound group authored in a scene: the group is called after its scene object, and is known to the
// AudioManager while the component is enabled. Put groups under an object that survives loads to
// keep them for the whole game; a scene's own groups go with it. Its clips are decoded when it is
// enabled, so settings changed later take effect at the next enable.
class SoundGroup : public Component {
    QUOR_OBJECT(SoundGroup, Component)

public:
    const std::vector<std::string>& Variations() const { return _variations; }
    float Volume() const { return _volume; }
    const std::string& Bus() const { return _bus; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Files in the data folder, WAV or OGG; each is one variation, named after its file.
    std::vector<std::string> _variations;
    float _volume = 1.0f;
    // Empty: no bus.
    std::string _bus;
    SoundGroupId _registered = 0;
};

} // namespace engine
