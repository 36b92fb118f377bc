#pragma once

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class SceneReadContext;

// The templates a scene file places, each read once. A template file of the data folder holds one
// scene object, {"object": {...}}, with its components and children; a placement, written where a
// scene object stands, puts a copy of it there: {"template": "templates/PauseMenu.json", ...}. The
// placement's own object keys (name, position, active, ...) replace the template's, and its
// "overrides" replace settings of the template's components by the components' ids:
// "overrides": {"subtitleText": {"fontSize": 24}}.
class SceneTemplates {
public:
    // The keys a placement may have.
    static constexpr std::string_view PlacementKeys[] = {"template", "overrides", "id", "name", "tag", "layer",
                                                         "active", "position", "rotation", "scale", "survivesLoads"};

    // Template files are read from `dataFolder`; with none, a placement is an error.
    explicit SceneTemplates(std::string dataFolder);

    // The object `placement` (at `path` of the scene file) stands for; null after an error, which
    // `context` records. `file` receives the template's file, and `placedPath` the path that errors
    // inside the object are reported under: "objects[3] from templates/PauseMenu.json: object". The
    // object lives as long as this.
    const nlohmann::json* Place(SceneReadContext& context, const nlohmann::json& placement, const std::string& path,
                                std::string& file, std::string& placedPath);

private:
    // The template file's object; null after an error.
    const nlohmann::json* Read(SceneReadContext& context, const std::string& file, const std::string& at);

    std::string _dataFolder;
    std::map<std::string, nlohmann::json, std::less<>> _files;
    std::deque<nlohmann::json> _placed; // stays put as it grows: the reader keeps pointers into it
};

} // namespace engine
