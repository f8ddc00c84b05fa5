// Sound assets and voices: the SOND and AUDO chunks through their loaders,
// playing, priorities, soft and immediate stops, end-of-playback events,
// the voice channel count and sound lookups.
#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_properties.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/end_of_playback.h"
#include "engine/core/console.h"
#include "engine/datafile/data_file.h"
#include "tests/support/sound_assets.h"

using namespace zmal;

namespace {

// The fixture builds a data file in memory, sends it through the real chunk loaders and plays the
// sounds by hand. Time moves in two separate ways: Mix advances the sources, while Tick notices
// what ended and posts the events. Many of the tests depend on which of the two has run.
class VoiceTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Audio_Install();
    }
    void TearDown() override {
        AudioTest::TearDown();
        DataFile_Free();
    }
    // Sounds "snd0".. in group 0 with one WAV entry each, loaded and prepared.
    void LoadSounds(int32_t count, int32_t frames = 48000) {
        datafile::DataFileWriter writer;
        std::vector<std::optional<datafile::SoundRecord>> sounds;
        std::vector<std::optional<std::vector<uint8_t>>> entries;
        // Sound i uses audio entry i, so both lists must be filled in step.
        for (int32_t i = 0; i < count; ++i) {
            datafile::SoundRecord s;
            s.name = "snd" + std::to_string(i);
            s.fileName = s.name + ".wav";
            s.audioIndex = i;
            sounds.push_back(s);
            entries.push_back(ToneWav(frames));
        }
        datafile::WriteSounds(writer, sounds);
        datafile::WriteAudio(writer, entries);
        m_file = writer.Finish();
        // A failed assert leaves just this helper. The test itself goes on, with the failure
        // recorded.
        ASSERT_TRUE(LoadAudioChunks(m_file));
        Audio_Prepare();
    }
    // Returns the id of the new voice, or -1 if the sound does not exist or no voice can be had
    // for this priority.
    int32_t Play(int32_t sound, double priority = 1, bool loop = false) {
        return Audio_PlaySound(Audio_InitPlayRequestPlain(sound, priority, loop));
    }
    // Takes the waiting events out of the queue and drops those of other kinds, so a test should
    // call it once for the ticks it wants to look at.
    std::vector<PostedEvent> EndEvents() {
        std::vector<PostedEvent> ends;
        for (const PostedEvent& e : Events()) {
            if (e.subtype == ASYNC_AUDIO_PLAYBACK_ENDED) ends.push_back(e);
        }
        return ends;
    }
    // Finds the voice record by id and asks for the state of its source. An id without a record
    // gives 0, which is neither AL_PLAYING nor AL_STOPPED.
    uint32_t SourceState(int32_t voiceId) {
        for (auto& voice : Audio_State().voices) {
            if (voice->voiceId == uint32_t(voiceId)) return Audio_SourceState(voice.get());
        }
        return 0;
    }

    // A member, so that the file image outlives LoadSounds and stays in memory for the rest of the
    // test.
    std::vector<uint8_t> m_file;
};

TEST_F(VoiceTest, OneShotPlaysToItsEndAndReportsIt) {
    LoadSounds(1, 1000);
    const int32_t voice = Play(0);
    EXPECT_EQ(voice, 400001);
    EXPECT_TRUE(Audio_IsPlaying(voice));
    // A sound index asks whether some voice of that sound is playing, while a voice id asks about
    // that one voice.
    EXPECT_TRUE(Audio_IsPlaying(0));
    Tick();
    // 1600 mixed frames run past the end of the 1000-frame sound.
    const std::vector<float> out = Mix(1600);
    // The output is interleaved stereo, so this is the left sample of frame 100.
    EXPECT_NE(out[2 * 100], 0.0f);
    EXPECT_FALSE(Audio_IsPlaying(voice));
    // The voice stops counting as playing as soon as the mixer reaches its end, but the event
    // waits for the next tick.
    EXPECT_TRUE(EndEvents().empty());
    Tick();
    const std::vector<PostedEvent> ends = EndEvents();
    ASSERT_EQ(ends.size(), 1u);
    // The event's "sound_id" holds the voice id; the index of the sound is in "asset_id".
    EXPECT_EQ(ends[0].Real("sound_id"), voice);
    EXPECT_EQ(ends[0].Real("asset_id"), 0);
    EXPECT_EQ(ends[0].Real("was_stopped"), 0);
    EXPECT_EQ(Play(0), 400002);  // ids are never reused
}

TEST_F(VoiceTest, SoftStopSilencesAtOnceAndStopsTwoTicksLater) {
    LoadSounds(1);
    // Looped, so that nothing but the stop can end it.
    const int32_t voice = Play(0, 1, true);
    Audio_StopSound(voice);
    // The answer changes at once although the source runs on: it is still AL_PLAYING after the
    // first tick and AL_STOPPED after the second.
    EXPECT_FALSE(Audio_IsPlaying(0));
    EXPECT_EQ(SourceState(voice), AL_PLAYING);
    Tick();
    EXPECT_EQ(SourceState(voice), AL_PLAYING);
    Tick();
    EXPECT_EQ(SourceState(voice), AL_STOPPED);
    // One more tick before the events are read. The test fixes that one event is there by now, not
    // which tick posted it.
    Tick();
    const std::vector<PostedEvent> ends = EndEvents();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Real("was_stopped"), 1);
}

TEST_F(VoiceTest, TwoSoundsOnOneSlotReportInTheOrderTheyEnded) {
    LoadSounds(1, 800);
    Audio_SetChannelCount(2);
    const int32_t first = Play(0);
    // The first voice ends here with no tick after it, so its end is still unreported when the
    // second play takes the slot. The record must survive that reuse, or one of the two events
    // would be lost.
    Mix(1600);
    const int32_t second = Play(0);  // takes the finished voice's slot again
    Mix(1600);
    Tick();
    const std::vector<PostedEvent> ends = EndEvents();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].Real("sound_id"), first);
    EXPECT_EQ(ends[1].Real("sound_id"), second);
}

TEST_F(VoiceTest, BusyVoicesAreTakenOnlyByHigherPriority) {
    LoadSounds(1);
    Audio_SetChannelCount(4);
    std::vector<int32_t> voices;
    // Fills the four voices with looping sounds of priority 5, so no slot comes free by itself.
    for (int i = 0; i < 4; ++i) voices.push_back(Play(0, 5, true));
    // Equal priority is not enough to take a voice.
    EXPECT_EQ(Play(0, 5, true), -1);
    const int32_t stealer = Play(0, 6, true);
    EXPECT_GT(stealer, voices[3]);
    EXPECT_FALSE(Audio_IsPlaying(voices[0]));  // the first of the lowest priority
    EXPECT_TRUE(Audio_IsPlaying(voices[1]));
    Audio_StopSound(voices[2]);  // a soft stop is the first to be taken
    // Priority 1 is below the 5 and 6 of the running voices, yet it gets a slot, because the
    // softly stopped voice is given up whatever its priority.
    const int32_t low = Play(0, 1, true);
    EXPECT_NE(low, -1);
    EXPECT_TRUE(Audio_IsPlaying(voices[1]));
    EXPECT_TRUE(Audio_IsPlaying(voices[3]));
}

TEST_F(VoiceTest, ChannelCountRoundsAndStopsEveryVoiceFirst) {
    struct Case {
        int32_t asked, sources;
    };
    // Counts far past what the mixer offers are bounded (and said so); very
    // negative ones are the least count.
    const Case cases[] = {{7, 10},
                          {3, 6},
                          {0, 2},
                          {8, 8},
                          {5, 6},
                          {200000000, AUDIO_MAX_CHANNELS},
                          {INT32_MAX, AUDIO_MAX_CHANNELS},
                          {-2147483647, 2},
                          {INT32_MIN, 2}};
    for (const Case& c : cases) {
        // A new capture for each row, so the message of an earlier row cannot match.
        ConsoleCapture debug(DebugConsole);
        Audio_SetChannelCount(c.asked);
        EXPECT_EQ(Audio_State().sourceCount, c.sources) << c.asked;
        // Comparing the two conditions checks both sides: the message must appear past the limit
        // and must be absent at or below it.
        EXPECT_EQ(debug.Text().find("channels asked, using the most there are") != std::string::npos,
                  c.asked > AUDIO_MAX_CHANNELS)
            << c.asked << ": " << debug.Text();
    }
    LoadSounds(1);
    const int32_t a = Play(0, 1, true);
    const int32_t b = Play(0, 1, true);
    // Throws away what is already waiting, so the two events counted below come from the channel
    // change.
    Events();
    // The change stops the running voices at once, without the two ticks of a soft stop. Their
    // ends are still reported by the next tick, marked as stopped.
    Audio_SetChannelCount(16);
    EXPECT_FALSE(Audio_IsPlaying(a));
    EXPECT_FALSE(Audio_IsPlaying(b));
    Tick();
    const std::vector<PostedEvent> ends = EndEvents();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].Real("was_stopped"), 1);
    EXPECT_EQ(ends[1].Real("was_stopped"), 1);
    EXPECT_NE(Play(0), -1);
}

// The sources come with a record for each voice slot and a list of
// end-of-playback records for each source: a burst of sounds played for the
// first time takes those, and a new channel count keeps only the new
// sources' lists and its own count of records.
TEST_F(VoiceTest, AFirstBurstOfSoundsTakesTheRecordsMadeWithTheSources) {
    constexpr size_t kBurst = 20;
    LoadSounds(1, 800);
    AudioState& a = Audio_State();
    const size_t limit = size_t(a.voiceLimit);
    ASSERT_TRUE(a.voices.empty());
    ASSERT_EQ(a.spareVoices.size(), limit);
    ASSERT_GE(a.voices.capacity(), limit);
    // The list is empty but has its memory reserved. The same address after the burst shows that
    // it never had to grow.
    const void* voiceList = a.voices.data();
    std::set<const CNoise*> kept;
    // Spare records are taken from the back of the list, so the last 20 are the ones the burst
    // should use.
    for (size_t i = limit - kBurst; i < limit; ++i) kept.insert(a.spareVoices[i].get());
    // A reference to the live map, so the checks further down see it as the burst and the new
    // channel count leave it.
    const auto& pending = a.endOfPlayback.pending;
    ASSERT_EQ(pending.size(), a.sources.size());
    std::map<uint32_t, const void*> lists;
    // Remembers where each source keeps its records; a list that had to allocate during the burst
    // would have a different address.
    for (const auto& [source, records] : pending) lists[source] = records.data();

    for (size_t i = 0; i < kBurst; ++i) ASSERT_NE(Play(0), -1);
    EXPECT_EQ(a.voices.data(), voiceList);
    EXPECT_EQ(a.spareVoices.size(), limit - kBurst);
    for (const auto& voice : a.voices) EXPECT_TRUE(kept.count(voice.get())) << "a kept record";
    // The sizes are compared first because lists[source] would quietly add an empty entry for a
    // source that was not there before.
    ASSERT_EQ(pending.size(), lists.size());
    for (const auto& [source, records] : pending) EXPECT_EQ(records.data(), lists[source]) << source;
    // The sounds are 800 frames long, so all 20 end within this one mix and a single tick reports
    // them together.
    Mix(1600);
    Tick();
    EXPECT_EQ(EndEvents().size(), kBurst);

    Audio_SetChannelCount(8);
    EXPECT_EQ(pending.size(), a.sources.size());
    EXPECT_EQ(a.spareVoices.size(), size_t(a.voiceLimit));
}

TEST_F(VoiceTest, SoundLengthIsComputedOnceAndCached) {
    datafile::DataFileWriter writer;
    datafile::SoundRecord s;
    s.name = "stereo";
    datafile::WriteSounds(writer, {s});
    // 88200 bytes of 4-byte frames at 22050 Hz last exactly one second.
    datafile::WriteAudio(writer, {datafile::MakeWav(2, 16, 22050, std::vector<uint8_t>(88200))});
    m_file = writer.Finish();
    ASSERT_TRUE(LoadAudioChunks(m_file));
    Audio_Prepare();
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(0), 1.0f);
    // Plants a wrong length in the cache. Reading 3 back shows that the stored value is used; a
    // new computation would give 1 again.
    Audio_GetSound(0)->length = 3.0f;
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(0), 3.0f);
    // There is no sound 7, and its length is given as -1, so callers must not treat the result as
    // a plain duration.
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(7), -1.0f);
}

TEST_F(VoiceTest, SoundFlagsChooseTheStorage) {
    struct Case {
        int32_t flags;
        bool streamed, compressed, decodeOnLoad;
    };
    // The older flag values and those from 100 up share one table of outcomes: 5 and 100 both give
    // a streamed, compressed sound, and 0 gives the same plain storage as 101 and 104.
    const Case cases[] = {{5, true, true, false},     {0, false, false, false},  {100, true, true, false},
                          {101, false, false, false}, {102, false, true, false}, {103, false, false, true},
                          {104, false, false, false}};
    datafile::DataFileWriter writer;
    std::vector<std::optional<datafile::SoundRecord>> sounds;
    for (const Case& c : cases) {
        datafile::SoundRecord s;
        s.name = "flags" + std::to_string(c.flags);
        s.flags = c.flags;
        s.volume = 0.5f;
        sounds.push_back(s);
    }
    // An empty entry at the end: the load must accept it, and looking up its index must give null.
    sounds.push_back(std::nullopt);
    datafile::WriteSounds(writer, sounds);
    m_file = writer.Finish();
    ASSERT_TRUE(LoadAudioChunks(m_file));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const cAudio_Sound* sound = Audio_GetSound(int32_t(i));
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->streamed, cases[i].streamed) << cases[i].flags;
        EXPECT_EQ(sound->compressed, cases[i].compressed) << cases[i].flags;
        EXPECT_EQ(sound->decompressOnLoad, cases[i].decodeOnLoad) << cases[i].flags;
        EXPECT_FLOAT_EQ(sound->gain.Get(), 0.5f);
        EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
    }
    EXPECT_EQ(Audio_GetSound(int32_t(std::size(cases))), nullptr);
    // "flags103" is the sixth row, so its index is 5.
    EXPECT_EQ(Audio_FindSoundByName("flags103"), 5);
    EXPECT_STREQ(Audio_GetSoundName(123456), "<undefined>");
}

TEST_F(VoiceTest, AudioDataIsAttachedWhicheverChunkComesFirst) {
    datafile::DataFileWriter writer;
    datafile::SoundRecord s;
    s.name = "late";
    s.audioIndex = 1;
    // The audio is written before the sounds. Entry 0 is empty and the sound points at entry 1, so
    // a loader that skipped empty entries when counting would attach the wrong data or none.
    datafile::WriteAudio(writer, {std::nullopt, ToneWav(100)});
    datafile::WriteSounds(writer, {s});
    m_file = writer.Finish();
    ASSERT_TRUE(LoadAudioChunks(m_file));
    Audio_Prepare();
    // A mixer buffer above 0 means the audio was found and prepared, although its chunk was loaded
    // first.
    EXPECT_GT(Audio_GetSound(0)->mixerBuffer, 0);
    EXPECT_NE(Play(0), -1);
}

TEST_F(VoiceTest, BadAudioEntriesFailTheLoadNamingTheSound) {
    struct Case {
        const char* what;
        int32_t audioIndex;
        uint32_t group;
        bool groups;
        const char* message;
    };
    const Case cases[] = {
        {"index past the entries", 3, 0, false, "sound boom: audio index 3 is not in the AUDO chunk"},
        {"group past the groups", 0, 5, true, "sound boom: audio group 5 is not in the AGRP chunk"},
    };
    for (const Case& c : cases) {
        // Clears what the row before left behind, since this loop loads several files within one
        // test.
        Audio_ResetLoadedChunks();
        datafile::DataFileWriter writer;
        datafile::SoundRecord s;
        s.name = "boom";
        s.audioIndex = c.audioIndex;
        s.group = c.group;
        // Just the second row writes a group chunk; it has two groups, so group 5 is past them. In
        // the first row the file has no such chunk, and the audio index is what fails.
        if (c.groups) datafile::WriteAudioGroups(writer, {"audiogroup_default", "music"});
        datafile::WriteSounds(writer, {s});
        datafile::WriteAudio(writer, {ToneWav(10)});
        const std::vector<uint8_t> file = writer.Finish();
        EXPECT_FALSE(LoadAudioChunks(file)) << c.what;
        EXPECT_NE(ConsoleText().find(c.message), std::string::npos) << c.what;
    }
    // An entry whose length runs past the file.
    Audio_ResetLoadedChunks();
    datafile::DataFileWriter writer;
    datafile::SoundRecord s;
    s.name = "cut";
    datafile::WriteSounds(writer, {s});
    datafile::WriteAudio(writer, {ToneWav(10)});
    std::vector<uint8_t> file = writer.Finish();
    const auto tag = std::search(file.begin(), file.end(), std::begin("AUDO"), std::end("AUDO") - 1);
    uint32_t entry = 0;  // the file offset of the first entry's length word
    std::memcpy(&entry, &*tag + 12, 4);
    // This is the top byte of a little-endian length. With 0x7F there the length is at least
    // 0x7F000000, about two thousand million bytes, far past the end of the file but still
    // positive as a signed number.
    file[entry + 3] = 0x7F;
    EXPECT_FALSE(LoadAudioChunks(file));
    EXPECT_NE(ConsoleText().find("sound cut: audio entry outside the file"), std::string::npos);
}

TEST_F(VoiceTest, IdsBelowTheVoiceRangePickTheirTable) {
    LoadSounds(2);
    EXPECT_EQ(Audio_GetSound(150000), nullptr);
    // No voice has been played here, yet 400001 gives the same record as sound 1, so the lookup
    // does not need a live voice.
    EXPECT_EQ(Audio_GetSound(400001), Audio_GetSound(1));
    EXPECT_EQ(Audio_GetSound(-1), nullptr);
    EXPECT_EQ(Play(5), -1);
    EXPECT_NE(ConsoleText().find("Error: No sound found for asset index 5\n"), std::string::npos);
}

TEST_F(VoiceTest, SoundAndVoicePropertiesReachTheSource) {
    LoadSounds(1);
    const int32_t voice = Play(0, 1, true);
    CNoise* record = Audio_FindVoiceById(uint32_t(voice));
    ASSERT_NE(record, nullptr);
    // Pitch is held between 0.0039 and 256, so neither a huge value nor 0 reaches the mixer
    // unchanged.
    Audio_SetPitch(0, 1000);
    EXPECT_FLOAT_EQ(Audio_GetPitch(0), 256.0f);
    Audio_SetPitch(0, 0);
    EXPECT_FLOAT_EQ(Audio_GetPitch(0), 0.0039f);
    // Back to normal pitch, so the checks below do not run at the lowest speed.
    Audio_SetPitch(0, 1);
    Audio_SetGain(0, 0.5f, 0);
    float gain = 0;
    // A short mix comes before the source's gain is read. The sound's 0.5 times the voice's own
    // 1.0 gives 0.5.
    Mix(16);
    alGetSourcef(record->Source(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);
    EXPECT_FLOAT_EQ(Audio_GetGain(voice), 1.0f);  // the voice's own value
    Audio_SetGain(voice, 0.0f, 1000);
    // Half of the 1000 ms fade from 1 to 0, given in microseconds; after the tick the gain should
    // be near 0.5.
    m_clock.Advance(500000);
    Audio_Tick();
    EXPECT_NEAR(Audio_GetGain(voice), 0.5f, 1e-3);
    Audio_SetLoopEnd(0, 0.5);
    // A start past the end is pulled back to the end, so 0.75 becomes 0.5. The end must be set
    // first for this to show.
    Audio_SetLoopStart(0, 0.75);
    EXPECT_DOUBLE_EQ(Audio_GetLoopStart(0), 0.5);
    Audio_SetLoopEnd(0, -5);
    EXPECT_DOUBLE_EQ(Audio_GetLoopEnd(0), 0.0);
    Audio_SetLoop(0, false);  // sound ids are ignored
    EXPECT_TRUE(Audio_GetLoop(voice));
    EXPECT_FALSE(Audio_GetLoop(0));
    Audio_SetTrackPosition(0, 5.0f);  // past the end: nothing changes
    EXPECT_FLOAT_EQ(Audio_GetTrackPosition(0), 0.0f);
    Audio_SetTrackPosition(0, 0.25f);
    EXPECT_FLOAT_EQ(Audio_GetTrackPosition(0), 0.25f);
}

}  // namespace

namespace {

// This test has no fixture, so it clears the audio state itself before and after. With the switch
// on, Audio_Init makes no mixer context, and the calls that follow must return their failure
// values without one.
TEST(AudioStartTest, NoAudioSwitchLeavesAudioOffAndSilent) {
    Audio_ResetState();
    // The settings are shared by the whole process; without putting the old value back, later
    // tests would start with audio off.
    const bool saved = Process_Settings().audioDisabled;
    Process_Settings().audioDisabled = true;
    Audio_Init();
    EXPECT_FALSE(Audio_State().enabled);
    EXPECT_TRUE(Audio_State().noAudio);
    EXPECT_EQ(zmal::ALC_GetCurrentContext(), nullptr);
    EXPECT_EQ(Audio_PlaySound(Audio_InitPlayRequestPlain(0, 1, false)), -1);
    EXPECT_FALSE(Audio_IsPlaying(0));
    EXPECT_EQ(Audio_CreateEmitter(), -1);
    Audio_Tick();
    Process_Settings().audioDisabled = saved;
    Audio_ResetState();
}

}  // namespace
