// Buffer sounds and play queues over script buffers: argument checks, the
// copy of the samples, lengths, freeing, and the per-buffer events.
#include <algorithm>

#include "engine/audio/audio_queue.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/error.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/io_state.h"
#include "tests/support/audio_fixture.h"

namespace {

// Turns script buffers into sounds and play queues and checks the ids, lengths, refusals and
// events that come back. MakeBuffer fills buffers whose indices the tests then pass as buffer ids;
// the first buffer sound is 100000 and the first queue 200000. A queued buffer is reported at a
// tick, either after it was mixed to its end or after its queue was freed, so a test mixes or
// frees first, then ticks, then reads the events.
constexpr int32_t kU8 = 1, kS16 = 4;
constexpr int32_t kMono = 0, kStereo = 1;

class QueueTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Io_ResetState();
    }
    void TearDown() override {
        // Audio goes down while the script buffers still exist; they are dropped after it.
        AudioTest::TearDown();
        Io_ResetState();
    }
    // A script buffer of `bytes` bytes, all used, filled with `value`; the
    // table hands out the lowest free index, which must be `index`.
    IBuffer* MakeBuffer(int32_t index, int32_t bytes, uint8_t value = 0x40, int32_t kind = BUFFER_FIXED) {
        EXPECT_EQ(Buffer_Create(bytes, kind, 1), index);
        IBuffer* buffer = Buffer_Get(index);
        std::fill(buffer->m_data, buffer->m_data + bytes, value);
        // The fill writes straight into the memory, so the used size is set by hand. With 0 the
        // buffer counts as empty and a sound made from it is refused.
        buffer->m_usedSize = bytes;
        return buffer;
    }
    std::vector<PostedEvent> QueueEvents() {
        std::vector<PostedEvent> out;
        for (const PostedEvent& e : Events()) {
            if (e.subtype == ASYNC_AUDIO_PLAYBACK) out.push_back(e);
        }
        return out;
    }
};

TEST_F(QueueTest, BufferSoundLengthsRatesAndRefusals) {
    // 176400 bytes are 44100 stereo frames of 4 bytes, one second, and a length of 0 takes the
    // whole buffer. In 16-bit mono 88200 bytes are also one second.
    MakeBuffer(0, 176400);
    const int32_t stereo = Audio_CreateBufferSound(0, kS16, 44100, 0, 0, kStereo);
    EXPECT_EQ(stereo, 100000);
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(stereo), 1.0f);
    const int32_t mono = Audio_CreateBufferSound(0, kS16, 44100, 0, 88200, kMono);
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(mono), 1.0f);
    const int32_t slow = Audio_CreateBufferSound(0, kU8, 4000, 0, 8000, kMono);
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(slow), 1.0f);  // 4000 Hz is raised to 8000

    // 1001 bytes are not a whole number of 16-bit samples. The next request fails on its range:
    // 176000 + 1000 goes past the 176400 bytes in the buffer.
    EXPECT_EQ(Audio_CreateBufferSound(0, kS16, 44100, 0, 1001, kMono), -1);
    EXPECT_NE(ConsoleText().find("audio_create_buffer_sound: can't create buffer from this data"), std::string::npos);
    EXPECT_EQ(Audio_CreateBufferSound(0, kS16, 44100, 176000, 1000, kMono), -1);
    EXPECT_NE(ConsoleText().find("not enough data in buffer to create sound with offset 176000 length 1000"),
              std::string::npos);
    EXPECT_EQ(Audio_CreateBufferSound(3, kS16, 44100, 0, 0, kMono), -1);
    EXPECT_NE(ConsoleText().find("audio_create_buffer_sound: Invalid buffer id: 3\n"), std::string::npos);
    MakeBuffer(1, 64, 0, BUFFER_GROW);
    EXPECT_EQ(Audio_CreateBufferSound(1, kS16, 44100, 0, 0, kMono), -1);
    MakeBuffer(2, 64)->m_usedSize = 0;
    EXPECT_EQ(Audio_CreateBufferSound(2, kS16, 44100, 0, 0, kMono), -1);
    EXPECT_NE(ConsoleText().find("not queueing data, buffer 2 is empty"), std::string::npos);

    EXPECT_EQ(Audio_FreeBufferSound(mono), 1);
    EXPECT_EQ(Audio_FreeBufferSound(mono), 0);
}

TEST_F(QueueTest, BufferSoundKeepsItsSamplesWhenTheScriptBufferGoes) {
    MakeBuffer(0, 9600, 0x40);  // 0x4040 = 16448
    const int32_t sound = Audio_CreateBufferSound(0, kS16, 48000, 0, 0, kMono);
    Buffer_Free(0);
    const int32_t voice = Audio_PlaySound(Audio_InitPlayRequestPlain(sound, 1, true));
    ASSERT_NE(voice, -1);
    const std::vector<float> out = Mix(100);
    // Index 20 is the left channel of frame 10. 16448 / 32768 is about 0.502, and the centre gain
    // of about 0.707 brings it to 0.355.
    EXPECT_NEAR(out[20], 16448.0f / 32768.0f * 0.70710677f, 1e-4);  // centred: both speakers alike
}

TEST_F(QueueTest, PlayQueueReportsEachFinishedBufferAndTheRestWhenFreed) {
    for (int i = 0; i < 3; ++i) MakeBuffer(i, 960);  // 480 frames each
    const int32_t queue = Audio_CreatePlayQueue(kS16, 48000, kMono);
    EXPECT_EQ(queue, 200000);
    EXPECT_NE(ConsoleText().find("create queue 200000\n"), std::string::npos);
    int32_t voice = -1;
    for (int i = 0; i < 3; ++i) voice = Audio_QueueBufferSound(queue, i, 0, 0);
    ASSERT_NE(voice, -1);
    EXPECT_GT(Audio_PlaySound(Audio_InitPlayRequestPlain(queue, 1, false)), voice);  // the same record, a new id
    // Three buffers of 480 frames are 1440 frames, so one block of 1600 finishes them all. The
    // tick then posts their events in queue order.
    Mix(1600);
    Tick();
    std::vector<PostedEvent> events = QueueEvents();
    ASSERT_EQ(events.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[size_t(i)].Real("queue_id"), queue);
        EXPECT_EQ(events[size_t(i)].Real("buffer_id"), i);
        EXPECT_EQ(events[size_t(i)].Real("queue_shutdown"), 0);
    }
    EXPECT_TRUE(Audio_State().bufferSounds[0] == nullptr);  // freed as they finished

    Audio_QueueBufferSound(queue, 0, 0, 0);
    Audio_QueueBufferSound(queue, 1, 0, 0);
    // Nothing is mixed after these two are queued, so it is the freeing that ends them, and
    // queue_shutdown is 1 instead of 0.
    EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
    Tick();
    events = QueueEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Real("queue_shutdown"), 1);
    EXPECT_EQ(events[1].Real("queue_shutdown"), 1);
    EXPECT_EQ(Audio_FreePlayQueue(queue), 0);
}

TEST_F(QueueTest, PlayQueueArgumentsAreChecked) {
    ErrorCaptureScope errors;
    EXPECT_EQ(Audio_CreatePlayQueue(kS16, 48000, 3), -1);
    EXPECT_EQ(Audio_CreatePlayQueue(9, 48000, kMono), -1);
    EXPECT_TRUE(errors.Raised());
    // A queue's rate of 500 is raised to 1000, whereas a buffer sound's rate of 4000 is raised to
    // 8000.
    const int32_t queue = Audio_CreatePlayQueue(kU8, 500, kMono);
    EXPECT_EQ(Audio_GetSound(queue)->sampleRate, 1000);
    EXPECT_EQ(Audio_QueueBufferSound(200007, 0, 0, 0), -1);
    EXPECT_NE(ConsoleText().find("audio_queue_buffer_sound: Invalid queue id: 200007\n"), std::string::npos);
}

}  // namespace
