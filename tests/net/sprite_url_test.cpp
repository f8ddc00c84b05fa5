// Sprites added from http URLs through the real download: the image arrives
// from the loopback test server and fills the sprite; a body over the
// download limit is refused and the sprite stays empty.
#include <chrono>
#include <string>
#include <thread>

#include "engine/assets/sprite_download_provider.h"
#include "engine/net/http/sprite_download_install.h"
#include "engine/net/http/http_builtins.h"
#include "engine/net/http/http_request.h"
#include "engine/net/net_state.h"
#include "tests/support/sprite_runtime_fixture.h"
#include "tests/support/http_test_server.h"

namespace {

using image_fixtures::Rgba;

class SpriteUrlDownloadTest : public SpriteRuntimeTest {
protected:
    void SetUp() override {
        SpriteRuntimeTest::SetUp();
    }
    void TearDown() override {
        Net_ResetState();
        SpriteRuntimeTest::TearDown();
    }
    // Dispatches until an image event arrives (a minute at most: the 32 MB body
    // of the limit test takes a while under the sanitizers on a loaded machine).
    AsyncEventMap WaitForImage() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            std::vector<AsyncEventMap> events = ImageEvents();
            if (!events.empty()) return events[0];
            std::this_thread::yield();
        }
        ADD_FAILURE() << "no image event";
        return {};
    }
    CHttpTestServer m_server;
    // The program's downloads: through the HTTP layer.
    ProviderScope<ISpriteDownloadProvider> m_assets{SpriteDownload_SetProvider, &SpriteDownload_EngineProvider()};
};

TEST_F(SpriteUrlDownloadTest, ImageFromAUrlFillsTheSprite) {
    const std::vector<uint8_t> png = Png(8, 2, [](int x, int) { return Rgba(uint8_t(x), 0, 0); });
    m_server.SetPage("/strip.png", 200, std::string(png.begin(), png.end()));
    const int32_t index = Sprite_Add(m_server.Url("/strip.png").c_str(), 2, false, false, false, 0, 0, false);
    ASSERT_GE(index, 0);
    const AsyncEventMap event = WaitForImage();
    EXPECT_EQ(Number(event, "status"), 0);
    EXPECT_EQ(Number(event, "http_status"), 200);
    EXPECT_EQ(Sprite_Data(index)->frameCount, 2);
    EXPECT_EQ(Sprite_Data(index)->width, 4);
}

TEST_F(SpriteUrlDownloadTest, BodiesOverTheLimitAreRefused) {
    const std::string path = "/bytes/" + std::to_string(kSpriteDownloadMax + 1);
    const int32_t index = Sprite_Add(m_server.Url(path).c_str(), 1, false, false, false, 0, 0, false);
    ASSERT_GE(index, 0);
    const AsyncEventMap event = WaitForImage();
    EXPECT_EQ(Number(event, "status"), -1);
    EXPECT_EQ(Sprite_Data(index)->frameCount, 0);
    EXPECT_NE(m_debug.Text().find("larger than the limit"), std::string::npos);
}

}  // namespace
