/*
 * Checks that a scene written as JSON is drawn as authored and that the runner saves its last
 * frame as a PNG. The same scene text is loaded directly into the fixture's world and, from a data
 * folder on disk, by a complete run started from command line options. Both use a 64x48 screen, so
 * the same points are expected to be green, red or blue. The remaining tests cover refused options
 * and a file that cannot be written.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "RenderFixture.h"
#include "engine/CommandLine.h"
#include "engine/Runner.h"
#include "engine/SceneManager.h"
#include "engine/render/EarthquakeEffect.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;

// A camera, a red square left of centre, a green one right of it on a later sorting order, both
// authored in a scene file.
constexpr const char* ShotScene = R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "settings": {"orthographicSize": 2.4, "backgroundColor": [0, 0, 1], "depth": 1}},
        {"type": "EarthquakeEffect", "enabled": false, "settings": {"horizontalIntensity": 0.5, "verticalIntensity": 0.25}}]},
    {"name": "Green", "position": [0.5, 0], "components": [{"type": "SpriteRenderer",
        "settings": {"shape": "Rectangle", "size": [2, 2], "color": [0, 1, 0], "sortingOrder": 1}}]},
    {"name": "Red", "position": [-0.5, 0], "components": [{"type": "SpriteRenderer",
        "settings": {"shape": "Rectangle", "size": [2, 2], "color": [1, 0, 0]}}]}
]})";

// Reads one pixel of a loaded image with y counted from the bottom, as the fixture's At does,
// while SDL's rows start at the top: in 48 rows, y 1 is row 46.
Pixel PixelOf(SDL_Surface* surface, int x, int yFromBottom)
{
    Uint8 r = 0, g = 0, b = 0;
    const int y = surface->h - 1 - yFromBottom;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    // A PNG may load with 3 or 4 bytes a pixel, so just that many are copied; the rest of the
    // value stays 0.
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

TEST_F(RenderFixture, SceneFilesAuthorCamerasSpriteRenderersAndEffects)
{
    world.Scenes().LoadSceneFromText(ShotScene, "Shot", engine::LoadSceneMode::Single);
    world.Tick();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Name(), "Camera");
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.4f);
    EXPECT_FLOAT_EQ(camera->Depth(), 1.0f);
    auto* quake = camera->GetComponent<engine::EarthquakeEffect>();
    ASSERT_NE(quake, nullptr);
    EXPECT_FALSE(quake->Enabled());
    EXPECT_FLOAT_EQ(quake->HorizontalIntensity(), 0.5f);
    EXPECT_FLOAT_EQ(quake->VerticalIntensity(), 0.25f);
    // 4.8 world units over 48 rows make 10 pixels a unit. Green covers x 27-47 and red 17-37, so
    // both reach the centre at 32 and the sorting order decides, although red comes later in the
    // file. Twelve pixels to the left, at 20, there is red alone.
    EXPECT_EQ(At(Width / 2, Height / 2), Green);
    EXPECT_EQ(At(Width / 2 - 12, Height / 2), Red);
}

TEST(RunnerScreenshot, TheRunnerWritesThePixelsOfTheLastFrameAsAPng)
{
    const fs::path data = fs::temp_directory_path() / ("quor-render-shot-" + std::to_string(::getpid()));
    fs::create_directories(data / "scenes");
    std::ofstream(data / "build.json") << R"({"scenes": ["Shot"]})";
    std::ofstream(data / "scenes" / "Shot.json") << ShotScene;
    const fs::path shot = data / "shot.png";

    std::string error;
    auto options = engine::ParseCommandLine({"--headless", "--frames", "3", "--screen", "64x48", "--data",
                                             data.string(), "--screenshot", shot.string()},
                                            error);
    ASSERT_TRUE(options) << error;
    // Run builds its own world from the options, so the saved file is the one thing left to
    // inspect.
    EXPECT_EQ(engine::Run(*options), 0);

    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 64);
    EXPECT_EQ(image->h, 48);
    EXPECT_EQ(PixelOf(image, 32, 24), Green);
    EXPECT_EQ(PixelOf(image, 20, 24), Red);
    EXPECT_EQ(PixelOf(image, 1, 1), Blue);
    SDL_FreeSurface(image);
    IMG_Quit();
    fs::remove_all(data);
}

// A parse that fails returns no options and puts its reason in the error string, which the second
// call replaces.
TEST(RunnerScreenshot, AScreenshotNeedsRenderingAndTheUsageNamesIt)
{
    std::string error;
    EXPECT_FALSE(engine::ParseCommandLine({"--no-render", "--screenshot", "a.png"}, error));
    EXPECT_EQ(error, "--screenshot needs frames to be drawn: leave out --no-render");
    EXPECT_FALSE(engine::ParseCommandLine({"--screenshot"}, error));
    EXPECT_EQ(error, "--screenshot needs a value");
    EXPECT_NE(engine::Usage().find("--screenshot PATH"), std::string::npos);
}

TEST_F(RenderFixture, AScreenshotThatCannotBeWrittenLogsTheFile)
{
    world.Tick();
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent-folder/shot.png"));
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 can match just at the start, so this tests the prefix. The reason in
    // the brackets comes from outside and is left open.
    EXPECT_EQ(errors[0].rfind("/nonexistent-folder/shot.png: cannot be written (", 0), 0u) << errors[0];
}

} // namespace
} // namespace rendertest
