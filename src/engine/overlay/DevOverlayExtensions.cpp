#include "engine/inspector/InspectorExtensions.h"

namespace engine {
namespace {

// Function-local, so layers may add theirs from static initialisers in any order.
std::vector<InspectorExtensions::NamedSection>& SectionList()
{
    static std::vector<InspectorExtensions::NamedSection> sections;
    return sections;
}

std::vector<InspectorExtensions::Outlines>& OutlineSources()
{
    static std::vector<InspectorExtensions::Outlines> sources;
    return sources;
}

} // namespace

bool InspectorExtensions::AddSection(std::string title, Section section)
{
    SectionList().push_back({std::move(title), std::move(section)});
    return true;
}

bool InspectorExtensions::AddOutlines(Outlines outlines)
{
    OutlineSources().push_back(std::move(outlines));
    return true;
}

const std::vector<InspectorExtensions::NamedSection>& InspectorExtensions::Sections()
{
    return SectionList();
}

std::vector<InspectorOutline> InspectorExtensions::CollectOutlines(World& world)
{
    std::vector<InspectorOutline> all;
    for (const Outlines& source : OutlineSources()) {
        auto some = source(world);
        all.insert(all.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
    }
    return all;
}

} // namespace engine
