#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "RenderFixture.h"
#include "engine/SceneManager.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// A data folder of its own: sprites/quarters.png, 20x20 pixels, red on the left, green on the right
// (yellow top-right quarter), and sprites/broken.png, which is text.
class SpriteImages : public RenderFixture {
protected:
    SpriteImages() : data(fs::temp_directory_path() / ("quor-render-" + std::to_string(::getpid()) + "-" + Name()))
    {
        fs::create_directories(data / "sprites");
        world.App().dataPath = data.string();
        engine::Image image{20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 255)};
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * 20 + x) * 4)];
                const bool right = x >= 10;
                const bool top = y < 10; // rows run top-down
                p[0] = right && !top ? 0 : 255;
                p[1] = right ? 255 : 0;
                p[2] = 0;
            }
        std::string error;
        EXPECT_TRUE(image.SavePng((data / "sprites" / "quarters.png").string(), error)) << error;
        std::ofstream(data / "sprites" / "broken.png") << "not a picture";
        AddCamera();
    }
    ~SpriteImages() override { fs::remove_all(data); }

    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // Writes the scene file "Shown" with `objects` and lists it as the only scene of the build.
    void ListShownScene(const std::string& objects)
    {
        fs::create_directories(data / "scenes");
        std::ofstream(data / "scenes" / "Shown.json") << R"({"objects": [)" + objects + "]}";
        world.Scenes().SetBuildList({{"Shown", "scenes/Shown.json"}}, data.string());
    }
    // Quarters shows the fixture's image; Door one that is not there.
    static constexpr const char* QuartersAndDoor = R"(
        {"name": "Quarters", "components": [{"type": "SpriteRenderer", "settings": {"sprite": "sprites/quarters"}}]},
        {"name": "Door", "components": [{"type": "SpriteRenderer", "settings": {"sprite": "sprites/nowhere"}}]})";

    engine::SpriteRenderer& AddNamed(const std::string& name, const std::string& image)
    {
        auto& sprite = world.CreateObject(name).AddComponent<engine::SpriteRenderer>();
        sprite.SetSpriteName(image);
        return sprite;
    }

    fs::path data;
};

TEST_F(SpriteImages, APngOfTheDataFolderIsDrawnAtAHundredPixelsPerUnitAroundItsCentre)
{
    engine::SpriteRenderer& sprite = AddNamed("Quarters", "sprites/quarters");
    // 20 pixels at 100 per unit is 0.2 units; scaled by 10 it is 2 units, 20 screen pixels.
    sprite.GetSceneObject().SetLocalScale({10.0f, 10.0f, 1.0f});
    world.Tick();
    EXPECT_EQ(sprite.GetSprite().Size(), (engine::Vector2{0.2f, 0.2f}));
    EXPECT_EQ(At(Width / 2 - 5, Height / 2 - 5), Red);
    EXPECT_EQ(At(Width / 2 + 5, Height / 2 - 5), Green);
    EXPECT_EQ(At(Width / 2 + 5, Height / 2 + 5), (Pixel{255, 255, 0}));
    EXPECT_EQ(At(Width / 2 - 12, Height / 2), Blue);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SpriteImages, AMissingOrBrokenImageLogsTheFileAndShowsTheCheckerInstead)
{
    struct Case {
        const char* image;
        std::string error;
    };
    const Case cases[] = {
        {"sprites/nowhere", "sprites/nowhere.png: cannot be read (is it in the data folder " + data.string() +
                                "?); SpriteRenderer of 'Door' shows a magenta and black placeholder"},
        {"sprites/broken.png", "sprites/broken.png: not an image that can be read (Unsupported image format); "
                               "SpriteRenderer of 'Door' shows a magenta and black placeholder"},
        {"../outside", "../outside.png: images are read from inside the data folder only: write a path such as "
                       "\"sprites/door\"; SpriteRenderer of 'Door' shows a magenta and black placeholder"},
    };
    for (const Case& c : cases) {
        log.Clear();
        engine::SpriteRenderer& sprite = AddNamed("Door", c.image);
        // The 64-pixel checker at 100 per unit, scaled by 10, covers the screen in 8-pixel cells,
        // its bottom edge 8 pixels below the screen's.
        sprite.GetSceneObject().SetLocalScale({10.0f, 10.0f, 1.0f});
        world.Tick();
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error});
        ASSERT_TRUE(sprite.GetSprite()) << c.image;
        EXPECT_TRUE(sprite.GetSprite().texture->IsPlaceholder());
        EXPECT_EQ(At(4, 4), Black) << c.image;
        EXPECT_EQ(At(12, 4), Magenta) << c.image;
        EXPECT_EQ(At(4, 12), Magenta) << c.image;
        world.Destroy(sprite.GetSceneObject());
        world.Tick();
    }
}

TEST_F(SpriteImages, TheCacheReadsAnImageOnceAndReportsABadOneOnce)
{
    auto& cache = world.GetSystem<engine::TextureCache>();
    EXPECT_EQ(cache.Get("sprites/quarters"), cache.Get("sprites/quarters.png"));
    EXPECT_EQ(cache.Get("sprites/gone"), cache.Get("sprites/gone"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(SpriteImages, ASpriteAssetCutsARegionWithItsOwnPivotAndPixelsPerUnit)
{
    world.Scenes().LoadSceneFromText(R"({
        "assets": [{"id": "green", "type": "SpriteAsset", "name": "GreenHalf",
                    "settings": {"file": "sprites/quarters", "region": [10, 0, 10, 10], "pixelsPerUnit": 10,
                                 "pivot": [0, 0]}}],
        "objects": [{"name": "Cut", "components": [{"type": "SpriteRenderer", "settings": {"spriteAsset": {"ref": "green"}}}]}]
    })", "Assets", engine::LoadSceneMode::Single);
    AddCamera();
    world.Tick();
    auto* sprite = world.FindComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetSprite().Size(), (engine::Vector2{1.0f, 1.0f}));
    // The bottom-right quarter (green), from the origin up and right: screen pixels 32-41, 24-33.
    EXPECT_EQ(At(Width / 2 + 5, Height / 2 + 5), Green);
    EXPECT_EQ(At(Width / 2 - 3, Height / 2 + 5), Blue);
    EXPECT_EQ(At(Width / 2 + 5, Height / 2 + 12), Blue);
}

TEST_F(SpriteImages, ShapesDrawnByCodeFillTheirSize)
{
    world.Scenes().LoadSceneFromText(R"({"objects": [
        {"name": "Disc", "position": [-1.5, 0], "components": [{"type": "SpriteRenderer",
            "settings": {"shape": "Circle", "size": [2, 2], "color": [1, 0, 0]}}]},
        {"name": "Ramp", "position": [1.5, 0], "components": [{"type": "SpriteRenderer",
            "settings": {"shape": "VerticalGradient", "size": [2, 4], "gradientFrom": [0, 0, 0], "gradientTo": [0, 1, 0]}}]}
    ]})", "Shapes", engine::LoadSceneMode::Single);
    AddCamera();
    world.Tick();
    EXPECT_EQ(At(Width / 2 - 15, Height / 2), Red);
    EXPECT_EQ(At(Width / 2 - 15 - 9, Height / 2 + 9), Blue) << "outside the disc, inside its square";
    const Pixel low = At(Width / 2 + 15, Height / 2 - 18);
    const Pixel high = At(Width / 2 + 15, Height / 2 + 18);
    EXPECT_LT(low.g, 40);
    EXPECT_GT(high.g, 215);
    EXPECT_EQ(low.r + low.b + high.r + high.b, 0);
}

TEST_F(SpriteImages, RectanglesOfOnePixelSizeShareOneWhiteTextureAndTintsStayTheirRenderersOwn)
{
    const engine::Sprite one = engine::Sprite::Rectangle({2.0f, 2.0f});
    const engine::Sprite same = engine::Sprite::Rectangle({2.0f, 2.0f});
    const engine::Sprite other = engine::Sprite::Rectangle({2.0f, 1.0f});
    ASSERT_TRUE(one.texture && other.texture);
    EXPECT_EQ(one.texture, same.texture);
    EXPECT_NE(one.texture, other.texture);
    EXPECT_EQ(other.texture->Height() * 2, other.texture->Width());
    EXPECT_EQ(one.texture->GetPixel(0, 0), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(one.texture->GetPixel(one.texture->Width() - 1, one.texture->Height() - 1), (engine::Color{}));

    AddSquare("Red", {-1.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    AddSquare("Green", {1.5f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    AddCamera();
    world.Tick();
    EXPECT_EQ(At(Width / 2 - 15, Height / 2), Red);
    EXPECT_EQ(At(Width / 2 + 15, Height / 2), Green);
}

TEST_F(SpriteImages, ARectangleDrawsThePixelsItsTextureWouldAndABiggerOneThanTheScreenFillsIt)
{
    // The rectangle on the left; on the right the same white pixels in a texture made pixel by pixel,
    // which the renderer draws as an image. Both over the blue background and a red stripe.
    const engine::Sprite rectangle = engine::Sprite::Rectangle({2.0f, 2.0f});
    const engine::Texture& white = *rectangle.texture;
    ASSERT_TRUE(white.UniformColor());
    const engine::Sprite image = engine::Sprite::FromTexture(
        engine::Texture::Create(white.Width(), white.Height(), "white", [](int, int) { return engine::Color{}; }),
        rectangle.pixelsPerUnit);
    ASSERT_FALSE(image.texture->UniformColor());
    AddSquare("Stripe", {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 6.0f)
        .GetSceneObject()
        .SetLocalScale({1.0f, 0.2f, 1.0f});
    auto& left = world.CreateObject("Left").AddComponent<engine::SpriteRenderer>();
    left.GetSceneObject().SetPosition({-1.5f, 0.0f, 0.0f});
    left.SetSprite(rectangle);
    auto& right = world.CreateObject("Right").AddComponent<engine::SpriteRenderer>();
    right.GetSceneObject().SetPosition({1.5f, 0.0f, 0.0f});
    right.SetSprite(image);
    const engine::Color tints[] = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.2f, 0.9f, 0.4f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.5f},
                                   {0.3f, 0.6f, 0.9f, 0.25f}, {0.0f, 0.0f, 0.0f, 0.8f}, {1.0f, 1.0f, 1.0f, 0.0f}};
    for (const engine::Color& tint : tints) {
        left.SetColor(tint);
        right.SetColor(tint);
        world.Tick();
        // Each pixel around the left one against the pixel 30 to its right: the sprites are 30 pixels
        // apart, the stripe runs under both.
        for (int y = Height / 2 - 12; y <= Height / 2 + 12; ++y)
            for (int x = 3; x < 30; ++x)
                ASSERT_EQ(At(x, y), At(x + 30, y))
                    << "tint " << tint.r << " " << tint.g << " " << tint.b << " " << tint.a << " at " << x << ", " << y;
    }

    // Past every edge of the screen: the whole frame, in the tint.
    left.GetSceneObject().SetPosition({0.0f, 0.0f, -1.0f});
    left.GetSceneObject().SetLocalScale({40.0f, 30.0f, 1.0f});
    left.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    world.Tick();
    for (const auto& [x, y] : {std::pair{0, 0}, {Width - 1, Height - 1}, {Width / 2, Height / 2}, {0, Height - 1}})
        EXPECT_EQ(At(x, y), Green) << x << ", " << y;
}

TEST_F(SpriteImages, AFilledTextureWhosePixelsAreReplacedDrawsTheNewPixels)
{
    const auto texture = engine::Texture::Filled(4, 1, "frame", {1.0f, 0.0f, 0.0f, 1.0f});
    const std::uint8_t greenThenBlack[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    texture->ReplacePixels(greenThenBlack, 16);
    EXPECT_FALSE(texture->UniformColor());
    auto& sprite = world.CreateObject("Frame").AddComponent<engine::SpriteRenderer>();
    // 4x1 pixels at one per unit: 40x10 screen pixels around the centre; sampled between two pixels
    // of one colour, so smoothing leaves it as it is.
    sprite.SetSprite(engine::Sprite::FromTexture(texture, 1.0f));
    world.Tick();
    EXPECT_EQ(At(Width / 2 - 10, Height / 2), Green);
    EXPECT_EQ(At(Width / 2 + 10, Height / 2), Black);
}

// A load read in slices (a build without threads) reads the images its sprites name before its scene
// is let in, so the scene's first frame reads none; an image that cannot be read is still reported by
// the sprite that shows it.
TEST_F(SpriteImages, ASlicedLoadReadsItsSpritesImagesBeforeItsSceneIsLetIn)
{
    ListShownScene(QuartersAndDoor);
    world.Scenes().SetWaitForReads(false);
    world.Scenes().SetSliceBudget(0.0);
    const auto load = world.Scenes().LoadSceneAsync("Shown");
    load->SetAllowSceneActivation(false);
    for (int frame = 0; frame < 100 && load->Progress() < 0.9f; ++frame)
        world.Tick();
    // An image a frame.
    world.Tick();
    world.Tick();
    fs::remove(data / "sprites" / "quarters.png");
    load->SetAllowSceneActivation(true);
    world.Tick();
    ASSERT_TRUE(load->IsDone());
    const auto read = world.GetSystem<engine::TextureCache>().Find("sprites/quarters");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsUploadedTo(renderer.Device())) << "up before the scene's first frame";
    world.Tick();
    auto* quarters = world.FindObject("Quarters")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(quarters->GetSprite().Size(), (engine::Vector2{0.2f, 0.2f})) << "read before its file was removed";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    world.FindObject("Door")->GetComponent<engine::SpriteRenderer>()->GetSprite();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"sprites/nowhere.png: cannot be read (is it in the data folder " + data.string() +
                                        "?); SpriteRenderer of 'Door' shows a magenta and black placeholder"}));
}

// Where there are threads, the images are decoded on one once the file is read, and go up to the
// device at the ends of the frames the load waits in: the scene's first frame decodes and uploads
// nothing, and is let in only once they are up.
TEST_F(SpriteImages, AThreadedLoadDecodesAndUploadsItsSpritesImagesBeforeItsSceneIsLetIn)
{
    ListShownScene(QuartersAndDoor);
    world.Scenes().SetWaitForReads(false);
    const auto load = world.Scenes().LoadSceneAsync("Shown");
    engine::TextureCache& textures = world.GetSystem<engine::TextureCache>();
    for (int frame = 0; frame < 1000 && !load->IsDone(); ++frame) {
        world.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->IsDone());
    const std::shared_ptr<engine::Texture> quarters = textures.Find("sprites/quarters");
    ASSERT_TRUE(quarters);
    EXPECT_TRUE(quarters->IsUploadedTo(renderer.Device())) << "up before the scene's first frame";
    fs::remove(data / "sprites" / "quarters.png");
    world.Tick();
    EXPECT_EQ(world.FindObject("Quarters")->GetComponent<engine::SpriteRenderer>()->GetSprite().texture, quarters);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    world.FindObject("Door")->GetComponent<engine::SpriteRenderer>()->GetSprite();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "an image that cannot be read is reported by who shows it";
}

// A deterministic run does not wait for the images' thread: a load allowed at once is let in at the end
// of the frame that started it, and its sprites show their images all the same.
TEST_F(SpriteImages, ADeterministicLoadIsLetInWithoutWaitingForItsImagesAndShowsThem)
{
    ListShownScene(R"({"name": "Quarters", "position": [0, 0, 0], "scale": [10, 10, 1],
        "components": [{"type": "SpriteRenderer", "settings": {"sprite": "sprites/quarters"}}]})");
    // Added to the scene of the fixture's camera.
    const auto load = world.Scenes().LoadSceneAsync("Shown", engine::LoadSceneMode::Additive);
    world.Tick();
    ASSERT_TRUE(load->IsDone());
    world.Tick();
    EXPECT_EQ(At(Width / 2 - 5, Height / 2 - 5), Red);
    EXPECT_EQ(At(Width / 2 + 5, Height / 2 + 5), (Pixel{255, 255, 0}));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// A rectangle's white texture of its full pixel size is made with its scene's load, as its images are
// read, and kept by the scene, so its first drawing makes nothing: even for an object that is off at
// first, as a fade's cover is until its controller shows it.
TEST_F(SpriteImages, TheLoadMakesTheScenesRectanglesAndTheirRenderersUseThem)
{
    struct Case {
        const char* settings;
        int madeWidth; // 0: nothing made
        int madeHeight;
    };
    const std::vector<Case> cases = {
        {R"({"shape": "Rectangle", "size": [2, 1]})", 200, 100},
        {R"({"shape": "Rectangle"})", 100, 100},
        {R"({"shape": "Rectangle", "size": [2, 1], "sprite": "sprites/quarters"})", 0, 0},
        {R"({"shape": "Circle", "size": [2, 1]})", 0, 0},
        {R"({"size": [2, 1]})", 0, 0},
    };
    for (const bool threaded : {false, true})
        for (const Case& c : cases) {
            ListShownScene(std::string(R"({"name": "Cover", "active": false,)") +
                           R"( "components": [{"type": "SpriteRenderer", "settings": )" + c.settings + "}]}");
            engine::Scene* scene = nullptr;
            if (threaded) {
                world.Scenes().SetWaitForReads(false);
                const auto load = world.Scenes().LoadSceneAsync("Shown");
                for (int frame = 0; frame < 1000 && !load->IsDone(); ++frame) {
                    world.Tick();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                ASSERT_TRUE(load->IsDone()) << c.settings;
                scene = load->LoadedScene();
            } else {
                ASSERT_TRUE(world.Scenes().LoadScene("Shown"));
                world.Scenes().Poll();
                scene = world.ActiveScene();
            }
            ASSERT_NE(scene, nullptr) << c.settings;
            const std::string what = std::string(c.settings) + (threaded ? " on a thread" : " now");
            if (c.madeWidth == 0) {
                EXPECT_TRUE(scene->KeptAhead().empty()) << what;
                continue;
            }
            ASSERT_EQ(scene->KeptAhead().size(), 1u) << what;
            const auto* made = static_cast<const engine::Texture*>(scene->KeptAhead().front().get());
            EXPECT_EQ(made->Width(), c.madeWidth) << what;
            EXPECT_EQ(made->Height(), c.madeHeight) << what;
            ASSERT_EQ(scene->RootObjects().size(), 1u) << what;
            engine::SceneObject* cover = scene->RootObjects().front();
            cover->SetActive(true);
            world.Tick();
            EXPECT_EQ(cover->GetComponent<engine::SpriteRenderer>()->GetSprite().texture.get(), made) << what;
        }
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

} // namespace
} // namespace rendertest
