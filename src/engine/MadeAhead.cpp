/*
 * Keeps one program-wide list of makers, which Register fills and which Make and HasMaker walk,
 * matching types through IsA.
 */
#include "engine/MadeAhead.h"

#include <cassert>

#include "engine/TypeRegistry.h"

namespace engine {

// Function-local, so it exists before the first static initialiser that registers a maker.
std::vector<MadeAhead::Maker>& MadeAhead::Makers()
{
    static std::vector<Maker> makers;
    return makers;
}

bool MadeAhead::Register(Maker maker)
{
    assert(maker.type && maker.make && "a maker needs its type and its function");
    Makers().push_back(maker);
    // The constant result lets a static variable's initialiser make the call.
    return true;
}

void MadeAhead::Make(const TypeInfo& type, const AuthoredSettings& settings, std::vector<Made>& made)
{
    // Each matching maker runs, in order of registration, so one component can add several
    // entries.
    for (const Maker& maker : Makers())
        if (type.IsA(*maker.type))
            if (Made thing = maker.make(settings))
                made.push_back(std::move(thing));
}

bool MadeAhead::HasMaker(const TypeInfo& type)
{
    for (const Maker& maker : Makers())
        if (type.IsA(*maker.type))
            return true;
    return false;
}

} // namespace engine
