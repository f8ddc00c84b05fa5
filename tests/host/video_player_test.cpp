// The video player on videos the test writes itself: pictures in order, the
// clock, seeking, pausing, looping, the end, and damaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/timing.h"
#include "engine/file/file_state.h"
#include "engine/host/video_player.h"
#include "engine/file/async_request.h"
#include "platform/media/media_decoder.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/host_fixture.h"

namespace {

// Plays a four-colour clip, written afresh for each test, against a fake clock that moves only
// when a test steps it. Each step advances the clock, waits for the decoder and runs the per-frame
// update, so the picture, position, state and queued events can be checked at exact times. A
// picture lasts 100 ms, which lets the colour at the centre tell how far playback has come. The
// player and the event queue outlive a single test, so the teardown shuts the player down and
// resets the file state.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr int32_t kWidth = 16, kHeight = 8;

class VideoPlayerTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Timing_Init();
        File_ResetState();
        m_path = Dir() + "/clip.mkv";
        std::string error;
        // Four pictures at 10 a second make the 400 ms that the tests reckon with. If writing
        // fails, the test body is skipped.
        ASSERT_TRUE(Media_WriteTestVideo(m_path.c_str(), {kRed, kGreen, kBlue, kWhite}, kWidth, kHeight, 10, 440,
                                         &error))
            << error;
    }
    void TearDown() override {
        Video_Shutdown();
        File_ResetState();
        TempDirTest::TearDown();
    }

    // One frame `ms` after the last: the clock moves, the decoder catches up
    // with it, then the per-frame step runs.
    void Step(int64_t ms) {
        // The clock counts microseconds, so a step of 100 ms advances it by 100000.
        m_clock.Advance(ms * 1000);
        // Without this wait the picture found by the update would depend on how quickly the
        // decoder happened to run.
        Video_WaitForDecoder();
        Video_Update();
    }

    // The centre pixel of the current picture as 0xRRGGBB (-1: no picture).
    int64_t Colour() {
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        if (!Video_CopyFrame(pixels.data(), kWidth, kHeight)) return -1;
        // Row 4, column 8 of a 16-pixel row is pixel 72, so its four bytes start at 288.
        const size_t at = (static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
        // The buffer starts zeroed, so a copy that reports success but writes nothing also counts
        // as no picture.
        if (pixels[at + 3] != 255) return -1;
        return (pixels[at] << 16) | (pixels[at + 1] << 8) | pixels[at + 2];
    }

    std::vector<std::string> Events() {
        std::vector<std::string> types;
        // Dispatching empties the queue: each call returns the events since the last one, and
        // tests also call it just to drop earlier events.
        Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
            EXPECT_EQ(subtype, VIDEO_EVENT_SUBTYPE);
            const AsyncEventEntry* type = AsyncEventMap_Find(map, "type");
            types.push_back(type != nullptr ? type->text : "?");
        });
        return types;
    }

    CFakeClock m_clock{1000000};
    // Declared after the clock it refers to, so it is installed after the clock exists and removed
    // before the clock goes. It is in place before SetUp runs.
    ClockScope m_scope{m_clock};
    std::string m_path;
};

using Strings = std::vector<std::string>;

TEST_F(VideoPlayerTest, PlaysPicturesInOrderThenClosesAndAnnouncesTheEnd) {
    Video_Open(m_path.c_str());
    EXPECT_EQ(Video_GetStatus(), 1);
    // 0 means open and -1 means not open, so this is no plain truth value.
    EXPECT_EQ(Video_IsOpen(), 0);
    EXPECT_EQ(Video_GetWidth(), kWidth);
    EXPECT_EQ(Video_GetHeight(), kHeight);
    EXPECT_NEAR(Video_GetDuration(), 400.0, 1.0);
    // No time passes, but the update turns the status from 1 to 2 and queues the start event.
    Step(0);
    EXPECT_EQ(Video_GetStatus(), 2);
    EXPECT_EQ(Events(), Strings{"video_start"});
    const uint32_t expected[] = {kRed, kGreen, kBlue, kWhite};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) Step(100);
        EXPECT_EQ(Colour(), expected[i]) << "picture " << i;
        EXPECT_EQ(Video_GetPosition(), 100.0 * i);
    }
    // Past the end: close requested, then closing, then released and announced.
    Step(150);
    // 300 + 150 = 450 ms lies past the 400 ms end. The status drops to 0 at once, while the end
    // event waits two more updates, until state 9.
    EXPECT_EQ(Video_State(), 6);
    EXPECT_EQ(Video_GetStatus(), 0);
    EXPECT_EQ(Events(), Strings{});
    Step(16);
    EXPECT_EQ(Video_State(), 8);
    EXPECT_EQ(Events(), Strings{});
    Step(16);
    EXPECT_EQ(Video_State(), 9);
    EXPECT_EQ(Events(), Strings{"video_end"});
    EXPECT_EQ(Video_IsOpen(), -1);
    EXPECT_EQ(Colour(), -1);
    // A shut-down player takes the next video.
    Video_Open(m_path.c_str());
    EXPECT_EQ(Video_GetStatus(), 1);
}

TEST_F(VideoPlayerTest, LoopRestartsAtTheStartWithAnotherStartEvent) {
    Video_Open(m_path.c_str());
    Video_SetLoop(1);
    EXPECT_EQ(Video_IsLooping(), 1);
    Step(0);
    Events();
    // The last picture shows from 300 ms; the video lasts 400 ms.
    for (int i = 0; i < 3; ++i) Step(100);
    EXPECT_EQ(Events(), Strings{});
    // Reaches 400 ms, the full length: the position returns to 0 and the status stays 2 instead of
    // closing.
    Step(100);
    EXPECT_EQ(Video_GetStatus(), 2);
    EXPECT_EQ(Events(), Strings{"video_start"});
    EXPECT_EQ(Video_GetPosition(), 0.0);
    Step(0);
    EXPECT_EQ(Colour(), kRed);
    Step(100);
    EXPECT_EQ(Colour(), kGreen);
}

TEST_F(VideoPlayerTest, SeeksOnceStartedAndRefusesBefore) {
    Video_Open(m_path.c_str());
    {
        ConsoleCapture debug(DebugConsole);
        Video_SeekTo(200);
        EXPECT_EQ(debug.Text(), "Error seeking video (No capability)\n");
    }
    Step(0);
    Events();
    // The position changes and a new start event is queued at once; the picture is checked after
    // the next step.
    Video_SeekTo(200);
    EXPECT_EQ(Video_GetPosition(), 200.0);
    EXPECT_EQ(Events(), Strings{"video_start"});
    Step(0);
    EXPECT_EQ(Colour(), kBlue);
    Video_SeekTo(100);
    Step(0);
    EXPECT_EQ(Colour(), kGreen);
    Step(100);
    EXPECT_EQ(Colour(), kBlue);
}

TEST_F(VideoPlayerTest, PauseHoldsThePositionAndResumeStartsAgain) {
    Video_Open(m_path.c_str());
    Step(0);
    Step(100);
    Video_Pause();
    EXPECT_EQ(Video_GetStatus(), 3);
    Events();
    // Counted as playing time, these 250 ms would lead to 350 ms and the white picture.
    Step(250);
    EXPECT_EQ(Video_GetPosition(), 100.0);
    EXPECT_EQ(Colour(), kGreen);
    // A paused video is not closed by a close request.
    Video_RequestClose();
    EXPECT_EQ(Video_State(), 5);
    Video_Resume();
    EXPECT_EQ(Video_GetStatus(), 2);
    EXPECT_EQ(Events(), Strings{"video_start"});
    // Goes on from 100 ms to 200 ms, the blue picture, so the time spent paused is not made up.
    Step(100);
    EXPECT_EQ(Colour(), kBlue);
    Video_RequestClose();
    EXPECT_EQ(Video_State(), 6);
}

TEST_F(VideoPlayerTest, OpeningWhileAVideoIsOpenIsRefused) {
    Video_Open(m_path.c_str());
    Step(0);
    ConsoleCapture debug(DebugConsole);
    Video_Open(m_path.c_str());
    EXPECT_EQ(debug.Text(), "Please close video player before attempting to play a new one\n");
    // The refused call leaves the first video playing.
    EXPECT_EQ(Video_GetStatus(), 2);
}

TEST_F(VideoPlayerTest, VolumeAskedForBeforeTheSoundExistsIsKept) {
    EXPECT_EQ(Video_GetVolume(), 1.0);
    Video_Open(m_path.c_str());
    Video_SetVolume(0.25);
    // No mixer runs here: the sound is dropped and the volume stays asked for.
    Step(0);
    EXPECT_EQ(Video_GetVolume(), 1.0);
    EXPECT_EQ(Video_GetStatus(), 2);
}

TEST_F(VideoPlayerTest, DamagedFilesGiveNoPlayerAndNoCrash) {
    std::ifstream in(m_path, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that 40 bytes are a real cut and that the 64 inverted bytes leave most of the
    // file as it was.
    ASSERT_GT(good.size(), 200u);
    std::string flipped = good;
    for (size_t i = 0; i < 64 && i < flipped.size(); ++i) flipped[i] = static_cast<char>(~flipped[i]);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not a video at all"},
        {"header only", good.substr(0, 40)},
        {"damaged header", flipped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Dir() + "/bad.mkv";
        WriteFile(path, c.bytes);
        ConsoleCapture debug(DebugConsole);
        Video_Open(path.c_str());
        EXPECT_NE(debug.Text().find("Video player being freed\n"), std::string::npos);
        EXPECT_EQ(Video_GetStatus(), 0);
        EXPECT_EQ(Video_IsOpen(), -1);
        EXPECT_EQ(Video_State(), -1);
        // The per-frame step also has to cope with there being no player.
        Video_Update();
    }
    Video_Open((Dir() + "/missing.mkv").c_str());
    EXPECT_EQ(Video_IsOpen(), -1);
}

TEST_F(VideoPlayerTest, CutOrGarbledFilesPlayWhatTheyHoldAndEnd) {
    std::ifstream in(m_path, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string garbled = good;
    // Alters each seventh byte of the middle third. The new value differs from the old by 30 times
    // the byte plus 5, an odd number, so no altered byte can keep its value.
    for (size_t i = good.size() / 3; i < good.size() * 2 / 3; i += 7) garbled[i] = static_cast<char>(garbled[i] * 31 + 5);
    for (const std::string& bytes : {good.substr(0, good.size() * 2 / 3), garbled}) {
        const std::string path = Dir() + "/bad.mkv";
        WriteFile(path, bytes);
        Video_Open(path.c_str());
        // Refused outright or played to its end: either way the player ends shut down or absent.
        for (int i = 0; i < 12 && Video_IsOpen() == 0; ++i) Step(100);
        EXPECT_EQ(Video_IsOpen(), -1);
    }
}

}  // namespace
