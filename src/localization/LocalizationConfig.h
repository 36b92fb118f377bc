#pragma once

#include "engine/Asset.h"

namespace engine {
class Scene;
}

namespace Quor::Framework {

// A settings asset whose enabling makes sure the string table is loaded: a scene that declares one
// has its texts even when it is opened without the start-up scene.
//
// Assets have no callbacks of their own, so the asset is enabled once its scene is activated (after
// every setting of the file is written); code that makes one by hand calls OnEnable itself.
class LocalizationConfig final : public engine::Asset {
    QUOR_OBJECT(LocalizationConfig, engine::Asset)

public:
    LocalizationConfig();

    // Logs the enabling, then runs the path load if no load has finished yet. Once per asset.
    void OnEnable();
    bool IsEnabled() const { return _enabled; }

private:
    static void EnableIn(engine::Scene& scene);

    bool _enabled = false;
};

} // namespace Quor::Framework
