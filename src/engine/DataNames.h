#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace engine {

class TypeInfo;

// What the text of a string setting stands for beyond itself: a file of the data folder the engine
// reads, or a key of the string table. Checkers of scene data (quor-scene) and the scene schema read
// it; the game itself reads each setting where it uses it.
enum class DataName { Image, Sound, Font, Video, TextKey };

// One setting of a registered type (a string, or an array of strings) and what it names.
struct DataNameInfo {
    const TypeInfo* type = nullptr;
    std::string_view field;
    DataName names = DataName::Image;
};

// The settings that name data, registered by static initialisers beside the registration of the type
// that owns the setting: static const bool registered = DataNames::Register({...});
class DataNames {
public:
    static bool Register(DataNameInfo info);
    // What the setting `field` of `type`, or of one of its bases, names; null when it names nothing.
    static const DataName* Find(const TypeInfo& type, std::string_view field);
    static std::span<const DataNameInfo> All();
    // "image", "sound", "font", "video", "text key": how a finding speaks of it.
    static std::string_view Describe(DataName names);

private:
    static std::vector<DataNameInfo>& Entries();
};

} // namespace engine
