#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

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

class SceneFileParser;

// ReadSceneFile a piece at a time, so a build without threads can spread a read over frames: each Step
// reads the file, or its JSON, or one root object, or one component's or asset's settings, or one
// block. Read to the end it gives what ReadSceneFile gives, error for error.
class SceneFileReading {
public:
    // As ReadSceneFile's.
    SceneFileReading(std::string path, std::string fileName, std::string dataFolder = {});
    ~SceneFileReading();
    SceneFileReading(const SceneFileReading&) = delete;
    SceneFileReading& operator=(const SceneFileReading&) = delete;

    // Reads the next piece; true once the read is over.
    bool Step();
    // The read, once Step has said it is over.
    SceneFileResult TakeResult();

private:
    std::string _path;
    std::string _fileName;
    std::string _dataFolder;
    std::unique_ptr<SceneFileParser> _parser;
    SceneFileResult _failed;
    bool _over = false;
};

// The images the settings of the blueprint's components and assets name (DataNames), each once, in
// file order: what a load can read ahead of the scene's first frame.
std::vector<std::string> ImagesNamedIn(const SceneBlueprint& blueprint);

// The fonts the text settings of the blueprint's components name (DataNames), each once, in file
// order; "" for the default font, which a text component that names none draws with.
std::vector<std::string> FontsNamedIn(const SceneBlueprint& blueprint);

// What the makers registered for the blueprint's components (MadeAhead) make for them, in file order:
// safe off the main thread where the makers are.
std::vector<std::shared_ptr<const void>> MadeAheadFor(const SceneBlueprint& blueprint);
// Whether a maker is registered for any of them, so MadeAheadFor may make something.
bool HasMadeAhead(const SceneBlueprint& blueprint);

// Main thread: creates the objects, components and assets in the scene, fills their settings and
// references, then wakes them (Awake, OnEnable) in hierarchy order.
void InstantiateScene(const SceneBlueprint& blueprint, World& world, Scene& scene);

} // namespace engine
