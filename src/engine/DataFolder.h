#pragma once

#include <filesystem>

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

} // namespace engine
