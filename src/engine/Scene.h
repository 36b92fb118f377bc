#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class SceneObject;
class Object;

// A loaded scene: its root objects in order and the data assets its file declared.
class Scene {
public:
    Scene(int handle, std::string name, int buildIndex) : _handle(handle), _name(std::move(name)), _buildIndex(buildIndex) {}

    // Unique for the run; 0 is never used.
    int Handle() const { return _handle; }
    const std::string& Name() const { return _name; }
    // -1 for scenes outside the build list.
    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }

    // Live root objects, in order.
    std::vector<SceneObject*> RootObjects() const;
    const std::vector<engine::Handle<Object>>& Assets() const { return _assets; }
    // What its load made ahead for its components (engine::MadeAhead), kept while the scene is loaded.
    const std::vector<std::shared_ptr<const void>>& KeptAhead() const { return _keptAhead; }
    void KeepAhead(std::vector<std::shared_ptr<const void>> made) { _keptAhead = std::move(made); }

private:
    friend class Lifecycle;

    int _handle;
    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    // May hold roots destroyed this frame, which read as none, until the flush compacts it.
    std::vector<engine::Handle<SceneObject>> _roots;
    bool _rootsToCompact = false;
    std::vector<engine::Handle<Object>> _assets;
    std::vector<std::shared_ptr<const void>> _keptAhead;
};

} // namespace engine
