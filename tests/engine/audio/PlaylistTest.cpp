/*
 * Steps playlist players through playing, cross-fading, pausing and volume changes, and checks how
 * the audio manager finds them. Most tests take a two-track player from the fixture, start it by
 * hand and advance it with ticks, then read its state and the mixer volume of its current sound.
 * The expected frames follow from the track lengths and the fade time set in AddPlayer, so
 * changing either moves the numbers in the tests.
 */
#include "AudioFixture.h"
#include "engine/audio/PlaylistPlayer.h"

namespace audiotest {
namespace {

using engine::PlaylistPlayer;
using engine::PlaylistState;

class Playlists : public AudioTest {
protected:
    // intro.wav lasts 2 s and theme.wav 3 s; cross-fades take 0.5 s.
    PlaylistPlayer& AddPlayer(std::string name, bool loop = true)
    {
        auto& player = world->CreateObject(std::move(name)).AddComponent<PlaylistPlayer>();
        // Play must come from the test, so that the frames it counts start at a known tick.
        player.SetPlayOnStart(false);
        player.SetLoop(loop);
        player.SetCrossFadeTime(0.5f);
        player.SetTracks({"music/intro.wav", "music/theme.wav"});
        return player;
    }
};

TEST_F(Playlists, APlayerCrossFadesIntoItsNextTrackAsTheTrackNearsItsEnd)
{
    PlaylistPlayer& player = AddPlayer("Music", false);
    EXPECT_EQ(player.State(), PlaylistState::Stopped);
    player.Play();
    EXPECT_EQ(player.State(), PlaylistState::Playing);
    EXPECT_EQ(player.CurrentTrackName(), "intro");
    // The fade starts one fade time before the 2 s track ends, at 2 - 0.5 = 1.5 s; this stops one
    // frame short of it.
    Tick(Frames(1.5) - 1);
    EXPECT_EQ(player.State(), PlaylistState::Playing);
    // Kept now because CurrentSound gives the new track's sound once the fade begins.
    const engine::SoundHandle intro = player.CurrentSound();

    Tick();
    EXPECT_EQ(player.State(), PlaylistState::CrossFading);
    EXPECT_EQ(player.CurrentTrackName(), "theme");
    Tick(Frames(0.25));
    // Halfway through the fade, 0.25 of 0.5 s, the falling and the rising track both stand at half
    // volume.
    EXPECT_NEAR(Audio().MixerVolume(intro), 0.5f, 0.02f);
    EXPECT_NEAR(Audio().MixerVolume(player.CurrentSound()), 0.5f, 0.02f);
    Tick(Frames(0.25));
    EXPECT_EQ(player.State(), PlaylistState::Playing);
    EXPECT_FALSE(Audio().IsPlaying(intro));

    // Without looping, the player stops after its last track.
    Tick(Frames(2.5));
    // The theme already played 0.5 s during the fade, so 2.5 s more use up its 3 s.
    EXPECT_EQ(player.State(), PlaylistState::Stopped);
    EXPECT_EQ(player.CurrentTrackName(), "");
}

TEST_F(Playlists, PauseAndResumeGoBackToWhatThePlayerWasDoing)
{
    struct Case {
        double playFor;
        PlaylistState before;
    };
    // 0.5 s falls inside the intro, and 1.75 s in the middle of the fade that runs from 1.5 to 2
    // s.
    for (const Case& c : {Case{0.5, PlaylistState::Playing}, Case{1.75, PlaylistState::CrossFading}}) {
        SCOPED_TRACE(c.playFor);
        PlaylistPlayer& player = AddPlayer("Music");
        player.Play();
        Tick(Frames(c.playFor));
        ASSERT_EQ(player.State(), c.before);
        const float left = Audio().TimeLeft(player.CurrentSound());
        player.Pause();
        EXPECT_EQ(player.State(), PlaylistState::Paused);
        // 5 s is longer than either track, so a sound that ran on during the pause would have
        // ended.
        Tick(Frames(5.0));
        EXPECT_EQ(player.State(), PlaylistState::Paused);
        EXPECT_FLOAT_EQ(Audio().TimeLeft(player.CurrentSound()), left);
        player.Resume();
        EXPECT_EQ(player.State(), c.before);
        world->Destroy(player.GetSceneObject());
        Tick();
    }
    PlaylistPlayer& stopped = AddPlayer("Music");
    // Pausing a stopped player leaves it stopped, so it does not turn into a paused one.
    stopped.Pause();
    EXPECT_EQ(stopped.State(), PlaylistState::Stopped);
}

TEST_F(Playlists, AStoredOnlyVolumeIsHeardOnlyOnceThePlayerRecomputesItsVolume)
{
    PlaylistPlayer& player = AddPlayer("Music");
    player.Play();
    player.SetPlaylistVolume(0.8f);
    EXPECT_NEAR(Audio().MixerVolume(player.CurrentSound()), 0.8f, 0.01f);

    player.StorePlaylistVolume(0.3f);
    EXPECT_FLOAT_EQ(player.PlaylistVolume(), 0.3f);
    EXPECT_FLOAT_EQ(player.AppliedVolume(), 0.8f);
    // A tick does not pick up the stored volume; it takes the call to RecomputeVolume.
    Tick();
    EXPECT_NEAR(Audio().MixerVolume(player.CurrentSound()), 0.8f, 0.01f);
    player.RecomputeVolume();
    EXPECT_FLOAT_EQ(player.AppliedVolume(), 0.3f);
    EXPECT_NEAR(Audio().MixerVolume(player.CurrentSound()), 0.3f, 0.01f);

    Audio().SetMasterPlaylistVolume(0.5f);
    EXPECT_FLOAT_EQ(Audio().MasterPlaylistVolume(), 0.5f);
    // The master volume multiplies the applied one, 0.3 * 0.5 = 0.15, and is heard without a
    // recompute or a tick.
    EXPECT_NEAR(Audio().MixerVolume(player.CurrentSound()), 0.15f, 0.01f);
}

TEST_F(Playlists, TheOnlyPlayerIsTheSingleOneAndPlayersAreFoundByTheirObjectsName)
{
    EXPECT_EQ(Audio().OnlyPlaylistPlayer(), nullptr);
    PlaylistPlayer& music = AddPlayer("Music");
    EXPECT_EQ(Audio().OnlyPlaylistPlayer(), &music);
    PlaylistPlayer& ambience = AddPlayer("Ambience");
    // With two players the answer is null again, just as with none, because neither is the single
    // one.
    EXPECT_EQ(Audio().OnlyPlaylistPlayer(), nullptr);
    EXPECT_EQ(Audio().PlaylistPlayers(), (std::vector<PlaylistPlayer*>{&music, &ambience}));
    EXPECT_EQ(Audio().FindPlaylistPlayer("Ambience"), &ambience);

    // Asked twice on purpose: the warning below must appear once.
    EXPECT_EQ(Audio().FindPlaylistPlayer("Radio"), nullptr);
    EXPECT_EQ(Audio().FindPlaylistPlayer("Radio"), nullptr);
    EXPECT_EQ(Warnings(), "AudioManager: no playlist player is called \"Radio\" (a PlaylistPlayer takes its scene "
                          "object's name); later uses of it are not reported\n");
}

TEST_F(Playlists, AMissingTrackIsNamedAndThePlayerPlaysTheOthers)
{
    // Built without AddPlayer, which would turn off the start on the first tick that this test
    // relies on.
    auto& player = world->CreateObject("Music").AddComponent<PlaylistPlayer>();
    player.SetTracks({"music/lost.ogg", "music/theme.wav"});
    EXPECT_EQ(Errors(), "music/lost.ogg: cannot be read (is it in the data folder " + world->App().dataPath +
                            "?); playlist player \"Music\" plays its other tracks\n");
    EXPECT_EQ(player.TrackNames(), std::vector<std::string>{"theme"});
    Tick(); // playOnStart
    EXPECT_EQ(player.CurrentTrackName(), "theme");
}

} // namespace
} // namespace audiotest
