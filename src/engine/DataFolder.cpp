/*
 * Lists the places where game data may lie and picks the first that contains build.json. The order
 * of the list is the priority.
 */
#include "engine/DataFolder.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {

std::vector<std::string> DataFolderCandidates(const std::string& executableFolder, const std::string& builtFrom)
{
    std::vector<std::string> candidates{"data"};
    if (!executableFolder.empty()) {
        const std::filesystem::path folder(executableFolder);
        candidates.push_back((folder / "data").lexically_normal().string());
        // Normalising works on the text alone: "/usr/bin/" becomes "/usr/share/quor/data".
        candidates.push_back((folder / ".." / "share" / "quor" / "data").lexically_normal().string());
    }
    if (!builtFrom.empty())
        candidates.push_back(builtFrom);
    return candidates;
}

std::string FindDataFolder(const std::vector<std::string>& candidates)
{
    for (const std::string& folder : candidates) {
        std::error_code error;
        // With an error code the check does not throw on a folder it cannot examine; the search
        // moves on.
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / "build.json", error))
            return folder;
    }
    return {};
}

std::string ExecutableFolder()
{
    char* path = SDL_GetBasePath();
    if (!path)
        return {};
    // SDL hands over ownership of the buffer, so it is copied before being freed.
    std::string folder(path);
    SDL_free(path);
    return folder;
}

} // namespace engine
