// The bookkeeping of the user interface's pictures on the GPU: one upload per picture, another when its
// version or size changes, none otherwise, and textures freed when forgotten, unused or broken.

#include "RenderTestSupport.h"

#include "engine/render/TextureCache.h"

#include <map>

namespace engine::testing {
namespace {

// Counts what the cache asks of the GPU; textures are numbered from 1.
class FakeBackend final : public TextureBackend {
public:
    // Textures start at 1, so 0 is never handed out here and the tests can read 0 as "no texture".
    std::uint32_t create(const Image& image) override {
        ++creates;
        live[next] = image.version;
        return next++;
    }
    void update(std::uint32_t texture, const Image& image) override {
        ++updates;
        // at() throws for a texture that was never created or is already destroyed, so a late
        // update fails the test instead of quietly adding an entry.
        live.at(texture) = image.version;
    }
    void destroy(std::uint32_t texture) override { EXPECT_EQ(live.erase(texture), 1u) << "destroyed twice"; }

    int creates = 0;
    int updates = 0;
    std::map<std::uint32_t, std::uint64_t> live;  // texture → the version last uploaded to it

private:
    std::uint32_t next = 1;
};

// Four bytes per pixel, all of them 200: a 4x4 picture holds 4 * 4 * 4 = 64 bytes, the size the
// broken picture's log message is checked for.
Image picture(int width, int height, std::uint64_t version = 1) {
    return Image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200), version};
}

class Pictures : public ::testing::Test {
protected:
    FakeBackend backend_;
    // Declared after backend_, so it is destroyed first and can still hand its textures back to a
    // living backend.
    TextureCache cache_{backend_};
};

TEST_F(Pictures, AreUploadedOnceAndAgainOnlyWhenTheirVersionOrSizeChanges) {
    Image icon = picture(4, 4);
    const std::uint32_t texture = cache_.textureFor(icon);
    EXPECT_NE(texture, 0u);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(cache_.textureFor(icon), texture);
        cache_.endFrame();
    }
    EXPECT_EQ(backend_.creates, 1);
    EXPECT_EQ(backend_.updates, 0);

    icon.version = 2;
    EXPECT_EQ(cache_.textureFor(icon), texture);
    EXPECT_EQ(backend_.updates, 1);
    EXPECT_EQ(backend_.live.at(texture), 2u);

    icon = picture(8, 2, 2);  // a new size, same version: still stale
    cache_.textureFor(icon);
    // The resize goes through update on the existing texture, which is why creates stays at 1.
    EXPECT_EQ(backend_.updates, 2);
    EXPECT_EQ(backend_.creates, 1);
}

TEST_F(Pictures, EachPictureHasItsOwnTexture) {
    // Size, version and pixels are equal, so only being separate objects tells the two apart.
    Image a = picture(2, 2), b = picture(2, 2);
    EXPECT_NE(cache_.textureFor(a), cache_.textureFor(b));
    EXPECT_EQ(cache_.size(), 2u);
}

TEST_F(Pictures, AreFreedWhenForgottenOrUnusedForAWhile) {
    Image kept = picture(2, 2), dropped = picture(2, 2), forgotten = picture(2, 2);
    cache_.textureFor(dropped);
    cache_.textureFor(forgotten);
    cache_.forget(&forgotten);
    EXPECT_EQ(backend_.live.size(), 1u);
    // Runs MaxIdleFrames + 1 times. Only kept is asked for in each frame, so dropped passes the
    // limit on the last one.
    for (std::int64_t frame = 0; frame <= TextureCache::MaxIdleFrames; ++frame) {
        cache_.textureFor(kept);
        cache_.endFrame();
    }
    EXPECT_EQ(cache_.size(), 1u) << "the one not drawn for longer than the idle limit is gone";
    EXPECT_EQ(backend_.live.size(), 1u);
    cache_.textureFor(dropped);
    // One create each for dropped, forgotten and kept makes three; dropped coming back is the
    // fourth.
    EXPECT_EQ(backend_.creates, 4) << "drawn again, it is uploaded again";
}

TEST_F(Pictures, ThatAreEmptyOrBrokenGetNoTextureAndABrokenOneIsReportedOncePerVersion) {
    LogCapture log;
    Image empty;
    EXPECT_EQ(cache_.textureFor(empty), 0u);
    EXPECT_EQ(log.count(log::Level::Error), 0u);

    Image broken = picture(4, 4);
    EXPECT_NE(cache_.textureFor(broken), 0u);
    // Leaves 10 of the 64 bytes a 4x4 picture needs. The version moves on as well, since an
    // unchanged one would count as already uploaded.
    broken.rgba.resize(10);
    broken.version = 2;
    EXPECT_EQ(cache_.textureFor(broken), 0u);
    // Asking again at the same version still gives 0 but must not log again, so the count below
    // stays at 1.
    EXPECT_EQ(cache_.textureFor(broken), 0u);
    EXPECT_TRUE(log.has(log::Level::Error, {"4x4", "10 bytes", "64"}));
    EXPECT_EQ(log.count(log::Level::Error), 1u);
    EXPECT_TRUE(backend_.live.empty()) << "the stale texture of the broken picture is freed";
    broken.version = 3;
    cache_.textureFor(broken);
    EXPECT_EQ(log.count(log::Level::Error), 2u);
}

TEST(TextureCache, FreesEveryTextureWhenItGoes) {
    FakeBackend backend;
    Image a = picture(1, 1), b = picture(1, 1);
    {
        // The inner scope ends the cache while the backend lives on, so what is left in it can be
        // checked.
        TextureCache cache(backend);
        cache.textureFor(a);
        cache.textureFor(b);
    }
    EXPECT_TRUE(backend.live.empty());
}

}  // namespace
}  // namespace engine::testing
