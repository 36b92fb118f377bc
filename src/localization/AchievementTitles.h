#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Quor::Framework {

// The text an achievement is called by, in the string table; a scene file lists them in
// AchievementTitles.
class AchievementTitle final : public engine::Asset {
    QUOR_OBJECT(AchievementTitle, engine::Asset)

public:
    // The identifier the game services know the achievement by.
    std::string achievement;
    std::string textId;
};

// Words the notice of an unlocked achievement in the current language: its heading's text above the
// achievement's title. While it is enabled the game services use it; an achievement it has no title
// for is named by its identifier.
class AchievementTitles final : public engine::Component {
    QUOR_OBJECT(AchievementTitles, engine::Component)

public:
    std::string NoticeFor(const std::string& achievement) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The heading's text, "Achievement unlocked" in the demo.
    std::string _noticeTextId;
    // Entries that are none (a reference to nothing) are skipped.
    std::vector<engine::Handle<AchievementTitle>> _titles;

private:
    // The titles as Awake read them: the assets belong to the scene the component came with, and an
    // object kept across scene loads outlives them.
    std::vector<std::pair<std::string, std::string>> _textIdOf;
};

} // namespace Quor::Framework
