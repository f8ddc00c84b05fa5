// The mixer's source and buffer entry points: ranges, errors, reuse of
// deleted sources, queues, loop points and WAV images.
#include "tests/support/audio_fixture.h"
#include "tools/datafile/audio_chunks.h"

using namespace zmal;

namespace {

// The fixture gives a test one fresh source on a mixer with no error pending. A call that fails
// records its error until alGetError reads and clears it, so the tests read the error straight
// after the call they check.
class SourceApiTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Clears an error left by the setup; otherwise the first check in a test would report it.
        alGetError();
        alGenSources(1, &source);
    }
    uint32_t source = 0;
};

TEST_F(SourceApiTest, SettersCheckRangesAndRecordTheirErrors) {
    struct Case {
        uint32_t property;
        float value;
        uint32_t error;
        float readBack;
    };
    // The rows run in order on the same source, so a refused value must leave what the row before
    // it set. Pitch 0.0005 is raised to 0.001 without an error, then -1 is refused and 0.001 is
    // still read back.
    const Case cases[] = {
        {AL_PITCH, 0.0005f, AL_NO_ERROR, 0.001f},  {AL_PITCH, -1.0f, AL_INVALID_VALUE, 0.001f},
        {AL_MIN_GAIN, 1.5f, AL_INVALID_VALUE, 0.0f}, {AL_MAX_GAIN, 0.5f, AL_NO_ERROR, 0.5f},
        {AL_CONE_INNER_ANGLE, 361, AL_INVALID_VALUE, 360}, {AL_DOPPLER_FACTOR, 0.25f, AL_NO_ERROR, 0.25f},
        {AL_REFERENCE_DISTANCE, -2, AL_INVALID_VALUE, 1.0f}, {0x9999, 1, AL_INVALID_ENUM, 0},
    };
    for (const Case& c : cases) {
        alSourcef(source, c.property, c.value);
        EXPECT_EQ(alGetError(), c.error) << std::hex << c.property;
        // An unknown property has no value to read back, and the getter would record an error of
        // its own.
        if (c.error == AL_INVALID_ENUM) continue;
        // No row expects -1, so a getter that writes nothing makes the comparison fail.
        float value = -1;
        alGetSourcef(source, c.property, &value);
        EXPECT_FLOAT_EQ(value, c.readBack) << std::hex << c.property;
    }
    alSourcei(source, AL_LOOPING, 2);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    float out = 0;
    alGetSourcef(12345, AL_PITCH, &out);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);
    alSourcef(12345, AL_PITCH, 2.0f);  // setters ignore unknown sources
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// Deleting a source does not reset it: the pitch of 2 is still there when the id comes back. Code
// that generates a source must therefore set the properties it depends on. With the old id in use
// again, the next source gets a higher one.
TEST_F(SourceApiTest, DeletedSourceIsHandedOutAgainWithItsIdAndProperties) {
    alSourcef(source, AL_PITCH, 2.0f);
    alDeleteSources(1, &source);
    uint32_t again = 0;
    alGenSources(1, &again);
    EXPECT_EQ(again, source);
    float pitch = 0;
    alGetSourcef(again, AL_PITCH, &pitch);
    EXPECT_FLOAT_EQ(pitch, 2.0f);
    uint32_t fresh = 0;
    alGenSources(1, &fresh);
    EXPECT_GT(fresh, source);
}

TEST_F(SourceApiTest, BufferDataChecksFormatAndFrameSize) {
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    std::vector<uint8_t> bytes(1001);
    // A 16-bit stereo frame is 4 bytes and 1001 is not a multiple of 4, so the size is refused
    // before the format is in question.
    alBufferData(buffer, AL_FORMAT_STEREO16, bytes.data(), 1001, 44100);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    // 1000 bytes divide evenly into 8-byte quad frames, which leaves the format itself as the
    // reason for the error.
    alBufferData(buffer, AL_FORMAT_QUAD16, bytes.data(), 1000, 44100);
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
    alBufferData(buffer, AL_FORMAT_STEREO16, bytes.data(), 1000, 44100);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    int32_t size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    EXPECT_EQ(size, 1000);
}

TEST_F(SourceApiTest, BufferCannotChangeWhilePlayingAndUnqueueNeedsProcessedBuffers) {
    std::vector<int16_t> samples(480, 100);
    uint32_t buffers[2];
    alGenBuffers(2, buffers);
    // 480 mono samples of two bytes make 960 bytes, or 10 ms at 48000 Hz.
    for (uint32_t b : buffers) alBufferData(b, AL_FORMAT_MONO16, samples.data(), 960, 48000);
    alSourceQueueBuffers(source, 2, buffers);
    alSourcePlay(source);
    alSourcei(source, AL_BUFFER, int32_t(buffers[0]));
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    uint32_t out[2] = {};
    // Nothing has been mixed since the play call, so neither buffer is processed yet. The refused
    // call must leave the queue at two.
    alSourceUnqueueBuffers(source, 1, out);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    int32_t queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, 2);
    // Stopping makes both buffers count as processed, so they can now be taken off, in the order
    // they were queued.
    alSourceStop(source);
    alSourceUnqueueBuffers(source, 2, out);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(out[0], buffers[0]);
    EXPECT_EQ(out[1], buffers[1]);
}

TEST_F(SourceApiTest, LoopPointsStayInsideTheBuffer) {
    std::vector<int16_t> samples(1000);
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    // At 1000 frames a second the loop points convert at sight: 0.5 s is frame 500 and the 2000
    // bytes end at frame 1000.
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), 2000, 1000);
    alSourcei(source, AL_BUFFER, int32_t(buffer));
    alSourceLoopPointf(source, AL_LOOP_END_SECONDS, 0.5);
    alSourceLoopPointf(source, AL_LOOP_START_SECONDS, 0.9);  // past the end: one frame before it
    const ALCbuffer* b = ALC_GetCurrentContext()->FindBuffer(buffer);
    EXPECT_EQ(b->loopEnd, 500u);
    EXPECT_EQ(b->loopStart, 499u);
    alSourceLoopPointf(source, AL_LOOP_END_SECONDS, 0.0);  // 0 is the end of the data
    EXPECT_EQ(b->loopEnd, 1000u);
    alSourceLoopPointf(source, AL_PITCH, 1.0);
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
}

TEST_F(SourceApiTest, WavImagesBecomeBuffersOrAreRefused) {
    // With 4-byte frames at 22050 Hz, 88200 bytes are exactly one second of silence.
    const std::vector<uint8_t> pcm(88200);
    std::vector<uint8_t> good = datafile::MakeWav(2, 16, 22050, pcm);
    const uint32_t buffer = ALC_CreateBufferFromWAV(good.data(), int32_t(good.size()));
    ASSERT_NE(buffer, 0u);
    int32_t value = 0;
    alGetBufferi(buffer, AL_CHANNELS, &value);
    EXPECT_EQ(value, 2);
    alGetBufferi(buffer, AL_FREQUENCY, &value);
    EXPECT_EQ(value, 22050);

    // One way to spoil a good image: the byte at `at` is overwritten first, then the image is cut
    // to `keep` bytes. `at` must lie inside the full image, even where the cut is shorter.
    struct Damage {
        const char* what;
        size_t at;
        uint8_t byte;
        size_t keep;
    };
    // The offsets follow the plain WAV header: the RIFF tag at 0, WAVE at 8, the fmt tag at 12,
    // the format code at 20 and the bits per sample at 34. Rows that write 'R' at 0 change nothing
    // there and test just the cut.
    const Damage damages[] = {
        {"not RIFF", 0, 'X', good.size()},
        {"not WAVE", 8, 'X', good.size()},
        {"not PCM", 20, 3, good.size()},
        {"24-bit", 34, 24, good.size()},
        {"data past the end", 0, 'R', good.size() - 10},
        {"no fmt before data", 12, 'x', good.size()},
        {"too short", 0, 'R', 3},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bad = good;
        bad[d.at] = d.byte;
        bad.resize(d.keep);
        EXPECT_EQ(ALC_CreateBufferFromWAV(bad.data(), int32_t(bad.size())), 0u) << d.what;
    }
}

}  // namespace
