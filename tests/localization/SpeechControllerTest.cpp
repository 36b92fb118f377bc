/*
 * Checks how spoken lines run: their length, subtitle, colour, sound and callback. The main
 * fixture loads a table into LocalizationManager's static state and builds a scene from JSON with
 * a subtitle panel and a controller tied to it. Tests start a line with PlaySpeech, tick the world
 * until something changes, and compare the game time it took, with tolerances counted in frames. A
 * derived fixture keeps that scene but swaps in a table in two languages with a voice for some of
 * them, and one test without a fixture uses a controller that has no subtitle at all.
 */
#include <gtest/gtest.h>

#include "TestWav.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIText.h"
#include "localization/LocalizationManager.h"
#include "localization/SpeechColors.h"
#include "localization/SpeechController.h"

namespace localizationtest {
namespace {

namespace fs = std::filesystem;
using Quor::Framework::LocalizationManager;
using Quor::Framework::Speaker;
using Quor::Framework::SpeechColors;
using Quor::Framework::SpeechController;

// At 0.05 s per character this makes a length of 2.0 s, on which the timings of the first test and
// of the suspend test rest.
const std::string forty = "This line has exactly forty characters!!";

class Speech : public testing::Test {
protected:
    // The setup is done in the constructor, so the constructor of a derived fixture finds the
    // world and its scene ready and can replace the table.
    Speech()
    {
        engine::Log::SetConsoleEnabled(false);
        LocalizationManager::Unload();
        // Process id and test name together keep the folders of tests running in parallel apart.
        _folder = fs::temp_directory_path() / ("quor-speech-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        testsupport::WriteWav(_folder / "voices" / "voiced.wav", 1.0, 22050, 0.0);
        world.App().headless = true;
        world.App().dataPath = _folder.string();
        world.App().prefsPath = (_folder / "prefs").string();
        // The rows cover a pause of 0, a negative one, a positive one and an empty cell. Gardener
        // is not a Speaker, and "empty" has a key but no text.
        std::istringstream table("Key,Character,Delay,English\n"
                                 "forty,Narrator,0,\"" + forty + "\"\n"
                                 "voiced,Glitch,-2,Voiced line\n"
                                 "paused,Narrator,0.5,Short\n"
                                 "next,Narrator,,Next line\n"
                                 "guest,Gardener,,Who am I?\n"
                                 "empty,Narrator,,\n");
        LocalizationManager::LoadLocalizationFile(&table);
        // The group bears the key of the line, which is how the line finds its voice. The other
        // rows have no group and are timed by their text.
        world.GetSystem<engine::AudioManager>().AddSoundGroup({"voiced", {"voices/voiced.wav"}, 1.0f, {}});
        // Glitch has two colour entries, green before blue, so the order in `_colors` decides
        // which one its lines get.
        const std::string scene = R"({"assets": [
            {"id": "narrator", "type": "SpeechColorInfo", "settings": {"speaker": "Narrator", "color": [1, 0, 0, 1]}},
            {"id": "glitch", "type": "SpeechColorInfo", "settings": {"speaker": "Glitch", "color": [0, 1, 0, 1]}},
            {"id": "glitch2", "type": "SpeechColorInfo", "settings": {"speaker": "Glitch", "color": [0, 0, 1, 1]}},
            {"id": "colors", "type": "SpeechColors",
             "settings": {"_colors": [{"ref": "narrator"}, {"ref": "glitch"}, {"ref": "glitch2"}]}}],
          "objects": [
            {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
              {"name": "Panel", "components": [{"id": "group", "type": "UIGroup"}], "children": [
                {"name": "Subtitle", "components": [{"id": "text", "type": "UIText"}]}]}]},
            {"name": "Speech", "components": [{"type": "SpeechController", "settings": {
              "_speechGroup": {"ref": "group"}, "_textUI": {"ref": "text"}, "_colorProfils": {"ref": "colors"}}}]}]})";
        EXPECT_NE(world.Scenes().LoadSceneFromText(scene, "Hall", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }
    ~Speech() override
    {
        LocalizationManager::Unload();
        fs::remove_all(_folder);
    }

    SpeechController& Controller() { return *SpeechController::Instance(); }
    // This and the next lookup ask for inactive objects too, since tests read the alpha after the
    // panel has been switched off.
    engine::UIGroup& Group() { return *world.FindComponent<engine::UIGroup>(engine::SearchScope::LoadedScenes, true); }
    engine::UIText& Subtitle() { return *world.FindComponent<engine::UIText>(engine::SearchScope::LoadedScenes, true); }
    // FindObject passes over inactive objects, so null here means that the panel is switched off,
    // not that it is gone.
    bool PanelActive() { return world.FindObject("Panel") != nullptr; }
    float Now() const { return world.GetTime().time; }
    // Ticks until `done` holds (at most `seconds`); the game time it took from `start`.
    template <class Done>
    float TickUntil(Done done, float start, float seconds = 10.0f)
    {
        // A condition that never holds ends the loop at the limit, so the test fails in its checks
        // instead of hanging. The limit counts from `start`, not from the call. With a `done` that
        // returns false, the function simply lets time pass.
        while (!done() && Now() - start < seconds)
            world.Tick();
        return Now() - start;
    }

    fs::path _folder;
    engine::World world;
};

// The game time of one tick. A change can only be seen after a whole tick, so tolerances are
// multiples of this.
constexpr float frame = 1.0f / 60.0f;

TEST_F(Speech, ALineWithoutASoundStaysUpFiveHundredthsOfASecondPerCharacterThenFadesThenPauses)
{
    ASSERT_EQ(forty.size(), 40u);
    EXPECT_EQ(world.FindObject("SpeechController"), &Controller().GetSceneObject()) << "renamed by its first read";
    EXPECT_EQ(Group().Alpha(), 0.0f) << "hidden before the first line";
    bool finished = false;
    const float start = Now();
    Controller().PlaySpeech("forty", [&] { finished = true; });
    EXPECT_TRUE(Controller().SpeechInProgress());
    EXPECT_EQ(Subtitle().Text(), forty);
    EXPECT_EQ(Subtitle().GetColor(), (engine::Color{1, 0, 0, 1})) << "the speaker's colour";
    EXPECT_FLOAT_EQ(Controller().CurrentSpeechLength(), 2.0f);
    EXPECT_FLOAT_EQ(Controller().DelayAfterSound(), 0.1f) << "a pause of 0 is the least pause";

    // Waits past the fade-in, during which the alpha is below 1 as well. From here on a value
    // below 1 means the fade-out.
    TickUntil([&] { return Now() - start >= 1.9f; }, start);
    EXPECT_EQ(Group().Alpha(), 1.0f) << "fully shown";
    // The fade begins when the 2.0 s are over, and the first lower alpha shows one tick later.
    const float fadeStart = TickUntil([&] { return Group().Alpha() < 1.0f; }, start);
    EXPECT_NEAR(fadeStart, 2.0f + frame, 1.5f * frame);
    // The callback comes after the length and the least pause: 2.0 + 0.1 = 2.1 s.
    const float end = TickUntil([&] { return finished; }, start);
    EXPECT_NEAR(end, 2.1f, 1.5f * frame);
    EXPECT_EQ(Group().Alpha(), 0.0f);
    EXPECT_FALSE(Controller().SpeechInProgress());
    EXPECT_FALSE(PanelActive()) << "switched off after the callback";
}

TEST_F(Speech, ANegativePauseKeepsTheSubtitleUpLongerThanTheSound)
{
    bool finished = false;
    const float start = Now();
    Controller().PlaySpeech("voiced", [&] { finished = true; });
    EXPECT_NEAR(Controller().CurrentSpeechLength(), 1.0f + 0.1f + 2.0f, 1e-4f) << "the clip, 0.1 s, and |pause|";
    EXPECT_EQ(Subtitle().GetColor(), (engine::Color{0, 1, 0, 1})) << "the first entry of the speaker wins";
    // The condition on the time skips the fade-in, where the alpha is below 1 too.
    const float fadeStart = TickUntil([&] { return Group().Alpha() < 1.0f && Now() - start > 1.0f; }, start);
    // The 2 s of the negative pause are already part of the length, so only the least pause of 0.1
    // s lies between the fade and the callback.
    const float end = TickUntil([&] { return finished; }, start);
    EXPECT_NEAR(fadeStart, 3.1f, 2.0f * frame);
    EXPECT_NEAR(end - fadeStart, 0.1f, 2.0f * frame);
}

TEST_F(Speech, TheCallersPauseReplacesTheTablesAndKeepsTheColour)
{
    // A grey that no entry has: if this overload looked up the speaker, the text would turn to the
    // red of Narrator.
    Subtitle().SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    bool finished = false;
    const float start = Now();
    Controller().PlaySpeech("paused", 1.0f, [&] { finished = true; });
    EXPECT_EQ(Subtitle().GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(Controller().DelayAfterSound(), 1.0f);
    // "Short" takes 5 × 0.05 = 0.25 s, and the pause of 1 s follows, 1.25 s in all. With the
    // table's pause of 0.5 it would be 0.75 s.
    EXPECT_NEAR(TickUntil([&] { return finished; }, start), 0.25f + 1.0f, 1.5f * frame) << "5 characters, then 1 s";
}

TEST_F(Speech, ALineWithoutTextCallsItsCallbackAtOnceAndEndsTheSpeechBeforeIt)
{
    bool earlierFinished = false;
    Controller().PlaySpeech("voiced", [&] { earlierFinished = true; });
    world.Tick();
    engine::AudioManager& audio = world.GetSystem<engine::AudioManager>();
    // Without a clip in the group, the checks on the earlier sound would say nothing.
    ASSERT_EQ(audio.VariationNames("voiced").size(), 1u);
    // A key without a row and a row without a text must behave alike.
    for (const char* missing : {"absent", "empty"}) {
        Controller().PlaySpeech("voiced", [&] { earlierFinished = true; });
        world.Tick();
        // Copied before the next PlaySpeech, which may replace the controller's result; the
        // callback and the checks after it need the earlier sound.
        const engine::SoundHandle earlierSound = Controller().SoundResult()->sound;
        bool called = false;
        bool panelWhenCalled = false;
        bool soundWhenCalled = false;
        Controller().PlaySpeech(missing, [&] {
            called = true;
            panelWhenCalled = PanelActive();
            soundWhenCalled = audio.IsPlaying(earlierSound);
        });
        EXPECT_TRUE(called) << missing;
        EXPECT_TRUE(panelWhenCalled) << "the callback runs before the panel is switched off";
        EXPECT_TRUE(soundWhenCalled) << "and before the earlier sound is stopped";
        EXPECT_FALSE(PanelActive());
        EXPECT_FALSE(audio.IsPlaying(earlierSound));
        EXPECT_FALSE(Controller().SpeechInProgress());
        world.Tick();
    }
    // The 5 s exceed the 3.1 s that "voiced" lasts, so a wait that had survived would have called
    // back by now.
    TickUntil([] { return false; }, Now(), 5.0f);
    EXPECT_FALSE(earlierFinished) << "an earlier speech still waiting ends without its own callback";
}

TEST_F(Speech, StopSpeechFadesTheSoundAndTheSubtitleAndNeverCallsBack)
{
    bool finished = false;
    Controller().PlaySpeech("voiced", [&] { finished = true; });
    world.Tick();
    engine::AudioManager& audio = world.GetSystem<engine::AudioManager>();
    // The argument sets the fade of the sound only: the subtitle is gone after 0.1 s, while the
    // sound takes the full 0.5 s. Both are measured from the same start.
    Controller().StopSpeech(0.5f);
    EXPECT_FALSE(Controller().SpeechInProgress());
    const float start = Now();
    const float hidden = TickUntil([&] { return Group().Alpha() == 0.0f; }, start);
    EXPECT_NEAR(hidden, 0.1f, 1.5f * frame);
    EXPECT_TRUE(PanelActive()) << "the panel stays switched on";
    ASSERT_TRUE(Controller().SoundResult());
    const engine::SoundHandle sound = Controller().SoundResult()->sound;
    const float faded = TickUntil([&] { return !audio.IsPlaying(sound); }, start);
    EXPECT_NEAR(faded, 0.5f, 2.0f * frame) << "the sound fades out over 0.5 s";
    // Runs well past the 3.1 s at which the line would have ended by itself.
    TickUntil([] { return false; }, Now(), 5.0f);
    EXPECT_FALSE(finished);
}

TEST_F(Speech, ACallbackThatStartsTheNextLineKeepsThePanelForIt)
{
    bool secondFinished = false;
    // PlaySpeech is called from within the callback of the line that is ending. The panel is
    // normally switched off right after that callback, which must not happen when a new line has
    // started meanwhile.
    Controller().PlaySpeech("paused", [&] { Controller().PlaySpeech("next", [&] { secondFinished = true; }); });
    const float start = Now();
    TickUntil([&] { return Subtitle().Text() == "Next line"; }, start);
    ASSERT_EQ(Subtitle().Text(), "Next line");
    EXPECT_TRUE(PanelActive()) << "the next line is shown";
    EXPECT_TRUE(Controller().SpeechInProgress());
    TickUntil([&] { return secondFinished; }, Now());
    EXPECT_TRUE(secondFinished);

    bool chainedFromMissing = false;
    // A missing line calls back inside PlaySpeech, so here one call runs within the other. The
    // outer one must not end the line that the inner one began, which is why the checks follow
    // without a tick.
    Controller().PlaySpeech("absent", [&] { Controller().PlaySpeech("next", [&] { chainedFromMissing = true; }); });
    EXPECT_TRUE(PanelActive());
    EXPECT_TRUE(Controller().SpeechInProgress()) << "a line started by the callback of a missing one plays";
    TickUntil([&] { return chainedFromMissing; }, Now());
    EXPECT_TRUE(chainedFromMissing);
}

TEST_F(Speech, SuspendHidesTheSubtitleWhileTheWaitStopsWithTheTimeScale)
{
    bool finished = false;
    Controller().PlaySpeech("forty", [&] { finished = true; });
    // 30 ticks are 0.5 s, so the line is shown and still has 1.6 s of its 2.1 s to go.
    for (int i = 0; i < 30; ++i)
        world.Tick();
    // Suspend sees to the subtitle and its blocking of the pointer, the time scale to the wait, so
    // a pause of the game takes both calls.
    world.SetTimeScale(0.0f);
    Controller().Suspend(true);
    EXPECT_EQ(Group().Alpha(), 0.0f);
    EXPECT_FALSE(Group().BlocksPointer());
    // At normal scale 300 ticks would be 5 s, far beyond the end of the line.
    for (int i = 0; i < 300; ++i)
        world.Tick();
    EXPECT_FALSE(finished);
    Controller().Suspend(false);
    world.SetTimeScale(1.0f);
    EXPECT_EQ(Group().Alpha(), 1.0f);
    EXPECT_TRUE(Group().BlocksPointer());
    // The ticks at scale 0 added nothing to the game time, so the wait goes on where it stopped,
    // with 2.1 - 0.5 = 1.6 s left.
    const float resumed = Now();
    EXPECT_NEAR(TickUntil([&] { return finished; }, resumed), 2.1f - 0.5f, 2.0f * frame);
}

TEST_F(Speech, ColoursComeFromTheEntriesOrWhite)
{
    SpeechColors* colors = nullptr;
    // The scene's assets also include the single colour entries; the cast gives null for those and
    // leaves only the SpeechColors asset.
    for (const auto& asset : world.ActiveScene()->Assets())
        if (auto* found = dynamic_cast<SpeechColors*>(asset.Get()))
            colors = found;
    ASSERT_NE(colors, nullptr);
    const engine::Color white{1, 1, 1, 1};
    EXPECT_EQ(colors->GetColorFromSpeaker(Speaker::None), white);
    EXPECT_EQ(colors->GetColorFromSpeaker(Speaker::Glitch), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(colors->GetColorFromSpeaker(Speaker::Japan), white) << "a speaker without an entry stays readable";
    struct Case {
        int profil;
        engine::Color color;
    };
    // `profil` is an index into `_colors`. Index 2 is the second Glitch entry, blue; 5 and -1 lie
    // outside the three entries and give the first one, red.
    for (const Case& c : {Case{2, {0, 0, 1, 1}}, Case{5, {1, 0, 0, 1}}, Case{-1, {1, 0, 0, 1}}}) {
        Controller().SetProfil(c.profil);
        EXPECT_EQ(Subtitle().GetColor(), c.color) << c.profil;
    }
    // The loop left the text red, so the white must have been set by this line. A null callback is
    // accepted.
    Controller().PlaySpeech("guest", nullptr);
    EXPECT_EQ(Subtitle().GetColor(), white) << "a name that is no Speaker speaks as None";
}

TEST(SpeechWithoutSubtitle, AControllerWithoutItsPanelSaysSoAndStillTimesAndCallsBack)
{
    engine::Log::SetConsoleEnabled(false);
    // No fixture does it here, so the test itself clears the static table at its start and end.
    LocalizationManager::Unload();
    engine::World world;
    world.App().headless = true;
    std::istringstream table("Key,Character,Delay,English\nline,,,Hello\n");
    LocalizationManager::LoadLocalizationFile(&table);
    engine::LogCapture log;
    // Added in code and not from JSON, so nothing sets the references to the subtitle's group and
    // text.
    SpeechController& controller = world.CreateObject("Speech").AddComponent<SpeechController>();
    world.Tick();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "SpeechController on 'Speech': _speechGroup and _textUI must name the subtitle's UIGroup "
                             "and UIText; lines play without a subtitle"));
    bool finished = false;
    controller.PlaySpeech("line", 0.0f, [&] { finished = true; });
    // "Hello" lasts 5 × 0.05 = 0.25 s, so 60 ticks, one second, are ample. The limit keeps a
    // callback that never comes from looping forever.
    for (int i = 0; i < 60 && !finished; ++i)
        world.Tick();
    EXPECT_TRUE(finished);
    // Nothing is compared after these calls; the point is that they return although there is no
    // group or text to act on.
    controller.StopSpeech(0.0f);
    controller.Suspend(true);
    controller.SetProfil(1);
    LocalizationManager::Unload();
}

// A table in two languages whose lines have voices of their own in some languages only.
class SpeechInTwoLanguages : public Speech {
protected:
    SpeechInTwoLanguages()
    {
        LocalizationManager::Unload();
        // In the row "named", French is the speaker in the Character column, not the language.
        std::istringstream table("Key,Character,Delay,English,French\n"
                                 "hello,Narrator,0,Hello,Bonjour\n"
                                 "named,French,0,Good day,Bonne journée\n"
                                 "english,Narrator,0,Only in English,Seulement en anglais\n"
                                 "silent,Narrator,0,Nobody says this,Personne ne le dit\n");
        LocalizationManager::LoadLocalizationFile(&table);
        engine::AudioManager& audio = world.GetSystem<engine::AudioManager>();
        // The lengths all differ, so the length of a speech also tells which voice was chosen.
        // "hello" uses the plain name for the first language and "named" uses @English; "english"
        // has no French voice, and "silent" has none at all.
        const std::pair<const char*, double> voices[] = {{"hello", 1.0}, {"hello@French", 1.5}, {"named@English", 0.5},
                                                         {"named@French", 2.0}, {"english", 2.5}};
        for (const auto& [group, seconds] : voices) {
            const std::string file = "voices/" + std::string(group) + ".wav";
            testsupport::WriteWav(_folder / file, seconds, 22050, 0.0);
            audio.AddSoundGroup({group, {file}, 1.0f, {}});
        }
    }
    // Starts the line without a callback and names the sound group that plays for it, or "nothing"
    // when the controller holds no sound result.
    std::string Voice(const char* line)
    {
        Controller().PlaySpeech(line, {});
        const auto& result = Controller().SoundResult();
        return result ? result->group : "nothing";
    }
    // Built after the base class but before this constructor's body, so it holds messages from the
    // change of table on, but not those of the setup in Speech.
    engine::LogCapture log;
};

TEST_F(SpeechInTwoLanguages, EachLineIsVoicedInTheCurrentLanguageAndTheSubtitleAgrees)
{
    struct Case {
        int language;
        const char* line;
        const char* subtitle;
        const char* voice;
        float seconds;
    };
    const Case cases[] = {
        {0, "hello", "Hello", "hello", 1.0f},
        {1, "hello", "Bonjour", "hello@French", 1.5f},
        {0, "named", "Good day", "named@English", 0.5f},
        {1, "named", "Bonne journée", "named@French", 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + std::string(" in language ") + std::to_string(c.language));
        // Set before the line starts, as text and voice must both match the language in force at
        // that moment.
        ASSERT_TRUE(LocalizationManager::SetLanguage(c.language));
        EXPECT_EQ(Voice(c.line), c.voice);
        EXPECT_EQ(Subtitle().Text(), c.subtitle);
        EXPECT_FLOAT_EQ(Controller().CurrentSpeechLength(), c.seconds + 0.1f) << "the subtitle lasts as its voice";
    }
    // Each case has a voice in its own language, so there is no reason for a warning about a
    // replacement.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(SpeechInTwoLanguages, ALineWithoutAVoiceInTheLanguageSpeaksInTheFirstOneWithOneWarning)
{
    ASSERT_TRUE(LocalizationManager::SetLanguage(1));
    EXPECT_EQ(Voice("english"), "english");
    EXPECT_EQ(Subtitle().Text(), "Seulement en anglais");
    // The length follows the voice that really plays: 2.5 s of English plus 0.1 s, while the
    // subtitle stays French.
    EXPECT_FLOAT_EQ(Controller().CurrentSpeechLength(), 2.6f);
    // Played a second time to show that the warning is not repeated.
    EXPECT_EQ(Voice("english"), "english");
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"SpeechController: english has no French voice (a sound group named "
                                       "english@French); its English voice plays"})
        << "once per line and language";

    // Drops the warning checked above, as the loop at the end must find none from the controller.
    log.Clear();
    EXPECT_EQ(Voice("silent"), "nothing");
    // "Personne ne le dit" has 18 characters, which gives 0.9 s.
    EXPECT_FLOAT_EQ(Controller().CurrentSpeechLength(), 0.05f * 18) << "no voice at all: the length of the text";
    for (const std::string& warning : log.Texts(engine::LogLevel::Warning))
        EXPECT_EQ(warning.find("SpeechController"), std::string::npos) << "the missing group is the audio's to report";
}

} // namespace
} // namespace localizationtest
