// A video's sound plays through a source of the mixer at the video's volume.
#include <cstdio>
#include <string>

#include "engine/host/video_player.h"
#include "platform/media/media_decoder.h"
#include "tests/support/audio_fixture.h"

namespace {

// The fixture writes a small video with a tone to a temporary file and plays it on the test's own
// clock. Step moves that clock and the player, while Measure pulls mixed sound and reduces it to a
// peak and a pitch count.
class VideoSoundTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The test name in the path keeps the tests of this fixture from sharing a file.
        m_path = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/vantor_video_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mkv";
        std::string error;
        ASSERT_TRUE(Media_WriteTestVideo(m_path.c_str(), {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, 16, 8, 10, 441,
                                         &error))
            << error;
    }
    void TearDown() override {
        // The player is shut down first: it may still have the file open, and its sound runs
        // through a mixer source that the base class is about to tear down.
        Video_Shutdown();
        std::remove(m_path.c_str());
        AudioTest::TearDown();
    }
    void Step(int64_t ms) {
        // The clock counts microseconds. Waiting for the decoder before the update makes the
        // result independent of how fast the decoding thread runs.
        m_clock.Advance(ms * 1000);
        Video_WaitForDecoder();
        Video_Update();
    }
    // Left channel of `frames` mixed frames: its peak and its rising zero crossings.
    void Measure(int32_t frames, float* peak, int* crossings) {
        *peak = 0.0f;
        *crossings = 0;
        float previous = 0.0f;
        // Mixes in blocks of 480 frames, so a count that is not a multiple of 480 is rounded up.
        for (int32_t done = 0; done < frames; done += 480) {
            const std::vector<float> out = Mix(480);
            for (size_t i = 0; i < out.size(); i += 2) {
                *peak = std::max(*peak, std::fabs(out[i]));
                // `previous` carries over from block to block, so a crossing that falls between
                // two blocks is still counted.
                if (previous < 0.0f && out[i] >= 0.0f) ++*crossings;
                previous = out[i];
            }
        }
    }
    std::string m_path;
};

TEST_F(VideoSoundTest, TheToneReachesTheMixerAndFollowsTheVolume) {
    Video_Open(m_path.c_str());
    Video_SetVolume(0.5);
    Step(0);
    Step(100);
    float peak = 0.0f;
    int crossings = 0;
    // 0.1 s of a 441 Hz tone: about 44 rising zero crossings.
    Measure(kRate / 10, &peak, &crossings);
    EXPECT_NEAR(crossings, 44, 2);
    // The tone peaks at 12000 of 32768, about 0.366, and half volume brings that to about 0.183.
    EXPECT_NEAR(peak, 0.5f * 12000.0f / 32768.0f, 0.03f);
    EXPECT_NEAR(Video_GetVolume(), 0.5, 1e-6);

    Video_SetVolume(0.0);
    Step(100);
    Mix(2400);  // the gain ramp settles
    Measure(kRate / 20, &peak, &crossings);
    EXPECT_LT(peak, 0.001f);
}

TEST_F(VideoSoundTest, PausingSilencesTheSound) {
    Video_Open(m_path.c_str());
    Step(0);
    Step(50);
    Video_Pause();
    Mix(2400);
    float peak = 1.0f;
    int crossings = 0;
    Measure(kRate / 20, &peak, &crossings);
    // Exactly zero, unlike the small bound used for volume 0: a paused video adds nothing to the
    // mix.
    EXPECT_EQ(peak, 0.0f);
}

}  // namespace
