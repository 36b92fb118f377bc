/*
 * Starts and stops speech lines through the SpeechController, and ties the end of a line to the
 * state entry that asked for it by a token the callback holds only weakly.
 */
#include "actions/SpeechActions.h"

#include "core/GameVocabulary.h"
#include "localization/LocalizationManager.h"
#include "localization/SpeechController.h"

namespace Quor::Framework {

QUOR_REGISTER(PlaySpeech)
{
    type.Field("speechName", &PlaySpeech::speechName).Field("waitForTheEnd", &PlaySpeech::waitForTheEnd);
}

void PlaySpeech::OnEnter()
{
    const std::string name = speechName.Get();
    if (!LocalizationManager::Exists(name))
        Finish();
    const Speaker speaker = LocalizationManager::GetSpeaker(name);
    if (speaker == Speaker::None)
        Finish();
    // The limit is inclusive: speaker 9 goes on to the request, 10 returns here.
    if (static_cast<int>(speaker) > 9)
        return;

    SpeechController* speech = SpeechController::Instance();
    if (!speech) {
        Finish();
        return;
    }
    if (!waitForTheEnd.Get()) {
        speech->PlaySpeech(name, nullptr);
        Finish();
        return;
    }
    // The new token replaces that of any earlier entry, whose callback then finds its weak pointer
    // expired.
    _entry = std::make_shared<int>(0);
    // The callback holds a bare this, so the token must be checked before any member is touched.
    speech->PlaySpeech(name, [this, entry = std::weak_ptr<int>(_entry)] {
        if (!entry.expired())
            OnSpeechFinished();
    });
}

void PlaySpeech::OnExit() { _entry.reset(); }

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
    Finish();
}

} // namespace Quor::Framework
