/*
 * Checks that images decoded through ImageDecode and the texture cache have the same pixels as a
 * plain SDL_image read, and that a bad or abandoned decode yields no surface. A fixture writes a
 * small PNG and a text file with a PNG's name into a temporary folder, which becomes the world's
 * data path. The tests start decodes of these files, take the surface or the error, and compare
 * pixels as flat RGBA rows without padding. The last test needs no decoding: it builds the first
 * bytes of PNG files and checks which are accepted as plain.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/TextureCache.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;
using engine::ImageDecode;

// What SDL_image reads from the file, one byte a channel, top row first.
std::vector<std::uint8_t> SdlImagePixels(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // EXPECT records the failure but carries on, so the null check below it is what stops the
    // conversion from using a missing surface.
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded)
        return {};
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, so the result can
    // be compared byte for byte whatever format the file was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<std::uint8_t> pixels;
    // Rows are copied one at a time because the pitch may be larger than width times 4, and the
    // padding must stay out of the comparison. A 7x5 picture gives 5 rows of 28 bytes, 140 in all.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        pixels.insert(pixels.end(), row, row + static_cast<std::ptrdiff_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

// Flattens a surface the way SdlImagePixels does, but without converting it: the surface must
// already hold 4 bytes a pixel in RGBA order for the two to be comparable. The caller keeps the
// surface.
std::vector<std::uint8_t> Pixels(const SDL_Surface& surface)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        pixels.insert(pixels.end(), row, row + static_cast<std::ptrdiff_t>(surface.w) * 4);
    }
    return pixels;
}

// A data folder of its own: art/glass.png, 7x5 pixels of every kind a decoder can get wrong: opaque,
// translucent, and transparent with a colour under it; art/broken.png, which is text.
class ImageDecodes : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder, which the destructor deletes.
    ImageDecodes() : data(fs::temp_directory_path() / ("quor-decode-" + std::to_string(::getpid())))
    {
        fs::create_directories(data / "art");
        world.App().dataPath = data.string();
        engine::Image image{7, 5, std::vector<std::uint8_t>(7 * 5 * 4)};
        // The channels run at different steps and wrap at 256, so swapped channels or shifted
        // pixels show. Pixel 2 is 74, 233, 100 with alpha 0, the colour under full transparency;
        // pixel 7 has red 37 * 7 = 259, stored as 3.
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            const auto at = static_cast<std::uint8_t>(i / 4);
            image.rgba[i] = static_cast<std::uint8_t>(37 * at);
            image.rgba[i + 1] = static_cast<std::uint8_t>(255 - 11 * at);
            image.rgba[i + 2] = static_cast<std::uint8_t>(90 + 5 * at);
            image.rgba[i + 3] = std::array<std::uint8_t, 4>{255, 128, 0, 3}[at % 4];
        }
        std::string error;
        EXPECT_TRUE(image.SavePng((data / "art" / "glass.png").string(), error)) << error;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it.
        std::ofstream(data / "art" / "broken.png") << "not a picture";
    }
    ~ImageDecodes() override { fs::remove_all(data); }

    std::string File(const char* name) const { return (data / "art" / name).string(); }

    engine::World world;
    engine::LogCapture log;
    fs::path data;
};

TEST_F(ImageDecodes, ADecodeGivesSdlImagesPixelsOrItsError)
{
    const std::unique_ptr<ImageDecode> decode = ImageDecode::Start(File("glass.png"));
    EXPECT_TRUE(decode->Done()) << "SDL_image decodes in Start";
    EXPECT_EQ(decode->Path(), File("glass.png"));
    std::string error;
    // Take hands the surface over: the test frees it itself, while the decode object is still
    // alive.
    SDL_Surface* surface = decode->Take(error);
    ASSERT_NE(surface, nullptr) << error;
    EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(surface->w, 7);
    EXPECT_EQ(surface->h, 5);
    EXPECT_EQ(Pixels(*surface), SdlImagePixels(File("glass.png")));
    SDL_FreeSurface(surface);

    const std::unique_ptr<ImageDecode> broken = ImageDecode::Start(File("broken.png"));
    EXPECT_TRUE(broken->Done());
    EXPECT_EQ(broken->Take(error), nullptr);
    EXPECT_EQ(error, "Unsupported image format");
}

// The flag is passed by address and read by the decode, so it has to outlive it. The first half
// shows that a flag left false changes no pixel; the second sets it before Start, so the decode
// ends with no surface.
TEST_F(ImageDecodes, AnAbandonedDecodeGivesNothingAndLeavesTheImageToBeReadAsUsual)
{
    std::atomic<bool> abandon{false};
    std::string error;
    // The decode object is a temporary that is gone after this statement, and the surface taken
    // from it stays valid until it is freed below.
    SDL_Surface* kept = ImageDecode::Start(File("glass.png"), &abandon)->Take(error);
    ASSERT_NE(kept, nullptr) << error;
    EXPECT_EQ(Pixels(*kept), SdlImagePixels(File("glass.png"))) << "read through the stream that can be abandoned";
    SDL_FreeSurface(kept);

    abandon = true;
    EXPECT_EQ(ImageDecode::Start(File("glass.png"), &abandon)->Take(error), nullptr);
    EXPECT_EQ(engine::TextureCache::Decode(data.string(), "art/glass", &abandon), nullptr);
    // The abandoned attempt must not leave a placeholder or a failure behind in the cache: the
    // same name still loads its real picture.
    const std::shared_ptr<engine::Texture> read = world.GetSystem<engine::TextureCache>().Get("art/glass", "test");
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->IsPlaceholder());
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << "an abandoned decode is no error of the file";
}

TEST_F(ImageDecodes, APreparedImageJoinsTheCacheWithThePixelsOfOneReadOnTheSpot)
{
    auto& cache = world.GetSystem<engine::TextureCache>();
    // Preparing logs nothing, even for the unreadable file and the one that does not exist. The
    // error for broken.png appears at its Get further down, and nowhere.png stays unreported
    // because no one asks for it, hence exactly one message in the end.
    cache.Prepare("art/glass");
    cache.Prepare("art/broken");
    cache.Prepare("art/nowhere");
    EXPECT_TRUE(cache.CollectPrepared());
    const std::shared_ptr<engine::Texture> prepared = cache.Get("art/glass");
    ASSERT_NE(prepared, nullptr);
    EXPECT_FALSE(prepared->IsPlaceholder());
    EXPECT_EQ(prepared->Name(), File("glass.png"));
    EXPECT_EQ(Pixels(*prepared->Surface()), SdlImagePixels(File("glass.png")));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << "a bad image is reported by whoever asks for it";
    EXPECT_TRUE(cache.Get("art/broken")->IsPlaceholder());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"art/broken.png: not an image that can be read (Unsupported image format)"});
}

// A PNG's start: the signature and IHDR of a 4x4 image of `depth` bits and `colour` type, then chunks
// of `types`, each with 3 bytes of data, then the image data's chunk header.
std::vector<std::uint8_t> PngHead(std::uint8_t depth, std::uint8_t colour, std::vector<std::string> types = {})
{
    // The signature takes bytes 0-7 and IHDR the rest up to 32: width and height at 16-23, depth
    // at 24, colour type at 25, interlacing at 28. The four bytes from 29 fill the checksum's
    // place with the same values for every depth and type, so a reader that verified checksums
    // would refuse these heads.
    std::vector<std::uint8_t> head{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 0, 0, 4, 0, 0, 0, 4, depth, colour, 0, 0, 0, 1, 2, 3, 4};
    types.push_back("IDAT");
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte checksum, so each extra one
    // adds 15 bytes. IDAT comes last and stops after its type.
    for (const std::string& type : types) {
        head.insert(head.end(), {0, 0, 0, 3});
        head.insert(head.end(), type.begin(), type.end());
        if (type != "IDAT")
            head.insert(head.end(), {1, 2, 3, 9, 9, 9, 9});
    }
    return head;
}

// Takes the head by value, so the caller's bytes stay as they are; byte 28 is IHDR's interlace
// method.
std::vector<std::uint8_t> Interlaced(std::vector<std::uint8_t> head)
{
    head[28] = 1;
    return head;
}

TEST_F(ImageDecodes, OnlyEightBitRgbOrRgbaPngsWithoutColourChunksAreLeftToABrowser)
{
    struct Case {
        std::vector<std::uint8_t> head;
        bool plain;
        const char* what;
    };
    // 33 bytes of signature and IHDR, 15 of text chunk and 8 of IDAT header make 56. Without the
    // last 8 the data ends exactly where the next chunk should begin.
    std::vector<std::uint8_t> truncated = PngHead(8, 6, {"tEXt"});
    truncated.resize(truncated.size() - 8);
    // A text chunk claiming 4 GB less 12 bytes, which a sum of 32 bits would take for none.
    std::vector<std::uint8_t> endless = PngHead(8, 6, {"tEXt"});
    // The text chunk's length starts at byte 33, right after IHDR. It becomes 0xFFFFFFF4, and
    // adding the 12 bytes around the data gives 0 in 32 bits, which would leave a walk over the
    // chunks standing still.
    std::fill_n(endless.begin() + 33, 4, 0xFF);
    endless[36] = 0xF4;
    std::vector<std::uint8_t> notPng = PngHead(8, 6);
    notPng[1] = 'J';
    const Case cases[] = {
        {PngHead(8, 6), true, "RGBA"},
        {PngHead(8, 2), true, "RGB"},
        {PngHead(8, 6, {"tEXt", "pHYs", "tIME", "iTXt", "zTXt"}), true, "text, size and time"},
        {PngHead(16, 6), false, "16 bits"},
        {PngHead(8, 3), false, "a palette"},
        {PngHead(8, 0), false, "grey"},
        {PngHead(8, 4), false, "grey and alpha"},
        {PngHead(8, 6, {"gAMA"}), false, "gamma"},
        {PngHead(8, 6, {"pHYs", "iCCP"}), false, "a colour profile"},
        {PngHead(8, 6, {"sRGB"}), false, "sRGB"},
        {PngHead(8, 2, {"tRNS"}), false, "a transparent colour"},
        {Interlaced(PngHead(8, 6)), false, "interlaced"},
        {truncated, false, "cut before its image data"},
        {endless, false, "a chunk longer than the file"},
        {notPng, false, "no PNG signature"},
        {{}, false, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageDecode::IsPlainPng(c.head), c.plain) << c.what;

    // What the engine writes itself.
    std::ifstream file(File("glass.png"), std::ios::binary);
    // The extra brackets round the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(ImageDecode::IsPlainPng(written));
}

} // namespace
} // namespace rendertest
