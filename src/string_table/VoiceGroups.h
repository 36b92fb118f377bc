#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quor::Framework {

// Spoken lines are voiced by sound groups named after their key: "ws_intro@French" speaks the line
// ws_intro in the language the table's header calls French, and "ws_intro" alone (or
// "ws_intro@English") the first language.

// The group that voices `key` in `language`: key@language.
std::string VoiceGroupName(std::string_view key, std::string_view language);

struct VoiceChoice {
    std::string group;
    // The language has no voice of its own for the line, and the first language's plays instead.
    bool fallback = false;
};

// Which group voices `key` in the language of index `language` of `languages`, among the groups `exists`
// knows: that language's own; for the first language, else the group named after the key alone; for
// another, else the first language's voice, as a fallback. With no voice at all, the key alone (which
// `exists` does not know either).
VoiceChoice ChooseVoiceGroup(std::string_view key, int language, const std::vector<std::string>& languages,
                             const std::function<bool(const std::string&)>& exists);

} // namespace Quor::Framework
