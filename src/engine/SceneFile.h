#pragma once

#include <exception>
#include <memory>
#include <string>

namespace engine {

class World;
class Scene;
struct SceneBlueprint;

// A scene file read and checked: either a blueprint that instantiates without failing, or one error
// that names the file and the JSON path.
struct SceneFileResult {
    std::shared_ptr<const SceneBlueprint> blueprint;
    std::string error;
};

// nlohmann's parse error without its "[json.exception...]" prefix: "parse error at line 3, column 5: ...".
std::string JsonErrorText(const std::exception& error);

// Safe off the main thread: reads only the file, the type registry and the block formats.
SceneFileResult ReadSceneFile(const std::string& path, const std::string& fileName);
SceneFileResult ParseSceneText(const std::string& text, const std::string& fileName);

// Main thread: creates the objects, components and assets in the scene, fills their settings and
// references, then wakes them (Awake, OnEnable) in hierarchy order.
void InstantiateScene(const SceneBlueprint& blueprint, World& world, Scene& scene);

} // namespace engine
