/*
 * Keeps the block formats in two lists, one for components and one for assets, inside a single
 * function-local object. Registering picks the list by the format's type and inserts in key order,
 * and the getters return views of the lists. An insertion may move a list's storage, so a view
 * must not be kept across a later registration.
 */
#include "engine/SceneBlockRegistry.h"

#include <algorithm>
#include <cassert>

#include "engine/Asset.h"
#include "engine/Component.h"

namespace engine {

namespace {

[[maybe_unused]] bool ClaimsAKeyOf(const SceneBlockFormat& format, std::span<const SceneBlockFormat> formats)
{
    for (const SceneBlockFormat& other : formats)
        for (const SceneBlockFormat::Key& key : other.keys)
            for (const SceneBlockFormat::Key& mine : format.keys)
                if (mine.name == key.name)
                    return true;
    return false;
}

} // namespace

// Function-local, so it exists before the first static initialiser that registers a format.
SceneBlockRegistry& SceneBlockRegistry::Instance()
{
    static SceneBlockRegistry registry;
    return registry;
}

bool SceneBlockRegistry::Register(SceneBlockFormat format)
{
    assert(format.type && format.read && !format.keys.empty() && "a block format needs a type, its keys and a reader");
    const bool isComponent = format.type->IsA(Component::StaticType());
    assert((isComponent || format.type->IsA(Asset::StaticType())) && "only components and assets have blocks");
    std::vector<SceneBlockFormat>& formats = isComponent ? Instance()._componentFormats : Instance()._assetFormats;
    assert(!ClaimsAKeyOf(format, formats) && "two block formats read the same key");
    // Keeps the list sorted at each insertion: between formats that start with "b" and "d", one
    // that starts with "c" goes in the middle. The key is read here, before the format is moved
    // into the list.
    const auto place = std::upper_bound(formats.begin(), formats.end(), format.keys.front().name,
                                        [](std::string_view key, const SceneBlockFormat& other) {
                                            return key < other.keys.front().name;
                                        });
    formats.insert(place, std::move(format));
    return true;
}

std::span<const SceneBlockFormat> SceneBlockRegistry::ComponentFormats()
{
    return Instance()._componentFormats;
}

std::span<const SceneBlockFormat> SceneBlockRegistry::AssetFormats()
{
    return Instance()._assetFormats;
}

} // namespace engine
