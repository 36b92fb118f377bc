/*
 * Picks the sound group that voices a line by trying candidate names in a fixed order and stopping
 * at the first one that `exists` accepts.
 */
#include "string_table/VoiceGroups.h"

namespace Quor::Framework {

std::string VoiceGroupName(std::string_view key, std::string_view language)
{
    return std::string(key) + "@" + std::string(language);
}

VoiceChoice ChooseVoiceGroup(std::string_view key, int language, const std::vector<std::string>& languages,
                             const std::function<bool(const std::string&)>& exists)
{
    const std::string plain(key);
    // An index outside the list gets the plain key without `exists` being asked, and this test
    // also keeps languages[0] below from reading an empty list.
    if (language < 0 || static_cast<std::size_t>(language) >= languages.size())
        return {plain, false};
    if (std::string own = VoiceGroupName(key, languages[language]); exists(own))
        return {std::move(own), false};
    if (language == 0)
        return {plain, false};
    if (std::string first = VoiceGroupName(key, languages[0]); exists(first))
        return {std::move(first), true};
    return {plain, exists(plain)};
}

} // namespace Quor::Framework
