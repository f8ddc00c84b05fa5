// The audio builtins as scripts call them: optional play arguments, the
// -noaudio gate, conversions and array results.
#include <map>
#include <string>

#include "engine/audio/audio_voice.h"
#include "engine/code/function_table.h"
#include "engine/datafile/data_file.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/stdlib_state.h"
#include "platform/audio/audio_device.h"
#include "tests/support/sound_assets.h"
#include "tests/support/builtin_call.h"

namespace {

// Runs the builtins by name against a data file of two sounds, "tone" (0) and "other" (1), that
// share one wave. Results come back as CValue, and the tests check their kind as well as their
// number, since a refusal may be undefined, -1 or 0 depending on the builtin. Queries that answer
// with a ds_map return its index, which MapEntries turns into a std::map so that a whole answer is
// compared at once. Where a call leaves a voice or console text behind, the test looks that up
// too.
class AudioBuiltinsTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Audio_Install();
        Audio_RegisterBuiltins();
        m_file = LoadSoundFile({Sound("tone", 0), Sound("other", 0)}, {ToneWav()});
    }
    // The tests do not destroy the maps they are handed; the standard library's state is reset
    // here, before audio and the data file go.
    void TearDown() override {
        Function_FreeTable();
        Stdlib_ResetState();
        AudioTest::TearDown();
        DataFile_Free();
    }
    std::vector<uint8_t> m_file;
};

// The entries of the ds_map whose index a real value holds, values as texts;
// empty for anything that is not a live map's index.
std::map<std::string, std::string> MapEntries(const CValue& value) {
    std::map<std::string, std::string> out;
    if (value.kind() != VALUE_REAL) return out;
    const CDS_Map* map = DsMap_Get(value.toInt());
    if (map == nullptr) return out;
    for (DsMapNode* n = map->First(); n != nullptr; n = map->Next(n)) {
        // Every value that is not a string is read through its real field and cut to an int, so
        // 3.0 becomes "3" and a fraction would be lost. This suits maps that hold strings and
        // whole doubles; a value stored as another kind would be misread.
        out[RValue_GetStringOrEmpty(&n->key)] = RValue_Kind(&n->value) == VALUE_STRING
                                                     ? RValue_GetStringOrEmpty(&n->value)
                                                     : std::to_string(int(n->value.real));
    }
    return out;
}

TEST_F(AudioBuiltinsTest, ListenerAndRecorderQueriesAnswerWithNewMaps) {
    CallBuiltinByName("audio_listener_position", {CValue(3), CValue(4), CValue(5)});
    CallBuiltinByName("audio_listener_velocity", {CValue(-1), CValue(0), CValue(2)});
    // The first three numbers come back as lookat_x to lookat_z and the last three as up_x to
    // up_z.
    CallBuiltinByName("audio_listener_orientation", {CValue(0), CValue(7), CValue(1), CValue(0), CValue(-1), CValue(8)});
    std::map<std::string, std::string> data = MapEntries(CallBuiltinByName("audio_listener_get_data", {CValue(0)}));
    const std::map<std::string, std::string> expected = {
        {"x", "3"},        {"y", "4"},        {"z", "5"},        {"vx", "-1"},   {"vy", "0"},    {"vz", "2"},
        {"lookat_x", "0"}, {"lookat_y", "7"}, {"lookat_z", "1"}, {"up_x", "0"}, {"up_y", "-1"}, {"up_z", "8"},
    };
    // Comparing whole maps also fails on a key that should not be there.
    EXPECT_EQ(data, expected);
    EXPECT_EQ(MapEntries(CallBuiltinByName("audio_get_listener_info", {CValue(0)})),
              (std::map<std::string, std::string>{{"index", "0"}, {"mask", "1"}, {"name", "default"}}));

    const std::vector<std::string> names = {"Desk microphone", "Headset"};
    // The fake list is passed by address, so names has to stay in scope until the call with
    // nullptr below takes it away.
    AudioCapture_SetFake(&names);
    EXPECT_EQ(CallBuiltinByName("audio_get_recorder_count", {}).real(), 2);
    EXPECT_EQ(MapEntries(CallBuiltinByName("audio_get_recorder_info", {CValue(1)})),
              (std::map<std::string, std::string>{
                  {"channels", "0"}, {"data_format", "4"}, {"index", "1"}, {"name", "Headset"}, {"sample_rate", "16000"}}));
    AudioCapture_SetFake(nullptr);

    // Other listeners and devices outside the list give the number -1.
    struct Case {
        const char* builtin;
        int32_t index;
        const char* message;
    };
    // With two fake devices the valid indices are 0 and 1. Index 2, equal to the count, gets a
    // message of its own, while -1 and 3 are reported as not available. A null message means that
    // the console is not checked for that case.
    const Case refusals[] = {
        {"audio_listener_get_data", 1, nullptr},
        {"audio_get_listener_info", 2, nullptr},
        {"audio_get_recorder_info", 2, "audio_get_recorder_info: device 2 no longer attached\n"},
        {"audio_get_recorder_info", -1, "audio_get_recorder_info: device -1 not available\n"},
        {"audio_get_recorder_info", 3, "audio_get_recorder_info: device 3 not available\n"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(std::string(c.builtin) + " " + std::to_string(c.index));
        const CValue answer = CallBuiltinByName(c.builtin, {CValue(c.index)});
        // The kind is checked first, because a refusal has to be a plain number and not undefined.
        EXPECT_EQ(answer.kind(), uint32_t(VALUE_REAL));
        EXPECT_EQ(answer.real(), -1);
        if (c.message != nullptr) {
            EXPECT_NE(ConsoleText().find(c.message), std::string::npos);
        }
    }
    EXPECT_EQ(DS_Maps().Used(), 3);  // only the three answers above made maps
}

TEST_F(AudioBuiltinsTest, OptionalPlayArgumentsApplyOnlyUpToFour) {
    // sound, priority, loop, gain, offset, pitch, listener mask
    const double seven =
        CallBuiltinByName("audio_play_sound", {CValue(0), CValue(1), CValue(1), CValue(0.5), CValue(-1), CValue(2.0),
                                               CValue(3)})
            .real();
    // The builtin returns the voice id as a real; it is converted back to look the voice up.
    const CNoise* voice = Audio_FindVoiceById(uint32_t(seven));
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->gain.Get(), 0.5f);
    EXPECT_FLOAT_EQ(voice->offset, 0.0f);  // -1 is not above 0
    EXPECT_FLOAT_EQ(voice->pitch, 2.0f);
    EXPECT_EQ(voice->listenerMask, 3);
    const double eight = CallBuiltinByName("audio_play_sound", {CValue(0), CValue(1), CValue(1), CValue(0.5),
                                                                CValue(-1), CValue(2.0), CValue(3), CValue(9)})
                             .real();
    // The eighth argument makes the builtin drop all the optional ones: gain 0.5, pitch 2 and mask
    // 3 were passed, yet the voice has the defaults 1, 1 and 1.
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
    // These two still answer with numbers: the system counts as available even with audio off, but
    // no sound is playable.
    EXPECT_EQ(CallBuiltinByName("audio_system_is_available", {}).real(), 1);
    EXPECT_EQ(CallBuiltinByName("audio_sound_is_playable", {CValue(0)}).real(), 0);
    // The switch is in the shared audio state, so it is put back before the fixture is torn down.
    Audio_State().noAudio = false;
}

TEST_F(AudioBuiltinsTest, ConversionsNamesAndGroupAssets) {
    // 10^(-20/20) = 0.1; the other way, 20 * log10(1) is 0.
    EXPECT_NEAR(CallBuiltinByName("db_to_lin", {CValue(-20)}).real(), 0.1, 1e-12);
    EXPECT_EQ(CallBuiltinByName("lin_to_db", {CValue(1)}).real(), 0.0);
    EXPECT_EQ(CallBuiltinByName("audio_get_type", {CValue(0)}).real(), 0);
    // No sound has index 77, so the type is -1, which differs from the valid type 0 above.
    EXPECT_EQ(CallBuiltinByName("audio_get_type", {CValue(77)}).real(), -1);
    EXPECT_EQ(CallBuiltinByName("audio_music_is_playing", {}).real(), 0);
    EXPECT_NE(ConsoleText().find("audio_music_is_playing :: deprecated function\n"), std::string::npos);
    CValue assets = CallBuiltinByName("audio_group_get_assets", {CValue(0)});
    ASSERT_TRUE(assets.isArray());
    // raw points into assets, so it may be used only while assets is alive.
    RValue* raw = assets.raw();
    ASSERT_EQ(raw->arr->m_length, 2);
    // The elements are int32 values and not reals, hence the read through v32 on the next line.
    EXPECT_EQ(RValue_Kind(&raw->arr->m_elements[1]), uint32_t(VALUE_INT32));
    EXPECT_EQ(raw->arr->m_elements[1].v32, 1);
}

}  // namespace
