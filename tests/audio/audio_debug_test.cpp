// The audio debug switches: audio_debug opens and closes the overlay's audio
// window, audio_sync_group_debug makes the overlay show one sync group, and
// the sync-group display that the overlay draws every frame.
#include <string>
#include <vector>

#include "engine/audio/audio_sync.h"
#include "engine/code/function_table.h"
#include "engine/core/process.h"
#include "engine/datafile/data_file.h"
#include "tests/support/sound_assets.h"
#include "tests/support/builtin_call.h"
#include "tools/datafile/vorbis_stream.h"

namespace {

// Swaps the overlay's renderer for two recording callbacks, so the tests can read what would be
// drawn as strings, colours and a rectangle count. Drawn() empties both recorders, draws once and
// returns the texts, leaving g_texts and g_rects filled for checks made right after it. The tests
// flip the switches by calling the builtins by name, then compare the whole debugOverlayFlags
// word. That word lives in the process settings, so the fixture saves it, zeroes it and puts it
// back.
struct DrawnText {
    uint32_t colour;
    std::string text;
};
std::vector<DrawnText> g_texts;
int32_t g_rects = 0;

void RecordRect(float, float, float, float, uint32_t) { ++g_rects; }
void RecordText(float, float, uint32_t colour, const char* text) { g_texts.push_back({colour, text}); }

class AudioDebugTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Audio_Install();
        Audio_RegisterBuiltins();
        // The streamed sound gets index 0, which the group test plays. The loaded bytes are kept
        // in a member, so they outlive the DataFile_Free call in TearDown.
        m_file = LoadSoundFile({Sound("streamed", 0, 0, 102)}, {datafile::VorbisNoiseStream(200, 48000)});
        m_savedFlags = Process_Settings().debugOverlayFlags;
        Process_Settings().debugOverlayFlags = 0;
        g_texts.clear();
        g_rects = 0;
    }
    void TearDown() override {
        Process_Settings().debugOverlayFlags = m_savedFlags;
        Function_FreeTable();
        AudioTest::TearDown();
        DataFile_Free();
    }
    static uint32_t Flags() { return Process_Settings().debugOverlayFlags; }
    static std::vector<std::string> Drawn() {
        g_texts.clear();
        g_rects = 0;
        Audio_DrawSyncGroupDebug({RecordRect, RecordText, 12.0f});
        std::vector<std::string> lines;
        for (const DrawnText& t : g_texts) lines.push_back(t.text);
        return lines;
    }

    std::vector<uint8_t> m_file;
    uint32_t m_savedFlags = 0;
};

TEST_F(AudioDebugTest, AudioDebugOpensAndClosesTheOverlaysAudioWindow) {
    Process_Settings().debugOverlayFlags = 0x2;  // the FPS window is open
    CallBuiltinByName("audio_debug", {CValue(1.0)});
    // The audio window is bit 0x10, and 0x40000000 is set along with it: 0x2 | 0x10 | 0x40000000 =
    // 0x40000012. Closing clears 0x10 alone, so the high bit stays.
    EXPECT_EQ(Flags(), 0x40000012u);
    CallBuiltinByName("audio_debug", {CValue(0.0)});
    EXPECT_EQ(Flags(), 0x40000002u) << "only the audio window's bit goes";

    Audio_State().noAudio = true;
    CallBuiltinByName("audio_debug", {CValue(1.0)});
    EXPECT_EQ(Flags(), 0x40000002u) << "with audio off nothing changes";
}

TEST_F(AudioDebugTest, SyncGroupDebugShowsTheChosenGroup) {
    const int32_t group = Ogg_CreateSyncGroup(false);
    // Both tracks play sound 0; the results 0 and 1 are their positions in the group.
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 0), 0);
    ASSERT_EQ(Audio_PlayInSyncGroup(group, 0), 1);
    Process_Settings().debugOverlayFlags = 0x2;

    CallBuiltinByName("audio_sync_group_debug", {CValue(double(group))});
    EXPECT_EQ(Flags(), 0x40000020u) << "the whole word is replaced";
    EXPECT_EQ(Ogg_DebugSyncGroup(), group);

    Ogg_PlaySyncGroup(group);
    for (int i = 0; i < 3; ++i) {
        Tick(0);
        Mix(1600);
    }
    const std::vector<std::string> lines = Drawn();
    // Two heading lines plus one line per track: 2 + 2 = 4.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Audio Sync Count 8 Debug " + std::to_string(group) + ", 2 channels, 0 fails");
    EXPECT_EQ(lines[1], "2 buffers queued");
    EXPECT_EQ(g_rects, 3) << "a bar per queued buffer and the playing mark";
    for (size_t track = 0; track < 2; ++track) {
        const std::string prefix = "Channel " + std::to_string(track) + " : streamed.wav : ";
        // rfind with position 0 can match only at the very start, so this is a starts-with check.
        EXPECT_EQ(lines[2 + track].rfind(prefix, 0), 0u) << lines[2 + track];
        EXPECT_NE(lines[2 + track].find(" 48000 hz synclen 25472 ("), std::string::npos) << lines[2 + track];
        // Drawn() copies the texts in drawing order, so an index into lines also fits g_texts.
        EXPECT_EQ(g_texts[2 + track].colour, 0xFF00FF00u) << "a playing group's tracks are green";
    }

    // An index that names no group shows only the count; -1 switches it all off.
    CallBuiltinByName("audio_sync_group_debug", {CValue(double(group + 1))});
    EXPECT_EQ(Drawn(), std::vector<std::string>{"Audio Sync Count 8"});
    CallBuiltinByName("audio_sync_group_debug", {CValue(-1.0)});
    // Unlike audio_debug with 0, this clears the high bit too.
    EXPECT_EQ(Flags(), 0u);
    EXPECT_EQ(Ogg_DebugSyncGroup(), -1);
    Ogg_DestroySyncGroup(group);
}

}  // namespace
