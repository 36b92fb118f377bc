/*
 * Keeps the sections and outline sources that other layers add for the overlay to read while it
 * draws. Both lists only grow, and entries are used in the order they were added.
 */
#include "engine/overlay/DevOverlayExtensions.h"

namespace engine {
namespace {

// Function-local, so layers may add theirs from static initialisers in any order.
std::vector<DevOverlayExtensions::NamedSection>& SectionList()
{
    static std::vector<DevOverlayExtensions::NamedSection> sections;
    return sections;
}

std::vector<DevOverlayExtensions::Outlines>& OutlineSources()
{
    static std::vector<DevOverlayExtensions::Outlines> sources;
    return sources;
}

} // namespace

bool DevOverlayExtensions::AddSection(std::string title, Section section)
{
    SectionList().push_back({std::move(title), std::move(section)});
    // The result lets a layer make this call as the initialiser of a static variable.
    return true;
}

bool DevOverlayExtensions::AddOutlines(Outlines outlines)
{
    OutlineSources().push_back(std::move(outlines));
    return true;
}

const std::vector<DevOverlayExtensions::NamedSection>& DevOverlayExtensions::Sections()
{
    return SectionList();
}

std::vector<DevOverlayOutline> DevOverlayExtensions::CollectOutlines(World& world)
{
    std::vector<DevOverlayOutline> all;
    for (const Outlines& source : OutlineSources()) {
        // Each source returns its own list, so its elements can be moved out.
        auto some = source(world);
        all.insert(all.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
    }
    return all;
}

} // namespace engine
