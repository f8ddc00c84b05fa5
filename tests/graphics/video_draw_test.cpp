// video_draw: the current picture of the video player copied into a surface
// of the video's size on the OpenGL device, and the surface dropped once the
// player has shut down.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/core/timing.h"
#include "engine/file/file_state.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_table.h"
#include "engine/host/os_builtins.h"
#include "engine/host/video_player.h"
#include "engine/file/async_request.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "platform/media/media_decoder.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/gl_pixel_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"

namespace {

// Plays a two-picture video, written to a temporary file, through the video built-ins and reads
// back the surface that video_draw fills. Time comes from a fake clock, so the second picture is
// due when the test advances it, however slowly the test runs. Both pictures are reached in the
// same order: wait for the decoder, update the player, then draw.
class VideoDrawTest : public GlPixelFixture<ValueTest> {
protected:
    void SetUp() override {
        GlPixelFixture::SetUp();
        if (!GlReady()) return;
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        OS_RegisterVideoBuiltins();
        Timing_Init();
        m_path = (std::filesystem::temp_directory_path() /
                  ("vantor_video_draw_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".mkv"))
                     .string();
        std::string error;
        ASSERT_TRUE(Media_WriteTestVideo(m_path.c_str(), {0xFF0000, 0x0000FF}, 6, 4, 10, 0, &error)) << error;
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there is no device and nothing of the
        // player to take down.
        if (m_system) {
            Video_Shutdown();
            Video_FreeDrawSurface();
            File_ResetState();
            Function_FreeTable();
            Value_ResetState();
            std::filesystem::remove(m_path);
        }
        GlPixelFixture::TearDown();
    }

    std::vector<double> Draw() {
        const CValue result = CallBuiltinByName("video_draw", {});
        std::vector<double> out;
        // A result that is not an array gives an empty list, which the size check in the test
        // catches before drawn[0] is read.
        if (result.raw()->kind != VALUE_ARRAY) return out;
        for (int i = 0; i < result.raw()->arr->m_length; ++i) out.push_back(result.raw()->arr->m_elements[i].real);
        return out;
    }

    CFakeClock m_clock{1000000};
    // Declared after m_clock, so it is destroyed first and the clock outlives the scope that
    // refers to it.
    ClockScope m_scope{m_clock};
    std::string m_path;
};

TEST_F(VideoDrawTest, ThePictureLandsInASurfaceOfTheVideosSize) {
    EXPECT_EQ(Draw(), (std::vector<double>{-1, -1, -1}));
    CallBuiltinByName("video_open", {CValue(m_path.c_str())});
    Video_WaitForDecoder();
    Video_Update();
    std::vector<double> drawn = Draw();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], 0);
    const int32_t surface = static_cast<int32_t>(drawn[1]);
    ASSERT_TRUE(Surface_Exists(surface));
    EXPECT_EQ(Surface_GetWidth(surface), 6);
    EXPECT_EQ(Surface_GetHeight(surface), 4);
    // The far corner of the 6 by 4 picture. Red, 0xFF0000 in the file, reads back as 0xFF0000FF,
    // with alpha in the top byte and red in the lowest.
    EXPECT_EQ(SurfacePixel(surface, 5, 3), 0xFF0000FFu);
    // A tenth of a second in microseconds, enough for the blue picture to replace the red one.
    m_clock.Advance(100000);
    Video_WaitForDecoder();
    Video_Update();
    drawn = Draw();
    EXPECT_EQ(drawn[1], surface) << "the same surface while the size stays";
    EXPECT_EQ(SurfacePixel(surface, 0, 0), 0xFFFF0000u);
    CallBuiltinByName("video_close", {});
    Video_Update();
    Video_Update();
    // A closed player answers as one that was never opened does.
    EXPECT_EQ(Draw(), (std::vector<double>{-1, -1, -1}));
    EXPECT_FALSE(Surface_Exists(surface));
}

}  // namespace
