/*
 * Builds the notice for an unlocked achievement from localized texts. Awake copies the titles out
 * of their assets, OnEnable hands the game services a callback that leads to NoticeFor, and
 * OnDisable withdraws it under the same Id.
 */
#include "localization/AchievementTitles.h"

#include "engine/DataNames.h"
#include "engine/World.h"
#include "engine/services/GameServices.h"
#include "localization/LocalizationManager.h"

namespace Quor::Framework {

QUOR_REGISTER(AchievementTitle)
{
    type.Field("achievement", &AchievementTitle::achievement).Field("textId", &AchievementTitle::textId);
}

QUOR_REGISTER(AchievementTitles)
{
    type.Field("_noticeTextId", &AchievementTitles::_noticeTextId).Field("_titles", &AchievementTitles::_titles);
}
// The variable exists only so that its initializer runs the registration during static
// initialization; the value itself is not used.
[[maybe_unused]] static const bool titleNamesTextKey =
    engine::DataNames::Register({&AchievementTitle::StaticType(), "textId", engine::DataName::TextKey});
[[maybe_unused]] static const bool headingNamesTextKey =
    engine::DataNames::Register({&AchievementTitles::StaticType(), "_noticeTextId", engine::DataName::TextKey});

namespace {
// The key's text in the current language; the key itself when it has none.
std::string TextOf(const std::string& key)
{
    const auto found = LocalizationManager::FindLocalizedText(key, LocalizationManager::CurrentLanguageIndex());
    return found ? std::string(*found) : key;
}
} // namespace

// The first entry with a matching identifier wins over later duplicates. A heading "Achievement
// unlocked" and a title "First Steps" give two lines, in that order. Texts are looked up on each
// call, so a language change shows in the next notice.
std::string AchievementTitles::NoticeFor(const std::string& achievement) const
{
    std::string title = achievement;
    for (const auto& [known, textId] : _textIdOf)
        if (known == achievement) {
            title = TextOf(textId);
            break;
        }
    return TextOf(_noticeTextId) + "\n" + title;
}

void AchievementTitles::Awake()
{
    for (const engine::Handle<AchievementTitle>& entry : _titles)
        if (const AchievementTitle* title = entry.Get())
            _textIdOf.emplace_back(title->achievement, title->textId);
}

void AchievementTitles::OnEnable()
{
    // The handle, not `this`: the services outlive every object.
    const engine::Handle<AchievementTitles> self(this);
    engine::World::Current().GetSystem<engine::GameServices>().AddNoticeText(
        Id(), [self](const std::string& achievement) {
            // Once the component is destroyed, the callback falls back to the bare identifier,
            // without a heading.
            const AchievementTitles* alive = self.Get();
            return alive ? alive->NoticeFor(achievement) : achievement;
        });
}

void AchievementTitles::OnDisable()
{
    engine::World::Current().GetSystem<engine::GameServices>().RemoveNoticeText(Id());
}

} // namespace Quor::Framework
