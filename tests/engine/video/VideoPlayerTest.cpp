/*
 * Checks video playback by stepping a deterministic world frame by frame and reading a pixel of
 * the player's texture. The fixture writes a small three-colour GIF into a folder of the test's
 * own and gives its path to a player; ticking the world then moves both the preparation and the
 * playback on. A tick is a sixtieth of a second, so the expected frame numbers follow from the
 * clip's times: 0.1 s is 6 ticks. The texture is null until a tick has finished the preparation.
 * Two tests do without this fixture, one to run on the system clock and one to look at the drawn
 * image.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../render/RenderFixture.h"
#include "GifWriter.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/video/VideoPlayer.h"

namespace videotest {
namespace {

using engine::LogLevel;
using engine::VideoPlayer;
using rendertest::Pixel;
using rendertest::ToPixel;

// These go into the GIF; the checks compare against the pixels of the same names in rendertest.
constexpr engine::Color Red{1, 0, 0, 1};
constexpr engine::Color Green{0, 1, 0, 1};
constexpr engine::Color Blue{0, 0, 1, 1};

// A data folder of its own for each test, since the tests of one run go in parallel.
class DataFolder {
public:
    // Must be built while a test is running, because current_test_info() is null at any other
    // time.
    DataFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterized test has slashes in its names, as in "Speeds/PlaybackTest", so this path
        // can be several directories deep; create_directories below makes the whole chain.
        _path = std::filesystem::temp_directory_path() /
                ("quor-video-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left behind, so the test finds
        // nothing but an empty videos folder.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path / "videos");
    }
    ~DataFolder() { std::filesystem::remove_all(_path); }
    std::string Path() const { return _path.string(); }
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

// Red, green, then blue, a tenth of a second each: a 0.3 s clip.
const std::vector<SolidFrame> ThreeColours{{Red, 10}, {Green, 10}, {Blue, 10}};

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest()
    {
        world.App().dataPath = data.Path();
        // ASSERT macros return from the function and so cannot stand in a constructor; a failed
        // write is recorded here and the test body still runs.
        EXPECT_TRUE(WriteSolidGif(data.File("videos/colours.gif"), 8, 4, ThreeColours));
        player.SetClip("videos/colours.gif");
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            world.Tick();
    }

    // Any pixel would do, as a frame has one colour; (3, 2) lies inside the 8 by 4 clip. Call it
    // only once the player is prepared, since the texture is null before.
    Pixel Shown() const { return ToPixel(player.GetTexture()->GetPixel(3, 2)); }

    // Prepared at the first poll, in a deterministic world; playback starts in the frame after.
    void PrepareAndPlay()
    {
        player.Prepare();
        Tick();
        // A failure here leaves only this helper: Play is skipped, but the calling test goes on.
        ASSERT_TRUE(player.IsPrepared());
        player.Play();
    }

    // The order of these members matters: the world is destroyed before the log and the folder it
    // uses, and player can be bound only when the world exists.
    DataFolder data;
    engine::LogCapture log;
    engine::World world;
    VideoPlayer& player = world.CreateObject("Screen").AddComponent<VideoPlayer>();
};

TEST_F(VideoPlayerTest, PreparationFinishesAtTheFirstPollAndShowsTheFirstFrame)
{
    int completed = 0;
    player.OnPrepareCompleted([&](VideoPlayer& prepared) {
        EXPECT_EQ(&prepared, &player);
        ++completed;
    });
    player.Prepare();
    // Holds even if decoding has already ended, because the result is taken over in a tick and
    // none has run yet.
    EXPECT_FALSE(player.IsPrepared()) << "decoding runs in the background";
    EXPECT_EQ(player.GetTexture(), nullptr);
    Tick();
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(player.FrameCount(), 3);
    EXPECT_FLOAT_EQ(player.Length(), 0.3f);
    EXPECT_EQ(player.Width(), 8);
    EXPECT_EQ(player.Height(), 4);
    ASSERT_NE(player.GetTexture(), nullptr);
    EXPECT_EQ(Shown(), rendertest::Red);
    EXPECT_FALSE(player.IsPlaying());
    player.Prepare();
    // Play was never called, so these ticks must leave the time at zero as well as the completion
    // count at one.
    Tick(3);
    EXPECT_EQ(completed, 1) << "preparing a prepared clip does nothing";
    EXPECT_FLOAT_EQ(player.Time(), 0.0f);
}

// The frame numbers come from 0.1 s and 0.2 s divided by the clip time of one tick, speed / 60: at
// speed 2 that is 3 and 6 ticks, at speed 0.5 it is 12 and 24.
struct PlaybackCase {
    const char* name;
    float speed;
    int greenAt; // the frame after Play that first shows green
    int blueAt;
};

// GoogleTest finds this by the namespace of PlaybackCase and prints the name in place of the
// struct's raw bytes.
void PrintTo(const PlaybackCase& c, std::ostream* os) { *os << c.name; }

class PlaybackTest : public VideoPlayerTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(PlaybackTest, PlayingChangesTheTexturesColourAtTheFramesTimes)
{
    const PlaybackCase& c = GetParam();
    player.SetPlaybackSpeed(c.speed);
    PrepareAndPlay();
    // Stops one tick short of the change, to pin the exact frame. At speed 1 this is tick 5, or
    // 0.083 s, still red; the next reaches 0.1 s and green. The second pair does the same around
    // ticks 11 and 12.
    Tick(c.greenAt - 1);
    EXPECT_EQ(Shown(), rendertest::Red);
    Tick();
    EXPECT_EQ(Shown(), rendertest::Green);
    Tick(c.blueAt - c.greenAt - 1);
    EXPECT_EQ(Shown(), rendertest::Green);
    Tick();
    EXPECT_EQ(Shown(), rendertest::Blue);
    // Frames count from zero, so 2 is the last of the three.
    EXPECT_EQ(player.Frame(), 2);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlaybackTest,
                         ::testing::Values(PlaybackCase{"AtItsOwnPace", 1.0f, 6, 12}, PlaybackCase{"TwiceAsFast", 2.0f, 3, 6},
                                           PlaybackCase{"HalfAsFast", 0.5f, 12, 24}),
                         [](const ::testing::TestParamInfo<PlaybackCase>& info) { return std::string(info.param.name); });

TEST_F(VideoPlayerTest, AClipThatDoesNotLoopStopsOnItsLastFrameAtItsEnd)
{
    int ends = 0;
    player.OnLoopPointReached([&](VideoPlayer&) { ++ends; });
    PrepareAndPlay();
    // 17 ticks are 0.283 s, just inside the 0.3 s clip; the next one reaches the end.
    Tick(17);
    EXPECT_TRUE(player.IsPlaying());
    Tick();
    EXPECT_FALSE(player.IsPlaying());
    // The loop point is reported at the end of a clip that does not loop too, and only once, as
    // the ten further ticks confirm.
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(player.Time(), player.Length());
    Tick(10);
    EXPECT_EQ(Shown(), rendertest::Blue);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, ALoopingClipStartsOverAtItsEnd)
{
    int ends = 0;
    player.OnLoopPointReached([&](VideoPlayer&) { ++ends; });
    player.SetLooping(true);
    PrepareAndPlay();
    // Tick 18 is 0.3 s, which wraps to the start and shows red in that same frame; 6 more ticks
    // are 0.1 s into the second round.
    Tick(18);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(Shown(), rendertest::Red);
    EXPECT_EQ(ends, 1);
    Tick(6);
    EXPECT_EQ(Shown(), rendertest::Green);
}

TEST_F(VideoPlayerTest, PauseHoldsTheFrameAndStopRewindsToTheFirst)
{
    PrepareAndPlay();
    // 7 ticks are 0.117 s, within green. After the pause 6 more make 13 ticks, or 0.217 s, within
    // blue.
    Tick(7);
    player.Pause();
    const float paused = player.Time();
    Tick(20);
    EXPECT_TRUE(player.IsPaused());
    EXPECT_FLOAT_EQ(player.Time(), paused);
    EXPECT_EQ(Shown(), rendertest::Green);
    player.Play();
    Tick(6);
    EXPECT_EQ(Shown(), rendertest::Blue);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(player.Time(), 0.0f);
    EXPECT_EQ(Shown(), rendertest::Red);
    // Seeking updates the texture at once, without a tick and while stopped; 0.25 s falls in
    // blue's span from 0.2 to 0.3 s.
    player.SetTime(0.25f);
    EXPECT_EQ(Shown(), rendertest::Blue);
}

TEST_F(VideoPlayerTest, PlaybackRunsOnGameTimeSoTimeScaleZeroHoldsIt)
{
    PrepareAndPlay();
    Tick(3);
    world.SetTimeScale(0.0f);
    Tick(30);
    EXPECT_NEAR(player.Time(), 3.0f / 60.0f, 1e-5f);
    EXPECT_EQ(Shown(), rendertest::Red);
    // The 30 held frames are not made up for: the clip goes on from 0.05 s, and 3 unscaled ticks
    // bring it to 0.1 s, where green begins.
    player.SetTimeUpdateMode(engine::VideoTimeUpdateMode::UnscaledGameTime);
    Tick(3);
    EXPECT_EQ(Shown(), rendertest::Green);
}

TEST_F(VideoPlayerTest, PlayBeforePreparingPreparesAndPlaysFromTheNextFrame)
{
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    // One tick both completes the preparation and starts the playback, but adds no time; green
    // therefore comes 6 ticks later, not 5.
    Tick();
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FLOAT_EQ(player.Time(), 0.0f);
    Tick(6);
    EXPECT_EQ(Shown(), rendertest::Green);
}

TEST(VideoPlayerRealTime, InARealTimeRunTheClipBecomesPreparedAtAPollAfterItsDecodingEnds)
{
    DataFolder data;
    engine::World world(std::make_unique<engine::SystemClock>());
    world.App().dataPath = data.Path();
    ASSERT_TRUE(WriteSolidGif(data.File("videos/colours.gif"), 8, 4, ThreeColours));
    auto& player = world.CreateObject("Screen").AddComponent<VideoPlayer>();
    player.SetClip("videos/colours.gif");
    player.Prepare();
    // How long decoding takes is not fixed here, so poll until it is done; the limit of 1000
    // rounds, at least 2 s of sleep, keeps a failure from hanging the run.
    for (int frame = 0; frame < 1000 && !player.IsPrepared(); ++frame) {
        world.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_EQ(player.FrameCount(), 3);
}

TEST_F(VideoPlayerTest, AMissingClipLogsAnErrorNamingItAndNeverPrepares)
{
    std::vector<std::string> errors;
    player.OnErrorReceived([&](VideoPlayer&, const std::string& error) { errors.push_back(error); });
    player.SetClip("videos/intro.gif");
    player.Play();
    Tick(5);
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetTexture(), nullptr);
    const std::string expected = "videos/intro.gif: cannot be read (is it in the data folder " + data.Path() +
                                 "?); VideoPlayer of 'Screen' stays unprepared";
    // Comparing whole lists also proves that the five ticks log the error once, with no retry, and
    // that the callback gets the same text as the log.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{expected});
    EXPECT_EQ(errors, std::vector<std::string>{expected});
}

TEST_F(VideoPlayerTest, ABrokenOrOutsideClipLogsAnErrorNamingIt)
{
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Prepare reads it.
    std::ofstream(data.File("videos/broken.gif")) << "not a picture";
    player.SetClip("videos/broken.gif");
    player.Prepare();
    // A tick after each Prepare lets that attempt end before the next SetClip, which gives one
    // error for each clip, in this order.
    Tick();
    player.SetClip("../secret.gif");
    player.Prepare();
    Tick();
    player.SetClip("");
    player.Prepare();
    Tick();
    EXPECT_FALSE(player.IsPrepared());
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    // Only the start and the end are fixed; the reason between the brackets is left open.
    EXPECT_TRUE(errors[0].starts_with("videos/broken.gif: not a video that can be read (")) << errors[0];
    EXPECT_TRUE(errors[0].ends_with("); VideoPlayer of 'Screen' stays unprepared")) << errors[0];
    EXPECT_EQ(errors[1], "../secret.gif: clips are read from inside the data folder only: write a path such as "
                         "\"videos/intro.gif\"; VideoPlayer of 'Screen' stays unprepared");
    EXPECT_EQ(errors[2], "VideoPlayer of 'Screen': no clip to prepare (set its \"clip\" to a file of the data folder)");
}

TEST_F(VideoPlayerTest, ASceneFileAuthorsAPlayerThatPlaysOnAwake)
{
    constexpr const char* scene = R"({"objects": [{"name": "Tv", "components": [
        {"type": "SpriteRenderer"},
        {"type": "VideoPlayer", "settings": {"clip": "videos/colours.gif", "playOnAwake": true, "isLooping": true,
                                             "playbackSpeed": 2, "targetRenderer": {"ref": "tv"}}}],
        "id": "tv"}]})";
    ASSERT_NE(world.Scenes().LoadSceneFromText(scene, "tv.json", engine::LoadSceneMode::Additive), nullptr);
    engine::SceneObject* tv = world.FindObject("Tv");
    ASSERT_NE(tv, nullptr);
    auto& authored = *tv->GetComponent<VideoPlayer>();
    Tick();
    EXPECT_TRUE(authored.IsPlaying());
    EXPECT_TRUE(authored.IsLooping());
    EXPECT_EQ(tv->GetComponent<engine::SpriteRenderer>()->GetSprite().texture, authored.GetTexture());
    // At speed 2, 3 ticks after the one that started playback are 0.1 s of the clip, the start of
    // green.
    Tick(3);
    EXPECT_EQ(ToPixel(authored.GetTexture()->GetPixel(0, 0)), rendertest::Green);
}

// The texture is drawn like any sprite's: the frames reach the drawn image as they change.
class VideoOnScreen : public rendertest::RenderFixture {
protected:
    DataFolder data;
};

TEST_F(VideoOnScreen, ASpriteShowingThePlayersTextureDrawsEachNewFrame)
{
    world.App().dataPath = data.Path();
    ASSERT_TRUE(WriteSolidGif(data.File("videos/colours.gif"), 4, 4, ThreeColours));
    AddCamera();
    engine::SpriteRenderer& screen = AddSquare("Screen", {0, 0, 0}, {1, 1, 1, 1});
    auto& player = screen.GetSceneObject().AddComponent<VideoPlayer>();
    player.SetClip("videos/colours.gif");
    player.Play();
    world.Tick();
    ASSERT_TRUE(player.IsPrepared());
    // The sprite can be made only now that the texture exists. It is set once, so the later colour
    // change must come through the texture itself.
    screen.SetSprite(engine::Sprite::FromTexture(player.GetTexture(), 1.0f));
    world.Tick();
    EXPECT_EQ(At(Width / 2, Height / 2), rendertest::Red);
    // The tick before the red check was the first to play, so 5 more make 6, or 0.1 s.
    for (int i = 0; i < 5; ++i)
        world.Tick();
    EXPECT_EQ(At(Width / 2, Height / 2), rendertest::Green);
    // This blue cannot come from the clip, whose third frame starts only at 0.2 s.
    EXPECT_EQ(At(1, 1), rendertest::Blue) << "the camera's background";
}

} // namespace
} // namespace videotest
