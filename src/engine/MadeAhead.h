#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class TypeInfo;
class Value;

// The settings a scene file gives one component, as a maker of what a load makes ahead sees them.
class AuthoredSettings {
public:
    virtual ~AuthoredSettings() = default;
    // The value the file gives the field; null where the file leaves it at its default or binds it to
    // an object of the scene, which only instantiation knows.
    virtual const Value* Find(std::string_view field) const = 0;
    // Whether the file sets the field at all, to a value or to an object of the scene.
    virtual bool Has(std::string_view field) const = 0;
};

// What a scene load makes for a component before the scene is let in, on the load's own thread where
// there are threads, so the scene's first frame does not make it: a sprite drawn by code, say. The
// scene keeps what was made while it is loaded, so the component finds it when it first asks.
// A maker is registered beside its type's registration, as DataNames are:
//     static const bool made = MadeAhead::Register({&Type::StaticType(), &MakeFor});
// It must be safe off the main thread, and it returns null where there is nothing to make.
class MadeAhead {
public:
    using Made = std::shared_ptr<const void>;
    struct Maker {
        const TypeInfo* type = nullptr;
        Made (*make)(const AuthoredSettings& settings) = nullptr;
    };

    static bool Register(Maker maker);
    // What the makers of `type` (or of one of its bases) make for one component of it; null entries
    // are left out.
    static void Make(const TypeInfo& type, const AuthoredSettings& settings, std::vector<Made>& made);
    // Whether any maker is registered for `type` or one of its bases.
    static bool HasMaker(const TypeInfo& type);

private:
    static std::vector<Maker>& Makers();
};

} // namespace engine
