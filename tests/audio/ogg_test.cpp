// Ogg Vorbis sounds without a valid stream: decoding whole and streaming
// both report the decoder's error and play nothing; the decoder's result
// texts.
#include "engine/audio/audio_ogg.h"
#include "engine/audio/audio_sync.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/datafile/data_file.h"
#include "tests/audio/sound_assets.h"

namespace {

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

TEST_F(OggTest, DamagedStreamDecodedOnLoadGivesNoBufferAndTheError) {
    const std::vector<uint8_t> file = LoadSoundFile({Sound("broken", 0, 0, 103)}, {DamagedOgg()});
    const cAudio_Sound* sound = Audio_GetSound(0);
    EXPECT_EQ(sound->mixerBuffer, 0);
    EXPECT_NE(ConsoleText().find("Decoding ogg broken.wav ...\n"), std::string::npos);
    EXPECT_NE(ConsoleText().find("opening ogg stream for broken.wav\n"), std::string::npos);
    EXPECT_EQ(Audio_PlaySound(Audio_InitPlayRequestPlain(0, 1, false)), -1);
}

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
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 0), 0);
    Ogg_PlaySyncGroup(group);
    Tick();
    EXPECT_NE(ConsoleText().find("Error (thread index 0): failed to open stream file!"), std::string::npos);
    EXPECT_FALSE(Ogg_IsSyncGroupPlaying(group));
    EXPECT_EQ(Audio_PlayInSyncGroup(group, 0), -1);  // the group is gone
    EXPECT_EQ(Ogg_CreateSyncGroup(false), group);    // and its entry is used again
}

}  // namespace
