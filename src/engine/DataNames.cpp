/*
 * Keeps one list of settings that name data, filled by registration and searched in order by type
 * and field.
 */
#include "engine/DataNames.h"

#include <cassert>

#include "engine/TypeRegistry.h"

namespace engine {

// Function-local, so it exists before the first static initialiser that registers a setting.
std::vector<DataNameInfo>& DataNames::Entries()
{
    static std::vector<DataNameInfo> entries;
    return entries;
}

bool DataNames::Register(DataNameInfo info)
{
    assert(info.type && !info.field.empty() && "a data name needs its type and setting");
    // The entry holds a view of the field's name, so the characters must outlive the list, as a
    // string literal does.
    Entries().push_back(info);
    return true;
}

const DataName* DataNames::Find(const TypeInfo& type, std::string_view field)
{
    // The first match registered wins, even over a later entry for a more derived type. The
    // pointer returned leads into the vector, so a later Register may invalidate it.
    for (const DataNameInfo& entry : Entries())
        if (entry.field == field && type.IsA(*entry.type))
            return &entry.names;
    return nullptr;
}

std::span<const DataNameInfo> DataNames::All() { return Entries(); }

std::string_view DataNames::Describe(DataName names)
{
    switch (names) {
    case DataName::Image: return "image";
    case DataName::Sound: return "sound";
    case DataName::Font: return "font";
    case DataName::Video: return "video";
    case DataName::TextKey: return "text key";
    }
    return "file";
}

} // namespace engine
