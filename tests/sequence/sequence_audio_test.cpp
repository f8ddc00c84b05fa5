// Audio tracks of sequences through the audio engine: an emitter bound per
// audio key at the first update, sounds started at the head's offset in
// their keyframe, stopped when their keyframe ends or the instance pauses,
// and everything released with the instance.
#include <gtest/gtest.h>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_properties.h"
#include "engine/audio/audio_voice.h"
#include "engine/datafile/data_file.h"
#include "engine/room/layer/layer_types.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/sequence/sequence_state.h"
#include "tests/support/audio_fixture.h"
#include "tests/support/sound_assets.h"

namespace {

// Plays a short audio track through the sequence manager and checks the emitters and voices it
// leaves in the audio engine. SetUp writes two tones into a data file and loads them, Play builds
// the sequence and ties its instance to m_element, and each update then moves the head and starts
// or stops sounds. A binding belongs to a path of sequence objects and holds the voice, with -1
// while nothing is bound to play. The tests look bindings up by the start of their keyframe.
class SequenceAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Audio_Install();
        Sequence_ResetState();
        datafile::DataFileWriter writer;
        std::vector<std::optional<datafile::SoundRecord>> sounds;
        std::vector<std::optional<std::vector<uint8_t>>> entries;
        for (int32_t i = 0; i < 2; ++i) {
            datafile::SoundRecord s;
            s.name = "snd" + std::to_string(i);
            s.fileName = "snd" + std::to_string(i) + ".wav";
            // Ties sound i to the audio entry pushed in the same round, so the two lists must stay
            // in step.
            s.audioIndex = i;
            sounds.push_back(s);
            entries.push_back(ToneWav(48000));
        }
        datafile::WriteSounds(writer, sounds);
        datafile::WriteAudio(writer, entries);
        m_file = writer.Finish();
        ASSERT_TRUE(LoadAudioChunks(m_file));
        Audio_Prepare();
    }
    void TearDown() override {
        // The instances hold emitters and voices, so the sequences are reset before the audio
        // engine is taken down.
        Sequence_ResetState();
        AudioTest::TearDown();
        DataFile_Free();
    }
    // Only the count is wanted; the highest index and the capacity are received and dropped.
    static int32_t Emitters() {
        int32_t highest, capacity;
        return Audio_CountEmitters(&highest, &capacity);
    }
    // One step at 60 updates per second. With a playback speed of 30 the head moves 30 / 60 = 0.5
    // frames.
    void Update() { SequenceManager_UpdateInstance(&m_element, false, 60); }

    // A looping sequence at 30 frames per second with an audio track: sound 0
    // (looping) over [0, 10) and sound 1 over [20, 30).
    CSequenceInstance* Play() {
        CSequence* s = SequenceManager_NewSequence();
        s->length = 100;
        s->loopMode = SEQUENCE_LOOP;
        s->playbackSpeed = 30;
        CSequenceBaseTrack* track = SequenceTrack_Create(TRACK_AUDIO);
        for (int32_t i = 0; i < 2; ++i) {
            auto* key = new CAudioTrackKey();
            key->soundIndex = i;
            // Key 0 gets mode 0, which loops, and key 1 gets mode 1, which plays once.
            key->playbackMode = i;
            key->channel = 0;
            KeyChannelMap map;
            KeyChannelMap_Put(map, 0, key);
            EXPECT_TRUE(track->store->AddKeyframe(20.0f * i, 10, false, false, map));
        }
        s->tracks.PushFront(track);
        CSequenceInstance* instance = SequenceManager_NewInstance();
        instance->sequenceIndex = s->index;
        m_element.sequenceInstance = instance->index;
        return instance;
    }
    // The binding of the keyframe at `frame`.
    SequenceAudioBinding BindingAt(CSequenceInstance* instance, float frame) {
        // Returns a copy, so a binding fetched before an update still names the old voice
        // afterwards. The frames are compared exactly, which works because the tests ask for the
        // same values that Play stores.
        for (const auto& [path, binding] : instance->audioBindings) {
            for (CSequenceBaseClass* entry : path) {
                // A path can mix kinds of objects, so the kind is tested before the cast.
                if (entry->m_kind == OBJECT_KIND_KEYFRAME && static_cast<Keyframe*>(entry)->frame == frame)
                    return binding;
            }
        }
        // This marks the test as failed without ending it, so an empty binding still has to be
        // returned.
        ADD_FAILURE() << "no binding at " << frame;
        return {};
    }

    std::vector<uint8_t> m_file;
    CLayerSequenceElement m_element;
};

TEST_F(SequenceAudioTest, KeysGetEmittersAndSoundsFollowTheHead) {
    CSequenceInstance* instance = Play();
    Update();
    ASSERT_EQ(instance->audioBindings.size(), 2u) << "one binding per audio key";
    EXPECT_EQ(Emitters(), 2);
    const SequenceAudioBinding first = BindingAt(instance, 0);
    ASSERT_NE(first.voice, -1);
    EXPECT_TRUE(Audio_IsPlaying(first.voice));
    EXPECT_TRUE(Audio_GetLoop(first.voice)) << "playback mode 0 loops";
    // The second key already has its emitter and binding, but the head has not reached frame 20,
    // so it has no voice yet.
    EXPECT_EQ(BindingAt(instance, 20).voice, -1);

    // Seek into the middle of the second keyframe: the first sound stops, the
    // second starts at the head's offset, in seconds at 30 frames per second.
    instance->headPosition = 25;
    m_element.changeFlags = 0x4000000;
    SequenceManager_UpdateInstance(&m_element, true, 60);
    EXPECT_FALSE(Audio_IsPlaying(first.voice));
    const SequenceAudioBinding second = BindingAt(instance, 20);
    ASSERT_NE(second.voice, -1);
    // The head is still at 25 after this update: 25 - 20 = 5 frames, or 0.167 seconds. A step of
    // half a frame would be 0.017 seconds off, far beyond the tolerance.
    EXPECT_NEAR(Audio_GetTrackPosition(second.voice), 5.0 / 30.0, 1e-3);
    EXPECT_FALSE(Audio_GetLoop(second.voice));
    Update();
    EXPECT_EQ(BindingAt(instance, 20).voice, second.voice) << "a playing sound goes on";
    EXPECT_EQ(Emitters(), 2) << "later updates bind nothing new";

    // Pausing pauses the sound; a script change while paused stops it.
    instance->Pause();
    EXPECT_TRUE(Audio_IsPaused(second.voice));
    m_element.changeFlags = 0x4000000;
    SequenceManager_UpdateInstance(&m_element, true, 60);
    // The binding is still found, only its voice is gone.
    EXPECT_EQ(BindingAt(instance, 20).voice, -1);

    SequenceManager_DestroyInstance(instance);
    EXPECT_EQ(Emitters(), 0) << "the emitters go with the instance";
}

TEST_F(SequenceAudioTest, PlayingBackwardsStartsFromTheKeyframesEnd) {
    CSequenceInstance* instance = Play();
    // Starts inside [20, 30), so the keyframe is still under the head after the half frame
    // backwards.
    instance->headPosition = 27;
    instance->headDirection = -1;
    Update();  // 27 -> 26.5
    const SequenceAudioBinding second = BindingAt(instance, 20);
    ASSERT_NE(second.voice, -1);
    // max(0, length - 1 + f - head) = 10 - 1 + 20 - 26.5 = 2.5 frames.
    EXPECT_NEAR(Audio_GetTrackPosition(second.voice), 2.5 / 30.0, 1e-3);
    // Turning round stops the sound and starts it again.
    instance->headDirection = 1;
    Update();
    const SequenceAudioBinding again = BindingAt(instance, 20);
    // The copy from before the turn still names the stopped voice.
    EXPECT_FALSE(Audio_IsPlaying(second.voice));
    ASSERT_NE(again.voice, -1);
    // The update takes the head from 26.5 back to 27. Forwards the offset counts from the
    // keyframe's start, so it is 27 - 20 = 7 frames.
    EXPECT_NEAR(Audio_GetTrackPosition(again.voice), 7.0 / 30.0, 1e-3);
}

// Two sequence keys, over [0, 50) and [50, 100), play the same inner sequence with its two audio
// keys, which makes 2 x 2 = 4 paths. Bindings kept by keyframe alone would be shared between the
// two passes.
TEST_F(SequenceAudioTest, ANestedSequenceReachedTwiceGetsABindingPerPath) {
    CSequenceInstance* played = Play();
    CSequence* inner = SequenceManager_GetSequence(played->sequenceIndex);
    CSequence* outer = SequenceManager_NewSequence();
    outer->length = 100;
    CSequenceBaseTrack* nested = SequenceTrack_Create(TRACK_SEQUENCE);
    for (int32_t i = 0; i < 2; ++i) {
        auto* key = new CSequenceTrackKey();
        key->sequenceIndex = inner->index;
        key->channel = 0;
        KeyChannelMap map;
        KeyChannelMap_Put(map, 0, key);
        ASSERT_TRUE(nested->store->AddKeyframe(50.0f * i, 50, false, false, map));
    }
    outer->tracks.PushFront(nested);
    CSequenceInstance* instance = SequenceManager_NewInstance();
    instance->sequenceIndex = outer->index;
    // The element now follows the outer instance. The one made by Play is never updated and binds
    // nothing, so the emitter count is 4 and not 6.
    m_element.sequenceInstance = instance->index;
    Update();
    EXPECT_EQ(instance->audioBindings.size(), 4u) << "two audio keys, each reached through two keys";
    EXPECT_EQ(Emitters(), 4);
    int32_t playing = 0;
    for (const auto& [path, binding] : instance->audioBindings) playing += binding.voice != -1 ? 1 : 0;
    // After one update the head is near the start, inside the first outer key and the inner
    // keyframe over [0, 10), so the other three paths have no voice.
    EXPECT_EQ(playing, 1) << "the evaluation finds the binding of the path it is on";
}

}  // namespace
