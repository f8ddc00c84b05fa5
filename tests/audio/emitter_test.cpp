// Emitters and the listener: the emitter table, voices following their
// emitter, falloff models and panning by position.
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/error.h"
#include "engine/datafile/data_file.h"
#include "tests/support/sound_assets.h"

using namespace zmal;

namespace {

// Drives emitters and the listener through the public audio calls and reads the outcome back from
// the emitter table, the AL source behind a voice, the console text and the mixed samples. Tests
// start with audio installed and two tones loaded, sound 1 being short enough to run out within a
// mix. Falloff and master gain act at once, while emitter and listener positions reach AL only
// when Tick runs, so the order of setting, ticking and checking matters.
class EmitterTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Audio_Install();
        m_file = LoadSoundFile({Sound("tone", 0), Sound("blip", 1)}, {ToneWav(), ToneWav(100)});
    }
    void TearDown() override {
        // The base teardown runs while the sound data is still loaded; the data file is freed
        // after it.
        AudioTest::TearDown();
        DataFile_Free();
    }
    // Goes from voice id to voice record to the AL source it plays on. Gives null when no record
    // has the id, so a caller that dereferences the result needs a voice that has started.
    const ALCsource* SourceOf(int32_t voiceId) {
        const CNoise* voice = Audio_FindVoiceById(uint32_t(voiceId));
        return voice != nullptr ? ALC_GetCurrentContext()->FindSource(voice->Source()) : nullptr;
    }
    // The loaded sounds point into these bytes, so they must live as long as the sounds are used.
    std::vector<uint8_t> m_file;
};

TEST_F(EmitterTest, TableGrowsByEightAndFreedSlotsComeBackWithDefaults) {
    EXPECT_EQ(Audio_CreateEmitter(), 0);
    EXPECT_EQ(Audio_CreateEmitter(), 1);
    EXPECT_EQ(Audio_CreateEmitter(), 2);
    // Three emitters exist but the table has eight slots, so its size is not the number of
    // emitters in use.
    EXPECT_EQ(Audio_State().emitters.size(), 8u);
    Audio_EmitterGain(1, 0.25f);
    Audio_EmitterPosition(1, 5, 6, 7);
    Audio_EmitterFree(1);
    EXPECT_FALSE(Audio_EmitterExists(1));
    // The freed slot 1 is handed out before the untouched slot 3, so an id can come back for a
    // different emitter.
    EXPECT_EQ(Audio_CreateEmitter(), 1);
    const CEmitter* e = Audio_GetEmitter(1);
    // A slot reused as it was left would still show the gain of 0.25 and the x of 5 set above.
    EXPECT_FLOAT_EQ(e->gain, 1.0f);
    EXPECT_FLOAT_EQ(e->x, 0.0f);
    EXPECT_FLOAT_EQ(e->falloffReference, 100.0f);
    // A negative pitch leaves the value at 1, while the 0 below is stored.
    Audio_EmitterPitch(1, -1);
    EXPECT_FLOAT_EQ(e->pitch, 1.0f);
    Audio_EmitterPitch(1, 0);
    EXPECT_FLOAT_EQ(e->pitch, 0.0f);
}

TEST_F(EmitterTest, MissingEmitterIsARuntimeError) {
    ErrorCaptureScope capture;
    EXPECT_EQ(Audio_GetEmitter(5), nullptr);
    EXPECT_TRUE(capture.Raised());
}

TEST_F(EmitterTest, VoicesFollowPositionAtTheTickAndFalloffAtOnce) {
    const int32_t e = Audio_CreateEmitter();
    const int32_t voice = Audio_PlaySound(Audio_InitPlayRequest(e, 0, true, 1));
    ASSERT_NE(voice, -1);
    Audio_EmitterPosition(e, 30, 0, 0);
    Audio_EmitterFalloff(e, 10, 500, 2);
    const ALCsource* s = SourceOf(voice);
    // Read between the move and the tick: the source still stands at x 0 although its falloff
    // values have already changed.
    EXPECT_FLOAT_EQ(s->position[0], 0.0f);
    EXPECT_FLOAT_EQ(s->referenceDistance, 10.0f);
    EXPECT_FLOAT_EQ(s->maxDistance, 500.0f);
    EXPECT_FLOAT_EQ(s->rolloffFactor, 2.0f);
    Tick();
    EXPECT_FLOAT_EQ(s->position[0], 30.0f);
    EXPECT_FALSE(s->relative);
}

TEST_F(EmitterTest, EmitterOnTheRightIsHeardOnTheRight) {
    // The listener looks along +z with +y up: +x is to its left.
    const int32_t e = Audio_CreateEmitter();
    Audio_EmitterPosition(e, -200, 0, 0);
    Audio_PlaySound(Audio_InitPlayRequest(e, 0, true, 1));
    Tick();
    const std::vector<float> out = Mix(1600);
    float left = 0, right = 0;
    // The output is interleaved stereo, left sample first. Absolute values are summed because the
    // two halves of a wave would cancel out.
    for (size_t i = 0; i < out.size(); i += 2) {
        left += std::fabs(out[i]);
        right += std::fabs(out[i + 1]);
    }
    EXPECT_GT(right, 0.0f);
    EXPECT_LT(left, right * 0.01f);
}

TEST_F(EmitterTest, FinishedVoiceLeavesTheEmitterAtTheNextTick) {
    const int32_t e = Audio_CreateEmitter();
    const int32_t voice = Audio_PlaySound(Audio_InitPlayRequest(e, 1, false, 1));
    CEmitter* emitter = Audio_GetEmitter(e);
    ASSERT_EQ(emitter->voices.size(), 1u);
    Mix(1600);
    // The tone has played to its end, but the emitter keeps its pointer to the voice until a tick
    // notices.
    EXPECT_NE(emitter->voices[0], nullptr);
    Tick();
    // The entry is set to null in place and stays readable, so code that walks the list has to
    // expect null entries.
    EXPECT_EQ(emitter->voices[0], nullptr);
    EXPECT_FALSE(Audio_IsPlaying(voice));
}

TEST_F(EmitterTest, FreeingAnEmitterSoftStopsItsVoices) {
    const int32_t e = Audio_CreateEmitter();
    const int32_t voice = Audio_PlaySound(Audio_InitPlayRequest(e, 0, true, 1));
    Audio_EmitterFree(e);
    EXPECT_FALSE(Audio_IsPlaying(voice));
    // A request naming the freed emitter is refused with -1; it does not fall back to playing
    // without a position.
    EXPECT_EQ(Audio_PlaySound(Audio_InitPlayRequest(e, 0, true, 1)), -1);
    EXPECT_NE(ConsoleText().find("Error: Emitter 0 is inactive\n"), std::string::npos);
}

TEST_F(EmitterTest, FalloffModelsReachPositionedVoices) {
    Audio_SetFalloffModel(4);
    const int32_t voice = Audio_PlaySound(Audio_InitPlayRequestAt(0, true, 1, 1, 2, 3, 10, 100, 1));
    EXPECT_EQ(SourceOf(voice)->distanceModel, AL_LINEAR_DISTANCE_CLAMPED);
    EXPECT_EQ(ALC_GetCurrentContext()->distanceModel, int32_t(AL_LINEAR_DISTANCE_CLAMPED));
    // The unknown number leaves the context's model alone but still affects the next voice, whose
    // source gets 0xFFFFFFFF and causes a second message.
    Audio_SetFalloffModel(9);
    EXPECT_NE(ConsoleText().find("Attempting to set audio falloff to unknown model\n"), std::string::npos);
    EXPECT_EQ(ALC_GetCurrentContext()->distanceModel, int32_t(AL_LINEAR_DISTANCE_CLAMPED));
    const int32_t unknown = Audio_PlaySound(Audio_InitPlayRequestAt(0, true, 1, 1, 2, 3, 10, 100, 1));
    EXPECT_EQ(SourceOf(unknown)->distanceModel, 0xFFFFFFFFu);
    EXPECT_NE(ConsoleText().find("Audio falloff is an unknown model\n"), std::string::npos);
}

TEST_F(EmitterTest, ListenerAndMasterGainReachTheMixer) {
    Audio_ListenerPosition(1, 2, 3);
    // The first three numbers are the look direction, the last three the up direction: here +x is
    // ahead and +z is up.
    const float orientation[6] = {1, 0, 0, 0, 0, 1};
    Audio_ListenerOrientation(orientation);
    EXPECT_FLOAT_EQ(ALC_GetCurrentContext()->listenerPosition[0], 0.0f);  // at the next tick
    Tick();
    const ALCcontext* c = ALC_GetCurrentContext();
    EXPECT_FLOAT_EQ(c->listenerPosition[2], 3.0f);
    EXPECT_FLOAT_EQ(c->listenerAt[0], 1.0f);
    EXPECT_FLOAT_EQ(c->listenerUp[2], 1.0f);
    Audio_SetMasterGain(-2);
    EXPECT_FLOAT_EQ(c->listenerGain, 0.0f);  // at once
    EXPECT_FLOAT_EQ(Audio_GetMasterGain(), 0.0f);
}

}  // namespace
