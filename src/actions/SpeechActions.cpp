#include "actions/SpeechActions.h"

#include "actions/SkippedRequest.h"
#include "core/GameVocabulary.h"
#include "engine/DataNames.h"
#include "localization/LocalizationManager.h"
#include "localization/SpeechController.h"

namespace Quor::Framework {

QUOR_REGISTER(PlaySpeech)
{
    type.Field("speechName", &PlaySpeech::speechName).Field("waitForTheEnd", &PlaySpeech::waitForTheEnd);
}
[[maybe_unused]] static const bool playSpeechNamesTextKey =
    engine::DataNames::Register({&PlaySpeech::StaticType(), "speechName", engine::DataName::TextKey});

void PlaySpeech::OnEnter()
{
    const std::string name = speechName.Get();
    if (!LocalizationManager::Exists(name))
        Finish();
    const Speaker speaker = LocalizationManager::GetSpeaker(name);
    if (speaker == Speaker::None)
        Finish();
    if (static_cast<int>(speaker) > 9)
        return;

    SpeechController* speech = SpeechController::Instance();
    if (!speech) {
        WarnSkippedRequest(*this, "no SpeechController in the loaded scenes to say '" + name + "'");
        Finish();
        return;
    }
    if (!waitForTheEnd.Get()) {
        speech->PlaySpeech(name, nullptr);
        Finish();
        return;
    }
    speech->PlaySpeech(name, WhileEntered([this] { OnSpeechFinished(); }));
}

void PlaySpeech::OnSpeechFinished()
{
    if (waitForTheEnd.Get())
        Finish();
}

QUOR_REGISTER(StopNarratorSpeech) { type.Field("fadeOutDuration", &StopNarratorSpeech::fadeOutDuration); }

void StopNarratorSpeech::OnEnter()
{
    if (SpeechController* speech = SpeechController::Instance())
        speech->StopSpeech(fadeOutDuration.Get());
    else
        WarnSkippedRequest(*this, "no SpeechController in the loaded scenes");
    Finish();
}

} // namespace Quor::Framework
