#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/DataNames.h"

namespace engine {
class SceneTemplates;
}

namespace Quor::Tools {

// Checks a shipped data folder as the game would read it, without running it: the build list, every
// scene file through the engine's reader, every file a scene's settings name (images, sounds, fonts,
// videos) and every text key they name against the string table. One finding per line:
// "FILE: PLACE: what is wrong".
class DataFolderCheck {
public:
    explicit DataFolderCheck(std::filesystem::path folder);

    // The findings, in the order of the build list and then of the scene files it leaves out.
    std::vector<std::string> Run();

private:
    void LoadStringTable();
    void CheckScene(const std::string& relative);
    // One scene file's walk: the file, and the templates its objects place.
    struct Walk {
        const std::string& file;
        engine::SceneTemplates& templates;
    };
    // Walks a scene file's JSON for settings that name data, into the objects of the templates it
    // places (`sceneObject`: the node stands where a scene object does); the reader has already checked
    // its shape.
    void CheckNames(const nlohmann::json& node, const std::string& path, Walk& walk, bool sceneObject);
    void CheckName(const nlohmann::json& value, engine::DataName names, const std::string& path, const std::string& file);
    void Add(const std::string& file, const std::string& path, const std::string& message);

    std::filesystem::path _folder;
    bool _hasStringTable = false;
    std::vector<std::string> _findings;
};

} // namespace Quor::Tools
