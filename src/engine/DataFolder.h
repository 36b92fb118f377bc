#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Files that scene data names are read from the shipped data folder only: a name that is absolute or
// climbs out with ".." would reach something the game did not ship.
inline bool IsInsideDataFolder(const std::filesystem::path& relative)
{
    if (relative.is_absolute())
        return false;
    for (const auto& part : relative)
        if (part == "..")
            return false;
    return true;
}

// The folders a run looks in for its data when the command line names none, in order: `data` in the
// current folder, `data` beside the executable (a game unpacked from its archive), `../share/quor/data`
// beside it (an installed game), then `builtFrom`, the data folder of the source tree the executable was
// built from (empty: none).
std::vector<std::string> DataFolderCandidates(const std::string& executableFolder, const std::string& builtFrom);
// The first candidate that holds a build list; empty when none does.
std::string FindDataFolder(const std::vector<std::string>& candidates);
// The folder of the running executable, ending in a separator; empty when the platform cannot tell.
std::string ExecutableFolder();

} // namespace engine
