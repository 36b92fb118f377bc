#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Bounds.h"

namespace engine {

class World;

// One line of a section the inspector shows: a label and its value as text.
struct DevOverlayLine {
    std::string label;
    std::string value;
};

// Something the hotspot outlines draw: a box in world units with its name.
struct DevOverlayOutline {
    std::string name;
    Bounds bounds;
    // Drawn in a colour of its own, so a pickable reads apart from a hotspot.
    bool pickable = false;
};

// How a layer above the engine shows its own state in the inspector without the engine knowing its
// types: a section of labelled lines (the interaction controller's state), and the boxes the hotspot
// outlines draw. Layers add theirs from a static initialiser beside the class they describe; each
// function is asked again every frame the inspector draws, on the world it draws.
class DevOverlayExtensions {
public:
    using Section = std::function<std::vector<DevOverlayLine>(World&)>;
    using Outlines = std::function<std::vector<DevOverlayOutline>(World&)>;

    struct NamedSection {
        std::string title;
        Section lines;
    };

    static bool AddSection(std::string title, Section section);
    static bool AddOutlines(Outlines outlines);

    static const std::vector<NamedSection>& Sections();
    static std::vector<DevOverlayOutline> CollectOutlines(World& world);
};

} // namespace engine
