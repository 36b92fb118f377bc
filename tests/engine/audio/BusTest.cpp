/*
 * Checks how a bus pauses, mutes and scales the sounds routed through it, and how its settings
 * outlive the world. The Buses fixture declares one bus at half volume with one group of volume 1
 * on it, so a playing sound is expected at 0.5 in the mixer.
 */
#include "AudioFixture.h"
#include "engine/store/PersistentStore.h"

namespace audiotest {
namespace {

using engine::SoundState;

class Buses : public AudioTest {
protected:
    Buses()
    {
        Audio().AddBus("Effects", 0.5f);
        Audio().AddSoundGroup(Group("Knock", {"sfx/knock_a.wav"}, 1.0f, "Effects"));
    }
};

// The first sound has played 0.25 s of its 0.5 s when the bus pauses; the second starts paused
// with all of it left. Two seconds of frames use up neither. After the resume they end 0.25 s
// apart.
TEST_F(Buses, APausedBusHoldsItsSoundsAndItsNewPlaysWaitPausedUntilItResumes)
{
    const auto early = Audio().PlaySound("Knock");
    ASSERT_TRUE(early);
    Tick(Frames(0.25));
    Audio().PauseBus("Effects");
    EXPECT_TRUE(Audio().IsBusPaused("Effects"));
    const auto late = Audio().PlaySound("Knock");
    ASSERT_TRUE(late);
    Tick(Frames(2.0));
    EXPECT_EQ(Audio().GetSoundState(early->sound), SoundState::Paused);
    EXPECT_EQ(Audio().GetSoundState(late->sound), SoundState::Paused);
    EXPECT_NEAR(Audio().TimeLeft(early->sound), 0.25f, 1e-3);
    EXPECT_NEAR(Audio().TimeLeft(late->sound), 0.5f, 1e-3);

    Audio().ResumeBus("Effects");
    EXPECT_EQ(Audio().GetSoundState(early->sound), SoundState::Playing);
    Tick(Frames(0.25));
    EXPECT_FALSE(Audio().IsPlaying(early->sound));
    EXPECT_TRUE(Audio().IsPlaying(late->sound));
    Tick(Frames(0.25));
    EXPECT_FALSE(Audio().IsPlaying(late->sound));
}

TEST_F(Buses, UnmutingWithTheOwnMuteCheckLeavesABusThePlayerMutedMuted)
{
    struct Case {
        bool ownMute;
        bool checkOwnMute;
        bool mutedAfter;
    };
    for (const Case& c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, false},
                          Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "own mute " << c.ownMute << ", check " << c.checkOwnMute);
        Audio().SetBusOwnMute("Effects", c.ownMute);
        const auto played = Audio().PlaySound("Knock");
        ASSERT_TRUE(played);
        Audio().MuteBus("Effects"); // the pause menu
        EXPECT_TRUE(Audio().IsBusMuted("Effects"));
        EXPECT_EQ(Audio().MixerVolume(played->sound), 0.0f);
        // Only the last row stays muted: the check keeps the mute just when the player's own mute
        // is set. In the third row the own mute is set too, but without the check the bus is
        // unmuted anyway.
        Audio().UnmuteBus("Effects", c.checkOwnMute);
        EXPECT_EQ(Audio().IsBusMuted("Effects"), c.mutedAfter);
        EXPECT_NEAR(Audio().MixerVolume(played->sound), c.mutedAfter ? 0.0f : 0.5f, 0.01f);
        Audio().StopSound(played->sound);
    }
}

TEST_F(Buses, TheBusVolumeSettingIsStoredAndReadBackAfterARestart)
{
    // The authored volume of 0.5 does not count as a stored setting, so there is none until
    // SetBusVolume is called.
    EXPECT_EQ(Audio().GetBusVolumeSetting("Effects"), std::nullopt);
    const auto played = Audio().PlaySound("Knock");
    ASSERT_TRUE(played);
    Audio().SetBusVolume("Effects", 0.35f);
    EXPECT_EQ(Audio().GetBusVolume("Effects"), 0.35f);
    EXPECT_NEAR(Audio().MixerVolume(played->sound), 0.35f, 0.01f);
    Audio().SetBusOwnMute("Effects", true);

    RestartWorld();
    // The new world has no bus yet, since the fixture's constructor does not run again; the
    // setting comes from the store alone.
    EXPECT_NEAR(Audio().GetBusVolumeSetting("Effects").value_or(-1.0f), 0.35f, 1e-6);
    Audio().AddBus("Effects", 1.0f, false); // the stored settings win over the authored ones
    EXPECT_NEAR(Audio().GetBusVolume("Effects").value_or(-1.0f), 0.35f, 1e-6);
    EXPECT_TRUE(Audio().IsBusMuted("Effects"));

    // Closed first, so that the store opened next reads what the world left behind. Volumes are
    // kept as whole thousandths: 0.35 becomes 350.
    world.reset();
    engine::PersistentStore store(prefsPath);
    EXPECT_EQ(store.GetInt("Quor.Audio.Bus.Effects.Volume"), 350);
    EXPECT_EQ(store.GetInt("Quor.Audio.Bus.Effects.Muted"), 1);
}

TEST_F(Buses, AnUnknownBusIsReportedOnceAndIgnored)
{
    // Five calls use the unknown name, and the one warning names the first of them, MuteBus.
    Audio().MuteBus("Music");
    Audio().PauseBus("Music");
    Audio().UnmuteBus("Music", true);
    EXPECT_EQ(Audio().GetBusVolume("Music"), std::nullopt);
    EXPECT_FALSE(Audio().IsBusPaused("Music"));
    EXPECT_EQ(Warnings(), "AudioManager: no bus is called \"Music\" (declare it with an AudioBus or "
                          "AudioManager::AddBus); MuteBus does nothing, and later uses of the name are not reported\n");

    // A group on a bus nobody declared plays on no bus.
    Audio().AddSoundGroup(Group("Hum", {"sfx/knock_b.wav"}, 1.0f, "Ambience"));
    const auto played = Audio().PlaySound("Hum");
    ASSERT_TRUE(played);
    EXPECT_FLOAT_EQ(Audio().MixerVolume(played->sound), 1.0f);
    EXPECT_NE(Warnings().find("no bus is called \"Ambience\""), std::string::npos);
}

} // namespace
} // namespace audiotest
