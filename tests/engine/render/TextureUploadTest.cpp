#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureUploads.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::Texture;

// Not of one colour, so it is uploaded rather than filled.
std::shared_ptr<Texture> Striped(int width, int height)
{
    return Texture::Create(width, height, "striped", [](int x, int) {
        return x % 2 ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{0.5f, 0.5f, 0.5f, 1.0f};
    });
}

using TextureUploads = RenderFixture;

// A frame's share is counted in pixels: a 1024x1024 image takes all of it, so the small ones queued
// after it wait for the next frame, and a large one goes up alone even though it fills a share.
TEST_F(TextureUploads, QueuedUploadsGoUpAShareOfPixelsAtEachFramesEndTheFirstWhateverItsSize)
{
    static_assert(engine::TextureUploads::BytesPerFrame == std::size_t{1024} * 1024 * 4);
    const std::vector<std::shared_ptr<Texture>> textures{Striped(1024, 1024), Striped(16, 16), Striped(16, 16),
                                                         Striped(1024, 1024), Striped(1100, 1024)};
    for (const auto& texture : textures)
        renderer.QueueUpload(texture);
    ASSERT_EQ(renderer.QueuedUploads(), textures.size());
    EXPECT_FALSE(textures[0]->IsUploadedTo(renderer.Device()));

    const std::vector<std::size_t> leftAfterEachFrame{4, 2, 1, 0};
    for (std::size_t frame = 0; frame < leftAfterEachFrame.size(); ++frame) {
        world.Tick();
        EXPECT_EQ(renderer.QueuedUploads(), leftAfterEachFrame[frame]) << "frame " << frame + 1;
    }
    for (const auto& texture : textures)
        EXPECT_TRUE(texture->IsUploadedTo(renderer.Device()));
}

TEST_F(TextureUploads, TexturesGoneOrOnTheDeviceAlreadyCostNothingAndOneColourIsNeverQueued)
{
    auto onDevice = Striped(1024, 1024);
    onDevice->Upload(renderer.Device());
    auto gone = Striped(1024, 1024);
    const auto waiting = Striped(1024, 1024);
    renderer.QueueUpload(onDevice);
    renderer.QueueUpload(gone);
    renderer.QueueUpload(waiting);
    renderer.QueueUpload(Texture::Filled(1024, 1024, "black", {0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(renderer.QueuedUploads(), 3u);
    gone.reset();
    world.Tick();
    EXPECT_EQ(renderer.QueuedUploads(), 0u);
    EXPECT_TRUE(waiting->IsUploadedTo(renderer.Device()));

    renderer.QueueUpload(Striped(8, 8));
    renderer.FinishUploads();
    EXPECT_EQ(renderer.QueuedUploads(), 0u);
}

} // namespace
} // namespace rendertest
