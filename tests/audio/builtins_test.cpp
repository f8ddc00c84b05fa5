// The audio builtins as scripts call them: optional play arguments, the
// -noaudio gate, conversions and array results.
#include "engine/audio/audio_voice.h"
#include "engine/code/function_table.h"
#include "engine/datafile/data_file.h"
#include "tests/audio/sound_assets.h"
#include "tests/support/builtin_call.h"

namespace {

class AudioBuiltinsTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Audio_Install();
        Audio_RegisterSoundBuiltins();
        m_file = LoadSoundFile({Sound("tone", 0), Sound("other", 0)}, {ToneWav()});
    }
    void TearDown() override {
        Function_FreeTable();
        AudioTest::TearDown();
        DataFile_Free();
    }
    std::vector<uint8_t> m_file;
};

TEST_F(AudioBuiltinsTest, OptionalPlayArgumentsApplyOnlyUpToFour) {
    // sound, priority, loop, gain, offset, pitch, listener mask
    const double seven =
        CallBuiltinByName("audio_play_sound", {CValue(0), CValue(1), CValue(1), CValue(0.5), CValue(-1), CValue(2.0),
                                               CValue(3)})
            .real();
    const CNoise* voice = Audio_FindVoiceById(uint32_t(seven));
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->gain.Get(), 0.5f);
    EXPECT_FLOAT_EQ(voice->offset, 0.0f);  // -1 is not above 0
    EXPECT_FLOAT_EQ(voice->pitch, 2.0f);
    EXPECT_EQ(voice->listenerMask, 3);
    const double eight = CallBuiltinByName("audio_play_sound", {CValue(0), CValue(1), CValue(1), CValue(0.5),
                                                                CValue(-1), CValue(2.0), CValue(3), CValue(9)})
                             .real();
    voice = Audio_FindVoiceById(uint32_t(eight));
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->gain.Get(), 1.0f);
    EXPECT_FLOAT_EQ(voice->pitch, 1.0f);
    EXPECT_EQ(voice->listenerMask, 1);
}

TEST_F(AudioBuiltinsTest, NoAudioLeavesResultsUndefinedExceptTheSystemQueries) {
    Audio_State().noAudio = true;
    EXPECT_TRUE(CallBuiltinByName("audio_play_sound", {CValue(0), CValue(1), CValue(0)}).isUndefined());
    EXPECT_TRUE(CallBuiltinByName("audio_is_playing", {CValue(0)}).isUndefined());
    EXPECT_EQ(CallBuiltinByName("audio_system_is_available", {}).real(), 1);
    EXPECT_EQ(CallBuiltinByName("audio_sound_is_playable", {CValue(0)}).real(), 0);
    Audio_State().noAudio = false;
}

TEST_F(AudioBuiltinsTest, ConversionsNamesAndGroupAssets) {
    EXPECT_NEAR(CallBuiltinByName("db_to_lin", {CValue(-20)}).real(), 0.1, 1e-12);
    EXPECT_EQ(CallBuiltinByName("lin_to_db", {CValue(1)}).real(), 0.0);
    EXPECT_EQ(CallBuiltinByName("audio_get_type", {CValue(0)}).real(), 0);
    EXPECT_EQ(CallBuiltinByName("audio_get_type", {CValue(77)}).real(), -1);
    EXPECT_EQ(CallBuiltinByName("audio_music_is_playing", {}).real(), 0);
    EXPECT_NE(ConsoleText().find("audio_music_is_playing :: deprecated function\n"), std::string::npos);
    CValue assets = CallBuiltinByName("audio_group_get_assets", {CValue(0)});
    ASSERT_TRUE(assets.isArray());
    RValue* raw = assets.raw();
    ASSERT_EQ(raw->arr->m_length, 2);
    EXPECT_EQ(RValue_Kind(&raw->arr->m_elements[1]), uint32_t(VALUE_INT32));
    EXPECT_EQ(raw->arr->m_elements[1].v32, 1);
}

}  // namespace
