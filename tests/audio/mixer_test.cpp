// The mixer on an offline device: resampling, looping, queues, the end of
// data, gain ramps, start inside a block, masks and 16-bit output.
#include <vector>

#include "engine/audio/al_mix_blocks.h"
#include "engine/audio/end_of_playback.h"
#include "tests/support/audio_fixture.h"

using namespace zmal;

namespace {

// Plays small generated buffers through the mixer and compares the mixed samples, the source's
// properties and the posted events with numbers worked out by hand. PlayBuffer makes a buffer and
// a source, keeps their names in the fixture and starts the source unless told not to; a test then
// pulls frames with Mix or MixLeft and queries m_source. Properties that must hold from the first
// block are set before the source is started. Positions move as blocks are mixed, so block sizes
// decide the expected values.
class MixerTest : public AudioTest {
protected:
    // A non-spatial source (every channel gets the source gain) playing a
    // buffer of `format` data at `rate`.
    uint32_t PlayBuffer(uint32_t format, const void* data, int32_t bytes, int32_t rate, bool play = true) {
        // Each call makes new names and overwrites m_buffer and m_source. A test that plays twice
        // stops the first source before calling again, or it would go on sounding in the next mix.
        alGenBuffers(1, &m_buffer);
        alBufferData(m_buffer, format, data, bytes, rate);
        alGenSources(1, &m_source);
        alSourcei(m_source, AL_NON_SPATIAL, 1);
        alSourcei(m_source, AL_BUFFER, int32_t(m_buffer));
        if (play) alSourcePlay(m_source);
        return m_source;
    }
    int32_t SourceInt(uint32_t property) {
        int32_t value = -1;
        alGetSourcei(m_source, property, &value);
        return value;
    }
    // Mixes `frames` in device-sized blocks and returns the left channel.
    std::vector<float> MixLeft(int32_t frames, int32_t block = 1600) {
        std::vector<float> left;
        for (int32_t done = 0; done < frames; done += block) {
            const std::vector<float> out = Mix(std::min(block, frames - done));
            for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
        }
        return left;
    }

    uint32_t m_buffer = 0;
    uint32_t m_source = 0;
};

// At 24000 Hz on the 48000 Hz device, each output frame moves half a source frame. Frame 1 lies
// between 0 and 16384 (0.5 as a float) and gives 0.25, frame 2 lands on 16384 itself, and frame 5
// lies between 0 and -16384.
TEST_F(MixerTest, HalfRateSourceInterpolatesEveryOtherFrame) {
    const std::vector<int16_t> data = {0, 16384, 0, -16384, 0};
    PlayBuffer(AL_FORMAT_MONO16, data.data(), int32_t(data.size() * 2), 24000);
    const std::vector<float> out = Mix(6);
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.25f, 0.0f, -0.25f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(out[size_t(2 * i)], expected[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(out[size_t(2 * i + 1)], expected[i]) << "frame " << i;
    }
}

TEST_F(MixerTest, PitchScalesTheFrequencyOfASine) {
    struct Case {
        float pitch;
        int32_t risingPerSecond;
    };
    for (const Case& c : {Case{1.0f, 440}, Case{1.5f, 660}, Case{0.5f, 220}}) {
        // Three seconds of data outlast the one second that is mixed even at pitch 1.5, which uses
        // up 1.5 seconds, so the end cannot disturb the count.
        const std::vector<int16_t> sine = Sine(440, kRate, 3 * kRate);
        PlayBuffer(AL_FORMAT_MONO16, sine.data(), int32_t(sine.size() * 2), kRate);
        alSourcef(m_source, AL_PITCH, c.pitch);
        const std::vector<float> left = MixLeft(kRate);
        EXPECT_NEAR(RisingCrossings(left, 1, 0), c.risingPerSecond, 1) << "pitch " << c.pitch;
        alSourceStop(m_source);
    }
}

TEST_F(MixerTest, LoopingSourceWrapsToTheLoopStartWithItsOvershoot) {
    std::vector<float> ramp(static_cast<size_t>(kRate));
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / float(kRate);
    PlayBuffer(AL_FORMAT_MONO_FLOAT32, ramp.data(), int32_t(ramp.size() * 4), kRate, false);
    alSourcei(m_source, AL_LOOPING, 1);
    alSourceLoopPointf(m_source, AL_LOOP_END_SECONDS, 0.75);
    alSourceLoopPointf(m_source, AL_LOOP_START_SECONDS, 0.5);
    alSourcePlay(m_source);
    // Frames 0 to 35999 run up to the loop end at 0.75 s, and the last 100 follow the jump to 0.5
    // s, frame 24000. The jump comes 800 frames into the last block (22 x 1600 = 35200), so it is
    // tested inside a block, not on its edge.
    const std::vector<float> left = MixLeft(36100);
    EXPECT_FLOAT_EQ(left[35999], 35999.0f / kRate);
    EXPECT_FLOAT_EQ(left[36000], 0.5f);
    EXPECT_FLOAT_EQ(left[36099], 24099.0f / kRate);
    EXPECT_EQ(SourceInt(AL_SAMPLE_OFFSET), 24100);
    EXPECT_EQ(uint32_t(SourceInt(AL_SOURCE_STATE)), AL_PLAYING);
}

TEST_F(MixerTest, QueuedBuffersPlayWithoutAGapAndStopOnceAtTheEnd) {
    const std::vector<float> first(1000, 0.25f), second(1000, 0.5f);
    uint32_t buffers[2];
    alGenBuffers(2, buffers);
    alBufferData(buffers[0], AL_FORMAT_MONO_FLOAT32, first.data(), 4000, kRate);
    alBufferData(buffers[1], AL_FORMAT_MONO_FLOAT32, second.data(), 4000, kRate);
    alGenSources(1, &m_source);
    alSourcei(m_source, AL_NON_SPATIAL, 1);
    alSourceQueueBuffers(m_source, 2, buffers);
    EndOfPlayback_Register(m_source, 400123, 7);
    alSourcePlay(m_source);

    // 1600 frames use up the first buffer and 600 frames of the second, so the switch at frame
    // 1000 lies inside a block and one buffer counts as processed.
    std::vector<float> left = MixLeft(1600);
    EXPECT_FLOAT_EQ(left[999], 0.25f);
    EXPECT_FLOAT_EQ(left[1000], 0.5f);
    EXPECT_FLOAT_EQ(left[1599], 0.5f);
    EXPECT_EQ(SourceInt(AL_BUFFERS_PROCESSED), 1);
    EXPECT_EQ(uint32_t(SourceInt(AL_SOURCE_STATE)), AL_PLAYING);

    left = MixLeft(1600);
    EXPECT_FLOAT_EQ(left[398], 0.5f);
    // The frame written as the data runs out is not counted.
    EXPECT_FLOAT_EQ(left[399], 0.0f);
    EXPECT_FLOAT_EQ(left[1599], 0.0f);
    EXPECT_EQ(uint32_t(SourceInt(AL_SOURCE_STATE)), AL_STOPPED);
    // Another block after the source has stopped must not report the end again. was_stopped is 0
    // because the data ran out.
    MixLeft(1600);
    EndOfPlayback_Process();
    const std::vector<PostedEvent> events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].subtype, ASYNC_AUDIO_PLAYBACK_ENDED);
    EXPECT_EQ(events[0].Real("sound_id"), 400123);
    EXPECT_EQ(events[0].Real("asset_id"), 7);
    EXPECT_EQ(events[0].Real("was_stopped"), 0);
}

TEST_F(MixerTest, GainChangesRampAcrossTheNextBlockButNotTheFirst) {
    const std::vector<float> data(size_t(kRate), 0.5f);
    PlayBuffer(AL_FORMAT_MONO_FLOAT32, data.data(), int32_t(data.size() * 4), kRate, false);
    alSourcef(m_source, AL_GAIN, 0.5f);
    alSourcePlay(m_source);
    std::vector<float> left = MixLeft(1600);
    EXPECT_FLOAT_EQ(left[0], 0.25f);
    EXPECT_FLOAT_EQ(left[1599], 0.25f);
    // The new gain is a target for the next block, not a jump: frame i is mixed at 0.5 x (1 - i /
    // 1600). On data of 0.5 that gives 0.25 at frame 0, 0.125 at 800 and 0.25 / 1600 at 1599; zero
    // is reached with the block after.
    alSourcef(m_source, AL_GAIN, 0.0f);
    float gain = -1;
    alGetSourcef(m_source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);  // the gain of the last mixed block
    left = MixLeft(1600);
    EXPECT_FLOAT_EQ(left[0], 0.25f);
    EXPECT_NEAR(left[800], 0.125f, 1e-4);
    EXPECT_NEAR(left[1599], 0.25f / 1600, 1e-4);
    left = MixLeft(1600);
    EXPECT_FLOAT_EQ(left[0], 0.0f);
}

TEST_F(MixerTest, SourceStartedInsideATickBeginsPartWayIntoTheBlock) {
    Mix(1600);  // stamps the last mix time
    // The time is in microseconds: 10000 is 10 ms, or 480 frames at 48 kHz. It is set before
    // PlayBuffer because the source's start is placed by it; the source then uses only the other
    // 1120 frames of the block.
    ALC_SetTickTime(ALC_LastMixTime() + 10000);
    const std::vector<float> data(size_t(kRate), 0.5f);
    PlayBuffer(AL_FORMAT_MONO_FLOAT32, data.data(), int32_t(data.size() * 4), kRate);
    const std::vector<float> left = MixLeft(1600);
    EXPECT_FLOAT_EQ(left[479], 0.0f);
    EXPECT_FLOAT_EQ(left[480], 0.5f);
    EXPECT_EQ(SourceInt(AL_SAMPLE_OFFSET), 1600 - 480);
}

TEST_F(MixerTest, SourceWhoseMaskMatchesNoDeviceNeitherSoundsNorMoves) {
    const std::vector<float> data(100, 0.5f);
    // Set before PlayBuffer because it applies to the next play. The 100 frames of data would be
    // used up long before 3200 frames, so offset 0 and the playing state show that the source was
    // held.
    alSetNextPlayMask(2);
    PlayBuffer(AL_FORMAT_MONO_FLOAT32, data.data(), 400, kRate);
    const std::vector<float> left = MixLeft(3200);
    EXPECT_FLOAT_EQ(left[0], 0.0f);
    EXPECT_EQ(SourceInt(AL_SAMPLE_OFFSET), 0);
    EXPECT_EQ(uint32_t(SourceInt(AL_SOURCE_STATE)), AL_PLAYING);
}

TEST_F(MixerTest, SixteenBitOutputClampsAndTruncates) {
    // Samples are scaled by 32768: 0.25 becomes 8192, while 1.5 would be 49152 and is held at
    // 32767. Of the three stereo frames only two are mixed, which keeps the end of the data out of
    // the result.
    const float data[] = {1.5f, -1.5f, 0.25f, -0.25f, 0.0f, 0.0f};
    PlayBuffer(AL_FORMAT_STEREO_FLOAT32, data, sizeof data, kRate);
    ALCdevice_struct device16;
    device16.format = AL_FORMAT_STEREO16;
    SpeakerSetup(&device16);
    int16_t out[4] = {};
    MixSourcesBlock(&device16, out, 2);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
    EXPECT_EQ(out[2], 8192);
    EXPECT_EQ(out[3], -8192);
}

TEST_F(MixerTest, FormatWithoutAKernelIsSkippedWithAMessageAndStillAdvances) {
    const double data[] = {0.5, 0.5};
    // Two mono doubles are two frames. Four are mixed, so reaching AL_STOPPED shows that the
    // position moved on although nothing was added to the output.
    PlayBuffer(AL_FORMAT_MONO_DOUBLE_EXT, data, sizeof data, kRate);
    const std::vector<float> left = MixLeft(4);
    EXPECT_FLOAT_EQ(left[0], 0.0f);
    EXPECT_NE(ConsoleText().find("no mixing function for 1 source channels 8 source bytes\n"), std::string::npos);
    EXPECT_EQ(uint32_t(SourceInt(AL_SOURCE_STATE)), AL_STOPPED);
}

// Every mixed block is recorded for the debug overlay until the next tick
// empties the list; the list keeps at most ALC_MAX_MIX_BLOCKS blocks.
TEST_F(MixerTest, MixedBlocksAreRecordedUntilTheNextTick) {
    const std::vector<int16_t> data(4800, 8192);
    PlayBuffer(AL_FORMAT_MONO16, data.data(), int32_t(data.size() * 2), kRate);
    Tick();
    EXPECT_TRUE(ALC_MixBlocks().empty());
    const std::vector<float> first = Mix(64);
    const std::vector<float> second = Mix(32);
    const std::vector<ALCmixBlock> blocks = ALC_MixBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    // The record describes the mixed output, stereo floats of 4 bytes each, and not the 16-bit
    // mono of the source.
    EXPECT_EQ(blocks[0].frames, 64);
    EXPECT_EQ(blocks[0].channels, 2);
    EXPECT_EQ(blocks[0].bytesPerSample, 4);
    EXPECT_EQ(blocks[0].samples, first);
    EXPECT_EQ(blocks[1].frames, 32);
    EXPECT_EQ(blocks[1].samples, second);
    Tick();
    EXPECT_TRUE(ALC_MixBlocks().empty());
    for (int32_t i = 0; i < ALC_MAX_MIX_BLOCKS + 3; ++i) Mix(8);
    EXPECT_EQ(ALC_MixBlocks().size(), size_t(ALC_MAX_MIX_BLOCKS));
    Tick();
}

// A block mixed for no output (the null device's) is the same block: it is
// recorded with the same samples, ramps the gain and moves the source on as
// one mixed into a buffer does.
TEST_F(MixerTest, ABlockWithoutAnOutputIsMixedRecordedAndAdvancedTheSame) {
    std::vector<int16_t> data(4800);
    for (size_t i = 0; i < data.size(); ++i) data[i] = int16_t((i * 37) % 20000 - 10000);
    const int32_t blocks[] = {64, 100, 32};
    Mix(16);  // stamps the last mix time before both runs
    struct Run {
        std::vector<std::vector<float>> samples;
        std::vector<int32_t> offsets;
        float gain = 0;
    };
    auto run = [&](bool toBuffer) {
        Run r;
        // The second run makes a source of its own, so the first one is stopped to keep it out of
        // the recorded blocks.
        if (m_source != 0) alSourceStop(m_source);
        PlayBuffer(AL_FORMAT_MONO16, data.data(), int32_t(data.size() * 2), kRate / 2, false);
        alSourcef(m_source, AL_PITCH, 1.3f);
        alSourcePlay(m_source);
        Tick();
        for (int32_t frames : blocks) {
            // The gain changes before the second block, so that block carries the ramp and the
            // third is mixed at 0.25.
            if (frames == 100) alSourcef(m_source, AL_GAIN, 0.25f);
            if (toBuffer) {
                Mix(frames);
            } else {
                MixSourcesBlock(device, nullptr, frames);
                AdvanceSourcePositions(device, frames);
            }
            r.offsets.push_back(SourceInt(AL_SAMPLE_OFFSET));
        }
        for (const ALCmixBlock& block : ALC_MixBlocks()) r.samples.push_back(block.samples);
        alGetSourcef(m_source, AL_GAIN, &r.gain);
        return r;
    };
    const Run buffered = run(true);
    const Run unbuffered = run(false);
    ASSERT_EQ(buffered.samples.size(), 3u);
    // Guards the comparisons below: two silent runs would be equal too.
    EXPECT_NE(buffered.samples[0], std::vector<float>(buffered.samples[0].size(), 0.0f));
    EXPECT_EQ(unbuffered.samples, buffered.samples);
    EXPECT_EQ(unbuffered.offsets, buffered.offsets);
    EXPECT_GT(buffered.offsets.back(), 0);
    EXPECT_EQ(unbuffered.gain, buffered.gain);
    Tick();
}

}  // namespace
