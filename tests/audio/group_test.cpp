// Audio groups: loading a group file on demand with its event, refusing
// sounds of groups that are not loaded, unloading once no voice plays, and
// group files that cannot be used.
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_group.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/file_areas.h"
#include "engine/core/process.h"
#include "engine/datafile/data_file.h"
#include "tests/support/sound_assets.h"

namespace {

// Takes audio groups through loading, playing, fading and unloading, with group files written to a
// temporary directory. Load starts the reading and WaitForLoad waits for it, but only the next
// Tick marks the group as loaded and posts its event. Unloading also needs ticks, because the
// group's voices have to end first. A second fixture loads its chunks from memory and checks that
// the group table depends on audio being on.
class GroupTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Audio_Install();
        // The test's name is part of the path, so tests of this class do not find each other's
        // group files.
        m_root = std::filesystem::temp_directory_path() /
                 ("vantor_audio_groups_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_root);
        OSFile_SetRoots(m_root.c_str(), m_root.c_str());
        // Sound 0 in the data file, sounds 1 and 2 in group 1 (entries 0 and 1
        // of its file), group 2 without sounds.
        m_file = LoadSoundFile({Sound("click", 0), Sound("music", 0, 1), Sound("drums", 1, 1)}, {ToneWav(100)},
                               {"audiogroup_default", "music", "empty"});
    }
    void TearDown() override {
        // The base teardown runs first, while the directory, the file roots and the sound data
        // still exist.
        AudioTest::TearDown();
        OSFile_SetRoots("", "");
        std::filesystem::remove_all(m_root);
        DataFile_Free();
    }
    // The name must match the one the loader looks for, audiogroup1.dat for group 1. Writing again
    // replaces the earlier file, and the temporary stream closes at the end of the statement, so
    // the file is complete before a load.
    void WriteGroupFile(int32_t id, const std::vector<uint8_t>& bytes) {
        std::ofstream(m_root / ("audiogroup" + std::to_string(id) + ".dat"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Gives the voice id, or -1 when the sound is refused.
    int32_t Play(int32_t sound) { return Audio_PlaySound(Audio_InitPlayRequestPlain(sound, 1, true)); }
    std::vector<PostedEvent> LoadEvents() {
        std::vector<PostedEvent> loads;
        for (const PostedEvent& e : Events()) {
            if (e.subtype == 72) loads.push_back(e);
        }
        return loads;
    }

    std::filesystem::path m_root;
    std::vector<uint8_t> m_file;
};

TEST_F(GroupTest, GroupLoadsOnDemandAndAnnouncesItOnce) {
    CAudioGroupTable& groups = AudioGroups();
    EXPECT_EQ(Play(1), -1);
    EXPECT_NE(ConsoleText().find("Error: Audio group for music (1) is not loaded\n"), std::string::npos);
    EXPECT_EQ(groups.GetProgress(1), 0);
    // The default group counts as loaded from the start, without a call to Load.
    EXPECT_EQ(groups.GetProgress(0), 100);

    WriteGroupFile(1, datafile::BuildAudioGroupFile({ToneWav(), ToneWav(200)}));
    ASSERT_TRUE(groups.Load(1));
    // False does not always mean failure: it is also the answer for a group that is loading or
    // already loaded.
    EXPECT_FALSE(groups.Load(1));  // already loading
    groups.WaitForLoad(1);
    EXPECT_FALSE(groups.IsLoaded(1));  // until the tick notices
    Tick();
    EXPECT_TRUE(groups.IsLoaded(1));
    EXPECT_EQ(groups.GetProgress(1), 100);
    // The events are collected after two ticks, so an announcement repeated on the second would
    // make the count 2.
    Tick();
    const std::vector<PostedEvent> loads = LoadEvents();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].Real("group_id"), 1);
    EXPECT_EQ(AsyncEventMap_Find(loads[0].map, "type")->text, "audiogroup_load");
    EXPECT_FALSE(groups.Load(1));  // loaded
    EXPECT_NE(Play(1), -1);
    EXPECT_NE(Play(2), -1);
}

TEST_F(GroupTest, UnloadWaitsForTheGroupsVoicesToEnd) {
    WriteGroupFile(1, datafile::BuildAudioGroupFile({ToneWav(), ToneWav(200)}));
    CAudioGroupTable& groups = AudioGroups();
    ASSERT_TRUE(groups.Load(1));
    groups.WaitForLoad(1);
    Tick();
    const int32_t voice = Play(1);
    ASSERT_TRUE(groups.Unload(1));
    EXPECT_FALSE(Audio_IsPlaying(voice));  // soft-stopped at once
    EXPECT_EQ(groups.Get(1)->state, AUDIO_GROUP_UNLOADING);
    Tick();
    EXPECT_EQ(groups.Get(1)->state, AUDIO_GROUP_UNLOADING);  // the voice is still stopping
    // By the third tick the voice has ended and the group must be gone; nothing else has to be
    // called to finish the unload.
    Tick();
    Tick();
    EXPECT_EQ(groups.Get(1)->state, AUDIO_GROUP_UNLOADED);
    EXPECT_EQ(Play(1), -1);
    // The default group's sound still plays, so the unload touched only group 1.
    EXPECT_NE(Play(0), -1);
}

TEST_F(GroupTest, UnusableLoadsAreRefused) {
    CAudioGroupTable& groups = AudioGroups();
    // The default group, an id below the table and the first id past its three groups.
    for (int32_t id : {0, -1, 3}) EXPECT_FALSE(groups.Load(id)) << id;
    EXPECT_FALSE(groups.Load(2));  // no sounds
    // Each refusal has to leave the group unloaded. If it stayed in the loading state, the
    // attempts below would be turned away before their files were read and their messages would
    // not appear.
    EXPECT_FALSE(groups.Load(1));  // no file
    EXPECT_NE(ConsoleText().find("Failed to load audiogroup1.dat\n"), std::string::npos);

    std::vector<uint8_t> wrongTag = datafile::BuildAudioGroupFile({ToneWav(10), ToneWav(10)});
    // One wrong byte in the tag is enough to have the whole file refused.
    wrongTag[8] = 'X';
    WriteGroupFile(1, wrongTag);
    EXPECT_FALSE(groups.Load(1));
    EXPECT_NE(ConsoleText().find("Format error loading audiogroup1.dat\n"), std::string::npos);

    WriteGroupFile(1, datafile::BuildAudioGroupFile({ToneWav(10)}));  // sound 2's entry is missing
    // Sound 1 could play from this file, but one sound without its entry refuses the group as a
    // whole.
    EXPECT_FALSE(groups.Load(1));
    EXPECT_NE(ConsoleText().find("sound drums: audio index 1 is not in the AUDO chunk"), std::string::npos);
    EXPECT_EQ(groups.Get(1)->state, AUDIO_GROUP_UNLOADED);
}

TEST_F(GroupTest, GroupGainFadesItsVoicesTickByTick) {
    const int32_t voice = Play(0);
    const CNoise* record = Audio_FindVoiceById(uint32_t(voice));
    // The fade goes from 1 to 0.5 over 1000 milliseconds, while Tick counts microseconds. After
    // 500000 half the way is done: 1 - 0.5 * 0.5 = 0.75.
    AudioGroups().Get(0)->gain.Set(0.5f, 1000);
    Tick(500000);
    EXPECT_NEAR(record->GetGain(), 0.75f, 1e-3);
    Tick(500000);
    EXPECT_FLOAT_EQ(record->GetGain(), 0.5f);
}

// The audio groups are read only while audio is on: with the options' audio
// flag off, or with -noaudio, the chunk leaves no groups (the sounds load).
class AudioGroupChunkTest : public AudioTest {
protected:
    // No sound file is loaded here, because each case builds its own.
    void SetUp() override {
        AudioTest::SetUp();
        Audio_Install();
    }
    void TearDown() override {
        // This setting is shared by the process and the last case leaves it on, so it is cleared
        // for the tests that follow.
        Process_Settings().audioDisabled = false;
        AudioTest::TearDown();
        DataFile_Free();
    }
};

TEST_F(AudioGroupChunkTest, GroupsAreReadOnlyWhileAudioIsOn) {
    struct Case {
        const char* name;
        bool optionOn;
        bool noAudio;
        int32_t groups;
    };
    const Case cases[] = {{"audio on", true, false, 2},
                          {"the options switch audio off", false, false, 0},
                          {"-noaudio", true, true, 0}};
    // When the outer vector grows it moves the inner ones, whose buffers stay where they are, so
    // pointers into earlier files remain valid.
    std::vector<std::vector<uint8_t>> files;  // the sounds point into their file
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioGroups().FreeAll();
        Audio_ResetLoadedChunks();
        // The option flag and the process setting carry over from case to case, so both are
        // written every time, on or off, before the chunks are loaded.
        if (c.optionOn) {
            Options_State().flags |= 1u << OPTION_AUDIO_ENABLED;
        } else {
            Options_State().flags &= ~(1u << OPTION_AUDIO_ENABLED);
        }
        Process_Settings().audioDisabled = c.noAudio;
        datafile::DataFileWriter writer;
        datafile::WriteAudioGroups(writer, {"audiogroup_default", "music"});
        datafile::WriteSounds(writer, {Sound("click", 0), Sound("music", 0, 1)});
        datafile::WriteAudio(writer, {ToneWav(100)});
        files.push_back(writer.Finish());
        ASSERT_TRUE(LoadAudioChunks(files.back()));
        EXPECT_EQ(AudioGroups().Count(), c.groups);
        // Sound 1 names group 1, which does not exist in the last two cases, and must be found all
        // the same.
        EXPECT_NE(Audio_GetSound(1), nullptr);
        AudioGroups().FreeAll();
        Audio_ResetLoadedChunks();
    }
}

}  // namespace
