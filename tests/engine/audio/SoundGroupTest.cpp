/*
 * Plays sound groups through the audio manager and checks which variation sounds, how long it
 * lasts, how loud it is and what is logged when something cannot play. Groups are registered from
 * code or by components of a loaded scene; a successful play returns a record whose handle then
 * answers questions about state, volume and time left. Time advances by ticks, and many checks
 * look at the last frame before a change and at the frame of the change itself. The sound files
 * and their lengths come from the fixture, so the expected numbers depend on them.
 */
#include <algorithm>

#include "AudioFixture.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/PlaylistPlayer.h"

namespace audiotest {
namespace {

using engine::SoundState;

TEST_F(AudioTest, APlayedGroupNamesItsVariationAndTheDecodedLengthOfItsClip)
{
    struct Case {
        const char* file;
        const char* variation;
        float seconds;
    };
    for (const Case& c : {Case{"sfx/knock_a.wav", "knock_a", 0.5f}, Case{"sfx/knock_b.wav", "knock_b", 0.2f},
                          Case{"sfx/knock_c.wav", "knock_c", 0.8f},
                          Case{"sfx/tone_half_second.ogg", "tone_half_second", 0.5f}}) {
        SCOPED_TRACE(c.file);
        // Each round registers "Knock" again with another file, and the play below must use the
        // newest registration.
        Audio().AddSoundGroup(Group("Knock", {c.file}));
        const auto played = Audio().PlaySound("Knock");
        ASSERT_TRUE(played);
        EXPECT_EQ(played->group, "Knock");
        EXPECT_EQ(played->variation, c.variation);
        EXPECT_NEAR(played->clipLength, c.seconds, 1e-3);
        EXPECT_NEAR(played->duration, c.seconds, 1e-3);
        // One frame before the clip's end the sound still plays, and the next tick ends it. For
        // 0.5 s that means playing after Frames(0.5) - 1 ticks and ended after Frames(0.5).
        Tick(Frames(c.seconds) - 1);
        EXPECT_TRUE(Audio().IsPlaying(played->sound));
        Tick();
        EXPECT_FALSE(Audio().IsPlaying(played->sound));
    }
    EXPECT_EQ(Warnings() + Errors(), "");
}

TEST_F(AudioTest, ANamedVariationPlaysAsAskedAndOtherwiseTheSeededRandomPicksOne)
{
    Audio().AddSoundGroup(Group("Knock", {"sfx/knock_a.wav", "sfx/knock_b.wav", "sfx/knock_c.wav"}));
    EXPECT_EQ(Audio().VariationNames("Knock"), (std::vector<std::string>{"knock_a", "knock_b", "knock_c"}));

    const auto chosen = Audio().PlaySound("Knock", 1.0f, std::nullopt, 0.0f, "knock_c");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->variation, "knock_c");
    EXPECT_NEAR(chosen->clipLength, 0.8f, 1e-3);

    const std::vector<std::string> names = Audio().VariationNames("Knock");
    // The expected picks are drawn straight from the generator, then the same seed is set again
    // for the real plays. The lists match only if a play without a named variation draws one index
    // from Range(0, 3), whose upper bound is exclusive, and takes nothing else from the generator.
    // An extra draw inside PlaySound would shift the later picks and fail here.
    engine::Random::Seed(1234);
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i)
        expected.push_back(names[static_cast<std::size_t>(engine::Random::Range(0, 3))]);
    engine::Random::Seed(1234);
    std::vector<std::string> picked;
    for (int i = 0; i < 12; ++i) {
        const auto played = Audio().PlaySound("Knock");
        ASSERT_TRUE(played);
        picked.push_back(played->variation);
        Audio().StopSound(played->sound);
    }
    EXPECT_EQ(picked, expected);
    // The product is above zero only when both names were picked, so a generator stuck on one
    // value cannot pass.
    EXPECT_GT(std::ranges::count(picked, "knock_a") * std::ranges::count(picked, "knock_b"), 0);
}

TEST_F(AudioTest, AnUnknownGroupOrVariationIsReportedOnceAndPlaysNothing)
{
    Audio().AddSoundGroup(Group("Knock", {"sfx/knock_a.wav"}));
    // Three rounds ask for the same two wrong names, yet the log below holds one message for each.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Audio().PlaySound("Knok"));
        EXPECT_FALSE(Audio().PlaySound("Knock", 1.0f, std::nullopt, 0.0f, "knock_z"));
        Tick();
    }
    EXPECT_EQ(Warnings(), "AudioManager: no sound group is called \"Knok\"; nothing plays, and later plays of it are "
                          "not reported\n"
                          "AudioManager: sound group \"Knock\" has no variation called \"knock_z\"; nothing plays\n");
}

TEST_F(AudioTest, AMissingBrokenOrOutsideFileIsNamedWithItsGroupAndTheGroupPlaysTheRest)
{
    const std::string data = world->App().dataPath;
    // The message is matched by its start and end, because the broken file's error has the
    // decoder's own words in between.
    struct Case {
        std::vector<std::string> files;
        std::string errorStart;
        std::string errorEnd;
        std::vector<std::string> playable;
    };
    // A group keeps its good files when one fails: the first and third cases still play "knock_a",
    // while the second is left with nothing. The third file list names the same sound outside and
    // inside the data folder, and just the inside one is taken.
    const Case cases[] = {
        {{"sfx/missing.wav", "sfx/knock_a.wav"},
         "sfx/missing.wav: cannot be read (is it in the data folder " + data + "?)",
         "; sound group \"Door\" plays its other variations",
         {"knock_a"}},
        {{"broken.wav"}, "broken.wav: not a sound that can be decoded (", "; sound group \"Door\" has no variation "
                                                                           "left and plays nothing", {}},
        {{"../sfx/knock_a.wav", "sfx/knock_a.wav"},
         "../sfx/knock_a.wav: sounds are read from inside the data folder only",
         "; sound group \"Door\" plays its other variations",
         {"knock_a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.front());
        // Clearing the log here lets the size check below count this case's errors alone. They
        // must already be there when AddSoundGroup returns, before anything is played.
        log.Clear();
        const engine::SoundGroupId id = Audio().AddSoundGroup(Group("Door", c.files));
        const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].starts_with(c.errorStart)) << errors[0];
        EXPECT_TRUE(errors[0].ends_with(c.errorEnd)) << errors[0];
        EXPECT_EQ(Audio().VariationNames("Door"), c.playable);
        EXPECT_EQ(Audio().PlaySound("Door").has_value(), !c.playable.empty());
        Tick();
        // Removed by its id so that the next case's "Door" does not meet this one.
        Audio().RemoveSoundGroup(id);
    }
}

TEST_F(AudioTest, APitchResamplesTheClipSoItLastsItsLengthOverThePitch)
{
    Audio().AddSoundGroup(Group("Knock", {"sfx/knock_a.wav"}));
    for (const float pitch : {2.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(pitch);
        const auto played = Audio().PlaySound("Knock", 1.0f, pitch);
        ASSERT_TRUE(played);
        // The clip's own length ignores the pitch; the duration divides by it. Pitch 2 gives 0.25
        // s, pitch 0.5 gives 1 s and pitch 1 leaves 0.5 s.
        EXPECT_NEAR(played->clipLength, 0.5f, 1e-3);
        EXPECT_NEAR(played->duration, 0.5f / pitch, 1e-3);
        Tick(Frames(0.5 / pitch) - 1);
        EXPECT_TRUE(Audio().IsPlaying(played->sound));
        Tick();
        EXPECT_FALSE(Audio().IsPlaying(played->sound));
    }
    // A ramp read at twice the rate keeps every other frame; at half the rate it gains the midpoints.
    const float ramp[] = {0, 100, 200, 300, 400};
    // Reading positions 0, 2 and 4 gives 0, 200 and 400.
    EXPECT_EQ(engine::ResampleFrames(ramp, 5, 1, 2.0f), (std::vector<float>{0, 200, 400}));
    // Three frames read at positions 0, 0.5, 1, 1.5 and 2 give five values, not six, since nothing
    // follows the last frame to blend with.
    EXPECT_EQ(engine::ResampleFrames(ramp, 3, 1, 0.5f), (std::vector<float>{0, 50, 100, 150, 200}));
}

TEST_F(AudioTest, ASoundIsStoppedOrFadedOutByItsHandleAndWaitsOutItsDelay)
{
    Audio().AddSoundGroup(Group("Knock", {"sfx/knock_c.wav"}));
    const auto stopped = Audio().PlaySound("Knock");
    ASSERT_TRUE(stopped);
    Audio().StopSound(stopped->sound);
    // A stop takes effect at once, without a tick in between.
    EXPECT_EQ(Audio().GetSoundState(stopped->sound), SoundState::Ended);

    const auto faded = Audio().PlaySound("Knock");
    ASSERT_TRUE(faded);
    EXPECT_FLOAT_EQ(Audio().MixerVolume(faded->sound), 1.0f);
    // The fade is shorter than the 0.8 s clip, so the sound must end through the fade while 0.3 s
    // of the clip is still unplayed.
    Audio().FadeOutSound(faded->sound, 0.5f);
    Tick(Frames(0.25));
    EXPECT_NEAR(Audio().MixerVolume(faded->sound), 0.5f, 0.01f);
    Tick(Frames(0.25));
    EXPECT_FALSE(Audio().IsPlaying(faded->sound));

    const auto delayed = Audio().PlaySound("Knock", 0.5f, std::nullopt, 0.25f);
    ASSERT_TRUE(delayed);
    EXPECT_NEAR(Audio().MixerVolume(delayed->sound), 0.5f, 0.01f);
    EXPECT_EQ(Audio().GetSoundState(delayed->sound), SoundState::Delayed);
    // The time left counts the delay as well as the clip, 0.25 + 0.8 = 1.05 s, and the volume is
    // already set while the sound waits.
    EXPECT_NEAR(Audio().TimeLeft(delayed->sound), 0.25f + 0.8f, 1e-3);
    Tick(Frames(0.25));
    EXPECT_EQ(Audio().GetSoundState(delayed->sound), SoundState::Playing);
    Tick(Frames(0.8) - 1);
    EXPECT_EQ(Audio().GetSoundState(delayed->sound), SoundState::Playing);
    Tick();
    EXPECT_EQ(Audio().GetSoundState(delayed->sound), SoundState::Ended);
}

TEST_F(AudioTest, SoundsRunOnRealTimeWhileTheGameIsPaused)
{
    Audio().AddSoundGroup(Group("Knock", {"sfx/knock_a.wav"}));
    const auto played = Audio().PlaySound("Knock");
    ASSERT_TRUE(played);
    // With the scale at zero no game time passes, so the sound can only end if ticks advance it by
    // real time.
    world->SetTimeScale(0.0f);
    Tick(Frames(0.5));
    EXPECT_FALSE(Audio().IsPlaying(played->sound));
}

TEST_F(AudioTest, AScenesSoundGroupsBusesAndPlayersAreKnownWhileTheirComponentsAreEnabled)
{
    world->Scenes().LoadSceneFromText(R"({"objects": [{"name": "Audio", "children": [
        {"name": "Effects", "components": [{"type": "AudioBus", "settings": {"volume": 0.5}}]},
        {"name": "Knock", "components": [{"type": "SoundGroup", "settings": {
            "variations": ["sfx/knock_a.wav", "sfx/knock_b.wav"], "volume": 0.8, "bus": "Effects"}}]},
        {"name": "Theme", "components": [{"type": "PlaylistPlayer", "settings": {
            "tracks": ["music/intro.wav", "music/theme.wav"], "crossFadeTime": 0.5, "volume": 0.6}}]}]}]})",
                                      "Hall", engine::LoadSceneMode::Single);
    Tick();
    EXPECT_EQ(Audio().VariationNames("Knock"), (std::vector<std::string>{"knock_a", "knock_b"}));
    EXPECT_EQ(Audio().GetBusVolume("Effects"), 0.5f);
    const auto played = Audio().PlaySound("Knock", 1.0f, std::nullopt, 0.0f, "knock_b");
    ASSERT_TRUE(played);
    // The group's volume and its bus's volume multiply: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(Audio().MixerVolume(played->sound), 0.8f * 0.5f, 0.01f);

    engine::PlaylistPlayer* theme = Audio().FindPlaylistPlayer("Theme");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->State(), engine::PlaylistState::Playing); // playOnStart
    EXPECT_EQ(theme->CurrentTrackName(), "intro");
    // The first track is at the player's full 0.6 after a single tick, so the cross-fade time does
    // not fade it in.
    EXPECT_NEAR(Audio().MixerVolume(theme->CurrentSound()), 0.6f, 0.01f);

    // Switching off the parent disables the components on its children, and the group and player
    // are gone without a tick.
    world->FindObject("Audio")->SetActive(false);
    EXPECT_FALSE(Audio().HasSoundGroup("Knock"));
    EXPECT_EQ(Audio().PlaylistPlayers().size(), 0u);
    EXPECT_TRUE(Audio().HasBus("Effects")); // buses stay for the run
    EXPECT_EQ(Warnings() + Errors(), "");
}

} // namespace
} // namespace audiotest
