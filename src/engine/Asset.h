#pragma once

#include <string>

#include "engine/TypeRegistry.h"

namespace engine {

// A data asset declared in a scene file (a preset, a colour table, any settings object): registered
// like a component, referenced by components, owned by its scene.
class Asset : public Object {
    QUOR_OBJECT(Asset, Object)

public:
    // Once, when the scene that declares the asset is activated: after every setting of its file is
    // filled, before the scene's objects wake. Assets made by code are not called.
    virtual void OnEnable() {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

} // namespace engine
