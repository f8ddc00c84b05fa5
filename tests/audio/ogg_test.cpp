// Ogg Vorbis sounds without a valid stream: decoding whole and streaming
// both report the decoder's error and play nothing; the decoder's result
// texts.
#include <cstdlib>

#include "engine/audio/audio_ogg.h"
#include "engine/audio/audio_sync.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/datafile/data_file.h"
#include "tests/support/sound_assets.h"

namespace {

// Plays damaged and generated Ogg Vorbis data as sounds decoded on load (103), as streamed sounds
// (102) and as sync groups, and checks what reaches the mixer. For the valid noise streams, the
// sound decoded whole is the reference that the streamed one must match sample by sample. Starts
// and seeks take effect at a tick and a mix uses up what is queued, so the tests alternate the
// two; one test leaves the ticks out to show that the streaming threads keep up alone. The later
// fixtures build on OggTest.
class OggTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Audio_Install();
    }
    void TearDown() override {
        AudioTest::TearDown();
        DataFile_Free();
    }
};

// An Ogg page header followed by bytes that are not Vorbis packets.
std::vector<uint8_t> DamagedOgg() {
    std::vector<uint8_t> bytes = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0, 0, 1, 30};
    for (int i = 0; i < 30; ++i) bytes.push_back(uint8_t(i * 7));
    for (int i = 0; i < 200; ++i) bytes.push_back(uint8_t(i));
    return bytes;
}

// The sound's entry survives the failed decode with mixerBuffer 0, and a request to play it is
// refused with -1 instead of giving a silent voice.
TEST_F(OggTest, DamagedStreamDecodedOnLoadGivesNoBufferAndTheError) {
    const std::vector<uint8_t> file = LoadSoundFile({Sound("broken", 0, 0, 103)}, {DamagedOgg()});
    const cAudio_Sound* sound = Audio_GetSound(0);
    EXPECT_EQ(sound->mixerBuffer, 0);
    EXPECT_NE(ConsoleText().find("Decoding ogg broken.wav ...\n"), std::string::npos);
    EXPECT_NE(ConsoleText().find("opening ogg stream for broken.wav\n"), std::string::npos);
    EXPECT_EQ(Audio_PlaySound(Audio_InitPlayRequestPlain(0, 1, false)), -1);
}

// A streamed sound is not decoded on load, so the play call still hands out a voice. The failure
// shows at the next tick, which ends the voice and leaves the output silent.
TEST_F(OggTest, DamagedStreamPlayedCompressedEndsItsVoiceWithTheError) {
    const std::vector<uint8_t> file = LoadSoundFile({Sound("broken", 0, 0, 102)}, {DamagedOgg()});
    const int32_t voice = Audio_PlaySound(Audio_InitPlayRequestPlain(0, 1, false));
    ASSERT_NE(voice, -1);  // the stream is opened by its channel
    Tick();
    EXPECT_NE(ConsoleText().find("Error (thread index 0): ov_open_callbacks returned "), std::string::npos);
    EXPECT_FALSE(Audio_IsPlaying(voice));
    const std::vector<float> out = Mix(1600);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(0), -1.0f);  // unknown: the header cannot be read
}

TEST_F(OggTest, EmptyOrMissingDataDecodesToNothing) {
    cAudio_Sound sound;
    EXPECT_EQ(DecompressOgg(&sound), 0u);
    COggDecoder decoder;
    EXPECT_NE(decoder.OpenMemory(nullptr, 0), 0);
    EXPECT_FALSE(decoder.IsOpen());
    // An unopened decoder gives a negative result and not 0, so a loop that reads while the result
    // is above 0 ends here as well.
    char scratch[16];
    EXPECT_LT(decoder.Read(scratch, sizeof scratch), 0);
}

TEST(OggErrorTextTest, NamesEachDecoderResult) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {-1, "The call returned a 'false' status."},
        {-132, "Bitstream/page/packet is not Vorbis data."},
        {-133, "Invalid Vorbis bitstream header."},
        {-138, "Bitstream is not seekable."},
        {-2, "Unknown return/error code."},
        {0, "Unknown return/error code."},
    };
    for (const Case& c : cases) EXPECT_STREQ(Ogg_ErrorText(c.code), c.text) << c.code;
}

}  // namespace

namespace {

class SyncGroupTest : public OggTest {};

TEST_F(SyncGroupTest, TracksAreCheckedAndAFullGroupWarns) {
    const std::vector<uint8_t> file =
        LoadSoundFile({Sound("wav", 0), Sound("broken", 1, 0, 102)}, {ToneWav(10), DamagedOgg()});
    const int32_t group = Ogg_CreateSyncGroup(true);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 9), -1);
    EXPECT_NE(ConsoleText().find("Error: no sound exists for soundid 9\n"), std::string::npos);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 0), -1);
    EXPECT_NE(ConsoleText().find("Error: cannot play uncompressed sounds in a sync group\n"), std::string::npos);
    // Adding a track does not open its stream, so the damaged sound can fill the group. The 33rd
    // track goes over the limit of 32 with a warning, yet it still gets the next index, 32.
    for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(Audio_PlayInSyncGroup(group, 1), i);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 1), 32);
    EXPECT_NE(ConsoleText().find("Warning: Audio sync groups cannot contain more than 32 tracks.\n"),
              std::string::npos);
    EXPECT_FALSE(Ogg_IsSyncGroupPlaying(group));
    EXPECT_FLOAT_EQ(Ogg_GetSyncGroupPosition(group), -1.0f);
}

TEST_F(SyncGroupTest, GroupWhoseStreamCannotOpenFailsAndIsFreed) {
    const std::vector<uint8_t> file = LoadSoundFile({Sound("broken", 0, 0, 102)}, {DamagedOgg()});
    const int32_t group = Ogg_CreateSyncGroup(false);
    // Adding succeeds, and the failed open shows only at the tick after the group is started. That
    // tick also frees the group: adding to the old handle gives -1, and the next create returns
    // the same number, so a kept handle can come to mean another group.
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 0), 0);
    Ogg_PlaySyncGroup(group);
    Tick();
    EXPECT_NE(ConsoleText().find("Error (thread index 0): failed to open stream file!"), std::string::npos);
    EXPECT_FALSE(Ogg_IsSyncGroupPlaying(group));
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 0), -1);  // the group is gone
    EXPECT_EQ(Ogg_CreateSyncGroup(false), group);    // and its entry is used again
}

}  // namespace

// A valid stream, decoded whole and streamed.
#include "engine/audio/audio_properties.h"

#include <chrono>
#include <thread>
#include "tools/datafile/vorbis_stream.h"

namespace {

class OggStreamTest : public OggTest {
protected:
    static constexpr int32_t kPackets = 200;  // 199 x 128 samples: three and more decode halves
    // The first Vorbis packet only primes the overlap and gives no samples, so 200 packets hold
    // 199 x 128 = 25472 samples, about 0.53 s at 48 kHz.
    static constexpr int32_t kSamples = (kPackets - 1) * 128;

    void SetUp() override {
        OggTest::SetUp();
        m_stream = datafile::VorbisNoiseStream(kPackets, 48000);
        // Sound 0 decoded on load, sound 1 the same bytes decoded while playing.
        m_file = LoadSoundFile({Sound("whole", 0, 0, 103), Sound("streamed", 0, 0, 102)}, {m_stream});
    }
    // The left channel of `frames` mixed in blocks, the streams served
    // between blocks (the clock stands still: every start is at a block's
    // start).
    std::vector<float> Run(int32_t frames) {
        std::vector<float> left;
        while (int32_t(left.size()) < frames) {
            Tick(0);
            const std::vector<float> out = Mix(1600);
            for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
        }
        // Whole blocks of 1600 are mixed and the surplus is cut off, so playback can be ahead of
        // what is returned: a request for 25472 frames mixes 16 blocks, or 25600 frames.
        left.resize(size_t(frames));
        return left;
    }
    int32_t Play(int32_t sound, bool loop = false) {
        return Audio_PlaySound(Audio_InitPlayRequestPlain(sound, 1, loop));
    }

    std::vector<uint8_t> m_stream;
    std::vector<uint8_t> m_file;
};

TEST_F(OggStreamTest, StreamedPlaybackGivesTheSamplesOfTheWholeDecode) {
    EXPECT_GT(Audio_GetSound(0)->mixerBuffer, 0);
    EXPECT_NEAR(Audio_GetSoundLength(1), float(kSamples) / 48000.0f, 1e-6);
    Play(0);
    const std::vector<float> whole = Run(kSamples + 3200);
    int32_t nonzero = 0;
    // Stops one short of the end because the mixer leaves the frame on which the data runs out
    // silent. The count makes sure that the reference is real noise, since two silent outputs
    // would also compare equal.
    for (int32_t i = 0; i < kSamples - 1; ++i) nonzero += whole[size_t(i)] != 0.0f;
    EXPECT_GT(nonzero, kSamples / 2);
    Audio_StopAll(true);
    Tick(0);

    const int32_t voice = Play(1);
    ASSERT_NE(voice, -1);
    const std::vector<float> streamed = Run(kSamples + 3200);
    // The comparison is exact, as both sounds hold the same bytes at the same rate and gain; a
    // lost, repeated or shifted sample where two buffers join shows up at once.
    for (int32_t i = 0; i < kSamples - 1; ++i) {
        ASSERT_EQ(streamed[size_t(i)], whole[size_t(i)]) << "sample " << i;
    }
    for (int32_t i = kSamples; i < kSamples + 3200; ++i) ASSERT_EQ(streamed[size_t(i)], 0.0f) << "sample " << i;
    Tick(0);
    EXPECT_FALSE(Audio_IsPlaying(voice));
}

TEST_F(OggStreamTest, SeekingByTimeAndBySampleLandsOnTheSameSamples) {
    Play(0);
    const std::vector<float> whole = Run(kSamples);
    Audio_StopAll(true);
    Tick(0);

    const int32_t streamed = Play(1);
    // Lets the stream play first, so that it is under way when the seek comes. Old samples still
    // heard after the seek would fail the comparison from sample 24000 at its first frames.
    Run(1600);
    Audio_SetTrackPosition(streamed, 0.5f);
    Tick(0);  // the channel seeks and refills
    EXPECT_NEAR(Audio_GetTrackPosition(streamed), 0.5f, 1e-6);
    // The stream ends 1472 samples after the half second: silence follows.
    std::vector<float> after = Run(4800);
    for (size_t i = 0; i < after.size(); ++i) {
        const float expected = 24000 + i < whole.size() ? whole[24000 + i] : 0.0f;
        ASSERT_EQ(after[i], expected) << "sample " << i;
    }
    Audio_StopAll(true);
    Tick(0);

    // The position is set before the first mix, so the output starts at 0.25 s, sample 12000. The
    // 4800 frames end at 16800, inside the data, and need no check for the end.
    const int32_t buffered = Play(0);
    Audio_SetTrackPosition(buffered, 0.25f);
    after = Run(4800);
    for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], whole[12000 + i]) << "sample " << i;
}

TEST_F(OggStreamTest, LoopingStreamJumpsBackInsideAFillAndKeepsItsPosition) {
    const std::vector<uint8_t> shortStream = datafile::VorbisNoiseStream(20, 48000, 99);  // 2432 samples
    m_file = LoadSoundFile({Sound("short", 0, 0, 102)}, {shortStream});
    const int32_t voice = Play(0, true);
    const std::vector<float> out = Run(6400);
    // One pass is 2432 samples, shorter than a decode half, so a fill has to jump back inside
    // itself. The second pass must start exactly at frame 2432. After 6400 frames the position is
    // counted within its pass, near 6400 - 2 x 2432 = 1536 samples, and not from the start of
    // play.
    for (int32_t i = 0; i < 2400; ++i) ASSERT_EQ(out[size_t(2432 + i)], out[size_t(i)]) << "sample " << i;
    EXPECT_TRUE(Audio_IsPlaying(voice));
    const float position = Audio_GetTrackPosition(voice);
    EXPECT_GE(position, 0.0f);
    EXPECT_LT(position, 2432.0f / 48000.0f);
}

}  // namespace

namespace {

// The main thread held for 500 ms (a loading frame: no audio tick, no event
// pass) while the device mixes on: the streaming threads keep every stream
// and sync group queued, so the output has no gap.
TEST_F(OggStreamTest, StreamsPlayOnWhileTheMainThreadIsHeld) {
    constexpr int32_t kHeld = 24000;  // 500 ms at 48 kHz
    const std::vector<uint8_t> longStream = datafile::VorbisNoiseStream(400, 48000, 7);  // 51072 samples
    m_file = LoadSoundFile({Sound("whole", 0, 0, 103), Sound("streamed", 0, 0, 102)}, {longStream});
    Play(0);
    const std::vector<float> whole = Run(kHeld + 3200);
    Audio_StopAll(true);
    Tick(0);

    // Every queued buffer the mixer finished on any source (voices and sync
    // groups) is refilled, without the main thread.
    auto refilled = [] {
        // This is real time, unlike the mixed frames: a streaming thread that does not refill
        // fails the test after 3 seconds instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        zmal::ALCcontext* context = zmal::ALC_GetCurrentContext();
        for (;;) {
            bool done = true;
            {
                // The lock gives one consistent view of counters that the streaming threads
                // change. Its scope ends before the yield, so that a thread waiting for it can get
                // on with the refill.
                MutexLock lock(context->lock);
                // A streaming thread unqueues a finished buffer before it decodes the
                // next one: the queue is whole again only once both halves are back.
                for (const zmal::ALCsource* source : context->sources)
                    done = done && source->processedCount == 0 &&
                           (source->state != zmal::AL_PLAYING || source->queuedCount >= 2);
            }
            if (done) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
    };
    auto hold = [&](int32_t frames) {
        std::vector<float> left;
        while (int32_t(left.size()) < frames) {
            const std::vector<float> out = Mix(1600);
            for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
            if (!refilled()) {
                // A fatal assertion cannot be used in a lambda that returns a value, so the
                // failure is added and the loop left. The size checks after each hold then stop
                // the test before it reads past a short result.
                ADD_FAILURE() << "a processed buffer stayed unfilled after " << left.size() << " frames";
                break;
            }
        }
        return left;
    };

    const int32_t voice = Play(1);
    ASSERT_NE(voice, -1);
    Tick(0);  // the last tick before the hold
    std::vector<float> streamed = Run(1600);
    const std::vector<float> held = hold(kHeld);
    streamed.insert(streamed.end(), held.begin(), held.end());
    ASSERT_GE(streamed.size(), size_t(kHeld));
    for (int32_t i = 0; i < kHeld; ++i) ASSERT_EQ(streamed[size_t(i)], whole[size_t(i)]) << "sample " << i;
    Tick(0);
    EXPECT_TRUE(Audio_IsPlaying(voice));
    Audio_StopAll(true);
    Tick(0);

    const int32_t group = Ogg_CreateSyncGroup(false);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 1), 0);
    Ogg_PlaySyncGroup(group);
    Tick(0);
    const std::vector<float> grouped = hold(kHeld);
    ASSERT_GE(grouped.size(), size_t(kHeld));
    int32_t silentRun = 0, longestSilence = 0;
    for (int32_t i = 0; i < kHeld; ++i) {
        // Counts exact zeros in a row. Noise can touch zero for a sample now and then, while a dry
        // queue gives a long run, so runs of up to 15 are let through.
        silentRun = grouped[size_t(i)] == 0.0f ? silentRun + 1 : 0;
        longestSilence = std::max(longestSilence, silentRun);
    }
    EXPECT_LT(longestSilence, 16) << "the group's stream ran dry";
    EXPECT_TRUE(Ogg_IsSyncGroupPlaying(group));
}

// The debug display names the chosen group's tracks, coloured by its state.
TEST_F(OggStreamTest, SyncGroupDebugLinesFollowTheChosenGroup) {
    const int32_t group = Ogg_CreateSyncGroup(true);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 1), 0);
    Ogg_SetDebugSyncGroup(-1);
    std::vector<SyncGroupDebugLine> lines = Ogg_SyncGroupDebugLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Audio Sync Count 8");

    Ogg_SetDebugSyncGroup(group);
    Ogg_PlaySyncGroup(group);
    Run(3200);
    lines = Ogg_SyncGroupDebugLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Audio Sync Count 8 Debug 0, 1 channels, 0 fails");
    EXPECT_EQ(lines[1].text, "2 buffers queued");
    // rfind with position 0 can match only at the start of the line, so this is a prefix check.
    // The synclen looked for next is kSamples, 199 x 128.
    EXPECT_EQ(lines[2].text.rfind("Channel 0 : " + Audio_GetSound(1)->name + " : ", 0), 0u) << lines[2].text;
    EXPECT_NE(lines[2].text.find(" channels 48000 hz synclen 25472 ("), std::string::npos) << lines[2].text;
    EXPECT_EQ(lines[2].colour, 0xFF00FF00u);
    Ogg_PauseSyncGroup(group);
    Tick(0);
    EXPECT_EQ(Ogg_SyncGroupDebugLines()[2].colour, 0xFFFF0000u);
    // The choice is not held by the fixture, so it is put back to none for the tests that follow.
    Ogg_SetDebugSyncGroup(-1);
}

TEST_F(OggStreamTest, LoopPointsInsideTheStreamRepeatTheirStretch) {
    Audio_SetLoopStart(1, 0.0);  // the sound's points go to its new voices
    Audio_SetLoopEnd(1, 0.03);   // sample 1440
    Audio_SetLoopStart(1, 0.01);  // sample 480
    const int32_t voice = Play(1, true);
    const std::vector<float> out = Run(4800);
    // The first pass plays samples 0 to 1439. After that the stretch from 480 to 1439 repeats, 960
    // samples at a time, first at output frame 1440 and again at 2400.
    for (int32_t i = 0; i < 960; ++i) ASSERT_EQ(out[size_t(1440 + i)], out[size_t(480 + i)]) << "sample " << i;
    for (int32_t i = 0; i < 960; ++i) ASSERT_EQ(out[size_t(2400 + i)], out[size_t(480 + i)]) << "sample " << i;
    EXPECT_TRUE(Audio_IsPlaying(voice));
}

TEST_F(OggStreamTest, SyncGroupMixesItsTracksAndPausesInPlace) {
    const int32_t group = Ogg_CreateSyncGroup(false);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 1), 0);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 1), 1);
    Ogg_PlaySyncGroup(group);
    const std::vector<float> out = Run(3200);
    EXPECT_TRUE(Ogg_IsSyncGroupPlaying(group));
    int32_t nonzero = 0;
    for (float v : out) nonzero += v != 0.0f;
    EXPECT_GT(nonzero, 1600);
    const float position = Ogg_GetSyncGroupPosition(group);
    // After 3200 mixed frames the position is about 0.067 s, with 1 ms, or 48 samples, of slack.
    // Another 3200 frames mixed while paused must leave it where it was.
    EXPECT_NEAR(position, 3200.0f / 48000.0f, 1e-3);
    Ogg_PauseSyncGroup(group);
    Run(3200);
    EXPECT_TRUE(Ogg_IsSyncGroupPaused(group));
    EXPECT_FLOAT_EQ(Ogg_GetSyncGroupPosition(group), position);
    Ogg_StopSyncGroup(group);
    Tick(0);
    EXPECT_FALSE(Ogg_IsSyncGroupPlaying(group));
}

}  // namespace

namespace {

TEST(VorbisToneStreamTest, DecodesToTheToneOfItsLineOrToSilence) {
    struct Case {
        int32_t line;
        int32_t rising;  // per second
    };
    for (const Case& c : {Case{10, 1875}, Case{4, 750}, Case{-1, 0}}) {
        const std::vector<uint8_t> stream = datafile::VorbisToneStream({{c.line, 376, 110}}, 48000);
        COggDecoder decoder;
        ASSERT_EQ(decoder.OpenMemory(stream.data(), uint32_t(stream.size())), 0);
        EXPECT_EQ(decoder.TotalSamples(), 375 * 128);
        std::vector<int16_t> pcm(375 * 128);
        long total = 0, got = 0;
        while ((got = decoder.Read(reinterpret_cast<char*>(pcm.data()) + total, 4096)) > 0) total += got;
        EXPECT_EQ(total, long(pcm.size() * 2));
        int32_t rising = 0, peak = 0;
        for (size_t i = 1; i < pcm.size(); ++i) {
            rising += pcm[i - 1] < 0 && pcm[i] >= 0;
            peak = std::max(peak, std::abs(int32_t(pcm[i])));
        }
        EXPECT_NEAR(rising, c.rising, 2) << "line " << c.line;
        if (c.line < 0) {
            EXPECT_EQ(peak, 0);
        }
    }
}

}  // namespace
