// The audio area's one reset: audio is shut down, the records, the mixer's
// shared values, the buses and the end-of-playback records go back to their
// start-up values, and audio starts again afterwards.
#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_sync.h"
#include "engine/audio/end_of_playback.h"
#include "tests/support/audio_fixture.h"

namespace {

using AudioStateTest = AudioTest;

TEST_F(AudioStateTest, ResetStateForgetsEverythingAndAudioStartsAgain) {
    ASSERT_TRUE(Audio_Active());
    ASSERT_EQ(Audio_CreateEmitter(), 0);
    Ogg_SetDebugSyncGroup(2);
    zmal::ALC_SetTickTime(5000);
    Mix(64);
    ASSERT_NE(zmal::ALC_LastMixTime(), 0);
    EndOfPlayback_Register(1, 7, 7);
    zmal::AL_SetError(zmal::AL_INVALID_VALUE);

    Audio_ResetState();

    const AudioState& a = Audio_State();
    EXPECT_FALSE(Audio_Active());
    EXPECT_FALSE(Audio_EmitterExists(0));
    EXPECT_EQ(Ogg_DebugSyncGroup(), -1);
    EXPECT_EQ(zmal::ALC_TickTime(), 0);
    EXPECT_EQ(zmal::ALC_LastMixTime(), 0);
    EXPECT_EQ(zmal::alGetError(), uint32_t(zmal::AL_NO_ERROR));
    EXPECT_EQ(zmal::ALC_GetCurrentContext(), nullptr);
    EXPECT_EQ(AudioBus_Main(), nullptr) << "the main bus of the closed mixer";
    EXPECT_TRUE(a.endOfPlayback.pending.empty());
    EXPECT_TRUE(a.sources.empty());
    EXPECT_EQ(a.nextVoiceId, uint32_t(AUDIO_FIRST_VOICE_ID + 1));

    device = new zmal::ALCdevice_struct();
    device->format = zmal::AL_FORMAT_STEREO_FLOAT32;
    device->sampleRate = kRate;
    Audio_InitOffline(device);
    EXPECT_TRUE(Audio_Active());
    EXPECT_NE(AudioBus_Main(), nullptr);
    EXPECT_EQ(Audio_CreateEmitter(), 0) << "emitter ids start over";
    const std::vector<float> block = Mix(64);
    EXPECT_EQ(block.size(), size_t(64) * size_t(device->channelCount));
}

}  // namespace
