#pragma once

#include "engine/Asset.h"

namespace Quor::Framework {

// A settings asset whose enabling makes sure the string table is loaded: a scene that declares one
// has its texts even when it is opened without the start-up scene.
//
// A scene file's asset is enabled when its scene is activated (after every setting of the file is
// written); code that makes one by hand calls OnEnable itself.
class LocalizationConfig final : public engine::Asset {
    QUOR_OBJECT(LocalizationConfig, engine::Asset)

public:
    // Logs the enabling, then runs the path load if no load has finished yet. Once per asset.
    void OnEnable() override;
    bool IsEnabled() const { return _enabled; }

private:
    bool _enabled = false;
};

} // namespace Quor::Framework
