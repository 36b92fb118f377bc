#include "localization/SpeechController.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIText.h"
#include "localization/LocalizationManager.h"
#include "localization/SpeechColors.h"
#include "string_table/UnicodeText.h"
#include "string_table/VoiceGroups.h"

namespace Quor::Framework {

namespace {
// Seconds of every subtitle fade, and the least pause after a line.
constexpr float FadeSeconds = 0.1f;
} // namespace

QUOR_REGISTER(SpeechController)
{
    type.Field("_speechGroup", &SpeechController::_speechGroup)
        .Field("_textUI", &SpeechController::_textUI)
        .Field("_defaultSpeechLengthCoeff", &SpeechController::_defaultSpeechLengthCoeff)
        .Field("_colorProfils", &SpeechController::_colorProfils)
        .Field("_skipOnTap", &SpeechController::_skipOnTap);
    type.Method("StopSpeech", &SpeechController::StopSpeech)
        .Method("SkipSpeech", &SpeechController::SkipSpeech)
        .Method("SkipOnTap", &SpeechController::SkipOnTap)
        .Method("SetSkipOnTap", &SpeechController::SetSkipOnTap)
        .Method("SetProfil", &SpeechController::SetProfil)
        .Method("Suspend", &SpeechController::Suspend)
        .Method("SpeechInProgress", &SpeechController::SpeechInProgress)
        // Scene data cannot hand over a callback; a machine waits for the end with PlaySpeech's action.
        .Method("PlaySpeech", [](SpeechController& speech, std::string speechName) { speech.PlaySpeech(std::move(speechName), {}); })
        .Method("PlaySpeech", [](SpeechController& speech, std::string speechName, float delay) {
            speech.PlaySpeech(std::move(speechName), delay, {});
        });
}

engine::UIGroup* SpeechController::Group() const { return _speechGroup.Get(); }

void SpeechController::SetPanelActive(bool active)
{
    if (engine::SceneObject* panel = _speechPanel.Get())
        panel->SetActive(active);
}

void SpeechController::Start()
{
    if (!_speechGroup || !_textUI)
        engine::Log::Error("SpeechController on '" + Name() +
                           "': _speechGroup and _textUI must name the subtitle's UIGroup and UIText; lines play "
                           "without a subtitle");
    if (engine::UIGroup* group = Group()) {
        group->SetAlpha(0.0f);
        _speechPanel = group->Owner();
    }
}

void SpeechController::FadeGroup(float to)
{
    engine::UIGroup* group = Group();
    if (!group)
        return;
    // A new fade takes over from the one running, so two never pull the alpha both ways.
    engine::Tweens& tweens = engine::World::Current().GetSystem<engine::Tweens>();
    tweens.Stop(_fade);
    _fade = tweens.Fade(*group, to, FadeSeconds);
}

void SpeechController::StopLastSound(float fadeDuration)
{
    if (!_soundResult)
        return;
    engine::AudioManager& audio = engine::World::Current().GetSystem<engine::AudioManager>();
    if (fadeDuration > 0.0f)
        audio.FadeOutSound(_soundResult->sound, fadeDuration);
    else
        audio.StopSound(_soundResult->sound);
}

void SpeechController::PlaySpeech(std::string speechName, float delay, FinishedAction finishedAction)
{
    Play(std::move(speechName), delay, std::move(finishedAction));
}

void SpeechController::PlaySpeech(std::string speechName, FinishedAction finishedAction)
{
    Play(std::move(speechName), std::nullopt, std::move(finishedAction));
}

void SpeechController::Play(std::string speechName, std::optional<float> delay, FinishedAction finishedAction)
{
    const unsigned number = ++_speechNumber;
    const std::optional<std::string_view> text =
        LocalizationManager::FindLocalizedText(speechName, LocalizationManager::CurrentLanguageIndex());
    if (!text || text->empty()) {
        // The callback of this call runs at once and is not kept.
        if (finishedAction)
            finishedAction();
        if (_speechNumber != number)
            return; // the callback started the next line
        _speechInProgress = false;
        SetPanelActive(false);
        StopAllRoutines();
        StopLastSound(0.0f);
        return;
    }
    const std::string subtitle(*text);

    _speechStartFrame = engine::World::Current().GetTime().frameCount;
    SetPanelActive(true);
    // An earlier speech still waiting ends here, without its callback.
    StopAllRoutines();
    StopLastSound(0.0f);
    _speechInProgress = true;
    FadeGroup(1.0f);
    engine::UIText* label = _textUI.Get();
    if (label)
        label->SetText(subtitle);
    if (!delay && label)
        if (const SpeechColors* colors = _colorProfils.Get())
            label->SetColor(colors->GetColorFromSpeaker(LocalizationManager::GetSpeaker(speechName)));

    _soundResult = engine::World::Current().GetSystem<engine::AudioManager>().PlaySound(VoiceOf(speechName), 1.0f);
    _currentSpeechLength = _soundResult ? _soundResult->clipLength + FadeSeconds
                                        : _defaultSpeechLengthCoeff * static_cast<float>(Utf16Length(subtitle));
    _finishedAction = std::move(finishedAction);
    const float pause = delay ? *delay : LocalizationManager::GetSpeechDelay(speechName);
    _delayAfterSound = std::max(FadeSeconds, pause);
    FadeGroup(1.0f);
    // A negative pause keeps the subtitle up longer and leaves only the least pause after it.
    if (pause < 0.0f)
        _currentSpeechLength += std::fabs(pause);
    StartRoutine(WaitForTheEndOfDelay());
}

std::string SpeechController::VoiceOf(const std::string& speechName)
{
    const engine::AudioManager& audio = engine::World::Current().GetSystem<engine::AudioManager>();
    const std::vector<std::string>& languages = LocalizationManager::LanguageNames();
    const int language = LocalizationManager::CurrentLanguageIndex();
    VoiceChoice choice = ChooseVoiceGroup(speechName, language, languages,
                                          [&](const std::string& group) { return audio.HasSoundGroup(group); });
    if (choice.fallback && _reportedFallbacks.insert(VoiceGroupName(speechName, languages[language])).second)
        engine::Log::Warning("SpeechController: " + speechName + " has no " + languages[language] +
                             " voice (a sound group named " + VoiceGroupName(speechName, languages[language]) +
                             "); its " + languages[0] + " voice plays");
    return std::move(choice.group);
}

engine::Routine SpeechController::WaitForTheEndOfDelay()
{
    co_await engine::WaitForSeconds(_currentSpeechLength);
    FadeGroup(0.0f);
    co_await engine::WaitForSeconds(_delayAfterSound);
    EndSpeech();
}

engine::Routine SpeechController::WaitForTheEndOfSkip()
{
    co_await engine::WaitForSeconds(FadeSeconds);
    EndSpeech();
}

void SpeechController::EndSpeech()
{
    const unsigned number = _speechNumber;
    _speechInProgress = false;
    if (_finishedAction)
        _finishedAction();
    if (_speechNumber == number)
        SetPanelActive(false);
}

void SpeechController::Update()
{
    if (!_skipOnTap || !_speechInProgress || _suspended)
        return;
    engine::World& world = engine::World::Current();
    if (world.GetTime().frameCount == _speechStartFrame || !world.GetInput().PointerPressed() || !PressSkipsLine())
        return;
    world.GetInput().TakePointerPress();
    SkipSpeech();
}

bool SpeechController::PressSkipsLine() const
{
    const engine::UIEventSystem* events = engine::World::Current().FindSystem<engine::UIEventSystem>();
    const engine::SceneObject* over = events ? events->PointerOverObject() : nullptr;
    const engine::SceneObject* panel = _speechPanel.Get();
    // The subtitle itself may catch the pointer; a tap on it skips like a tap anywhere.
    for (const engine::SceneObject* at = over; at; at = at->Parent().Get())
        if (at == panel)
            return true;
    return over == nullptr;
}

void SpeechController::SkipSpeech()
{
    if (!_speechInProgress)
        return;
    StopAllRoutines();
    FadeGroup(0.0f);
    StopLastSound(FadeSeconds);
    StartRoutine(WaitForTheEndOfSkip());
}

void SpeechController::StopSpeech(float fadeDuration)
{
    StopAllRoutines();
    FadeGroup(0.0f);
    _speechInProgress = false;
    StopLastSound(fadeDuration);
}

void SpeechController::SetProfil(int profilId)
{
    const SpeechColors* colors = _colorProfils.Get();
    engine::UIText* label = _textUI.Get();
    if (!colors || !label || colors->_colors.empty())
        return;
    const bool valid = profilId >= 0 && profilId < static_cast<int>(colors->_colors.size());
    if (const SpeechColors::ColorInfo* entry = colors->_colors[valid ? static_cast<std::size_t>(profilId) : 0].Get())
        label->SetColor(entry->color);
}

void SpeechController::Suspend(bool state)
{
    engine::UIGroup* group = Group();
    if (!group)
        return;
    group->SetBlocksPointer(!state);
    _suspended = state;
    if (state) {
        _savedAlpha = group->Alpha();
        group->SetAlpha(0.0f);
    } else {
        group->SetAlpha(_savedAlpha);
    }
}

} // namespace Quor::Framework
