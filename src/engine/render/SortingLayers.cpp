/*
 * Keeps the layer names in one vector whose indices are the ids; lookups scan it from the front,
 * and nothing here locks it.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string>& Layers()
{
    // Built on the first call, so static initialisers elsewhere can already add layers.
    static std::vector<std::string> layers{"Default"};
    return layers;
}

} // namespace

int SortingLayers::Add(std::string name)
{
    if (const int found = Find(name); found >= 0)
        return found;
    // May reallocate the vector, so references taken from NameOf earlier can dangle.
    Layers().push_back(std::move(name));
    return static_cast<int>(Layers().size()) - 1;
}

int SortingLayers::Find(std::string_view name)
{
    const auto& layers = Layers();
    const auto found = std::find(layers.begin(), layers.end(), name);
    return found == layers.end() ? -1 : static_cast<int>(found - layers.begin());
}

bool SortingLayers::IsValid(int id) { return id >= 0 && id < static_cast<int>(Layers().size()); }

const std::string& SortingLayers::NameOf(int id)
{
    static const std::string none;
    return IsValid(id) ? Layers()[static_cast<std::size_t>(id)] : none;
}

const std::vector<std::string>& SortingLayers::All() { return Layers(); }

// Ids above 0 handed out earlier stop being valid until new layers take their places.
void SortingLayers::Reset() { Layers().assign({"Default"}); }

} // namespace engine
