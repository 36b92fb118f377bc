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

// How deep children may nest below a root object in a scene file; deeper files are refused.
inline constexpr int MaxObjectDepth = 256;

// nlohmann's parse error without its "[json.exception...]" prefix: "parse error at line 3, column 5: ...".
std::string JsonErrorText(const std::exception& error);

// Safe off the main thread: reads only the file, the templates it places, the type registry and the
// block formats. `fileName` names the file in errors; the templates are read from `dataFolder`, by
// default the folder `path` is in less the folders of `fileName` ("data/scenes/Hall.json" named
// "scenes/Hall.json" reads them from "data/").
SceneFileResult ReadSceneFile(const std::string& path, const std::string& fileName, std::string dataFolder = {});
// Text with no data folder places no templates.
SceneFileResult ParseSceneText(const std::string& text, const std::string& fileName, const std::string& dataFolder = {});

// Main thread: creates the objects, components and assets in the scene, fills their settings and
// references, then wakes them (Awake, OnEnable) in hierarchy order.
void InstantiateScene(const SceneBlueprint& blueprint, World& world, Scene& scene);

} // namespace engine
