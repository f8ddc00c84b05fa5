// Recording through an injected capture device: device lists, starting and
// stopping, and the buffers the tick hands out once a tenth of a second is
// waiting.
#include "engine/audio/audio_recording.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/io_state.h"
#include "platform/audio/audio_device.h"
#include "tests/support/audio_fixture.h"

namespace {

// The fixture puts a fake device list under the recording code and drives it by hand: a test
// delivers samples to the fake, runs a tick and reads back the posted events. The script I/O state
// is reset before and after a test, so buffers made from captured samples do not carry over into
// the next one.
class RecordingTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The fake keeps a pointer to m_names, not a copy, so a test can change the list later and
        // the next count sees the change.
        AudioCapture_SetFake(&m_names);
        Io_ResetState();
    }
    void TearDown() override {
        AudioTest::TearDown();
        // Drops that pointer while m_names still exists; left in place it would dangle once the
        // fixture is destroyed.
        AudioCapture_SetFake(nullptr);
        Io_ResetState();
    }
    // Events() hands out what was posted since the last call, so a second call here does not
    // return the earlier buffers again.
    std::vector<PostedEvent> RecordingEvents() {
        std::vector<PostedEvent> out;
        for (const PostedEvent& e : Events()) {
            if (e.subtype == ASYNC_AUDIO_RECORDING) out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> m_names = {"Desk microphone"};
};

TEST_F(RecordingTest, CapturedSamplesArriveInBuffersOnceATenthOfASecondWaits) {
    EXPECT_EQ(Audio_StartRecording(0), -1);  // before any count the list is empty
    EXPECT_NE(ConsoleText().find("audio_start_recording: device 0 not available\n"), std::string::npos);
    ASSERT_EQ(Audio_GetRecorderCount(), 1);
    EXPECT_STREQ(Audio_GetRecorderName(0), "Desk microphone");
    const int32_t recording = Audio_StartRecording(0);
    EXPECT_EQ(recording, 0);
    EXPECT_EQ(Audio_StartRecording(0), -1);
    EXPECT_NE(ConsoleText().find("audio_start_recording: device 0 already recording\n"), std::string::npos);

    // At two bytes a sample these 1600 samples are 3200 bytes, a tenth of a second at 16000
    // samples a second.
    const std::vector<int16_t> samples(1600, 123);
    AudioCapture_FakeDeliver(samples.data(), 1600);  // exactly a tenth: it waits
    Tick();
    EXPECT_TRUE(RecordingEvents().empty());
    // One more sample passes the limit, and the whole backlog goes out at once: 1601 samples, so
    // data_len is 3202.
    AudioCapture_FakeDeliver(samples.data(), 1);
    Tick();
    const std::vector<PostedEvent> events = RecordingEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Real("data_len"), 3202);
    EXPECT_EQ(events[0].Real("channel_index"), 0);
    // The samples wait in a new fast script buffer, read from its start.
    const IBuffer* buffer = Buffer_Get(int32_t(events[0].Real("buffer_id")));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->m_kind, BUFFER_FAST);
    EXPECT_EQ(buffer->m_usedSize, 3202);
    EXPECT_EQ(buffer->m_position, 0);
    int16_t last = 0;
    // Byte 3200 starts sample 1600, the one delivered separately, which shows that the two
    // deliveries were joined in order.
    std::memcpy(&last, buffer->m_data + 3200, 2);
    EXPECT_EQ(last, 123);
    AudioCapture_FakeDeliver(samples.data(), 1600);
    AudioCapture_FakeDeliver(samples.data(), 1);
    Tick();
    const std::vector<PostedEvent> second = RecordingEvents();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].Real("buffer_id"), events[0].Real("buffer_id"));  // the script owns the first

    EXPECT_EQ(Audio_StopRecording(recording), 0);
    EXPECT_EQ(Audio_StopRecording(recording), -1);
    EXPECT_NE(ConsoleText().find("audio_stop_recording : recorder 0 is not currently recording\n"),
              std::string::npos);
    EXPECT_EQ(Audio_StartRecording(0), 0);  // the freed slot is used again
}

TEST_F(RecordingTest, DeviceIndexesOutsideTheListAreRefused) {
    Audio_GetRecorderCount();
    EXPECT_EQ(Audio_StartRecording(-1), -1);
    EXPECT_NE(ConsoleText().find("audio_start_recording: device -1 out of range\n"), std::string::npos);
    // Index 1 is just past the single device. It gets the "not available" text, while a negative
    // index gets "out of range".
    EXPECT_EQ(Audio_StartRecording(1), -1);
    EXPECT_NE(ConsoleText().find("audio_start_recording: device 1 not available\n"), std::string::npos);
    m_names.clear();
    EXPECT_EQ(Audio_GetRecorderCount(), 0);
}

}  // namespace
