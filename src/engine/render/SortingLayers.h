#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one list of sorting layers of the whole game. Sprites are drawn layer by layer in list order;
// a layer's id is its place in the list, so "Default" is id 0 and drawn first. Layers are only ever
// appended, which keeps every id handed out valid for the rest of the run.
class SortingLayers {
public:
    static constexpr int DefaultId = 0;

    // The id of the layer called `name`, appending it when it is new.
    static int Add(std::string name);
    // -1 when no layer has that name.
    static int Find(std::string_view name);
    static bool IsValid(int id);
    // The layer's name, or empty for an id that names none.
    static const std::string& NameOf(int id);
    static const std::vector<std::string>& All();
    // Back to "Default" alone; for tests that each declare their own layers.
    static void Reset();
};

} // namespace engine
