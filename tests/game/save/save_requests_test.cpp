// Save and load requests and their dispatch in the controller's step: what a
// request writes, how requests collapse and wait, and writes that fail: the
// old file stays, the player is told and the console claims no success.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

#include "engine/core/console.h"
#include "engine/object/instance.h"
#include "game/save/save_close.h"
#include "platform/fs/file_handle.h"
#include "tests/game/call_spy.h"
#include "tests/game/save/save_fixture.h"

namespace {

// Raises save and load requests on the controller, by script or by setting its flags, steps the
// game with Run and then checks the files, the flags, the spied calls, the console text and the
// popup. A request is a flag that a later step acts on, so what a test sets between the request
// and Run still counts for that step. Writes are made to fail by a simulated full disk, by a file
// put where the save folder belongs, or by a file-size limit in a child process. The simulated
// disk state outlasts a test body, so TearDown switches it off.
class SaveRequestTest : public SaveTest {
protected:
    // Looks the controller up on each call, so it still reads the right instance after a room
    // change has brought a new one.
    double Flag(const char* name) { return InstanceValue(Control(), name).real(); }
    void TearDown() override {
        // A test that ends between FS_SimulateFullDisk(0) and its own reset would otherwise leave
        // the writes of later tests failing.
        FS_SimulateFullDisk(-1);
        SaveTest::TearDown();
    }
    // The frames out of `frames` in which each text is drawn.
    static std::map<std::string, int> FramesShown(int frames, std::initializer_list<const char*> texts) {
        // Holds an entry only for texts that were drawn; a caller that asks for another with []
        // gets 0, which fails its minimum.
        std::map<std::string, int> shown;
        CallSpy spy({"draw_text_pixel"});
        for (int i = 0; i < frames; ++i) {
            // Without this the calls would pile up, and a text drawn once would count in all later
            // frames too.
            spy.Clear();
            Run(1);
            for (const char* text : texts) {
                for (const auto& args : spy.Calls("draw_text_pixel")) {
                    // The std::string makes this a comparison of characters, not of pointers. The
                    // break after a match counts frames and not draws: a text drawn twice in one
                    // frame adds 1.
                    if (args[0].text() == std::string(text)) {
                        ++shown[text];
                        break;
                    }
                }
            }
        }
        return shown;
    }
};

TEST_F(SaveRequestTest, ASaveRequestWritesTheSlotAndTheOptionsInTheNextStep) {
    Enter(rm::rm_stats);
    Run(1);
    CallSpy spy({"scr_ini_save", "scr_ini_save_options"});
    // An unrelated instance makes the requests, which shows that scr_save raises the flags on the
    // controller and not on its caller.
    ZMObjectBase* anyone = Instance_Find(CallBuiltin("instance_create_depth", {0, 0, 0, obj::o_empty}).toInt());
    CallScriptAs(anyone, "scr_save");
    CallScriptAs(anyone, "scr_save");
    EXPECT_EQ(Flag("savenow"), 1);
    EXPECT_EQ(Flag("saveOptions"), 1);
    // Set after both requests, so the 0 found below comes from the step that saves and not from
    // scr_save itself.
    SetGlobal("player_energybuff", 30);
    Run(1);
    EXPECT_EQ(spy.Count("scr_ini_save"), 1u) << "requests collapse";
    EXPECT_EQ(spy.Count("scr_ini_save_options"), 2u) << "with the slot and for its own flag";
    EXPECT_TRUE(Exists(SaveFile("VanStory1.tlk")));
    EXPECT_EQ(FileSection(SaveFile("options.van"), "opt").size(), 60u);
    EXPECT_EQ(GlobalValue("player_energybuff").real(), 0);
    EXPECT_EQ(Flag("savenow"), 0);
    EXPECT_EQ(Flag("saveOptions"), 0);
}

TEST_F(SaveRequestTest, TheSaveRunsBeforeTheLoadOfTheSameStep) {
    Enter(rm::rm_stats);
    Run(1);
    CallSpy spy({"scr_ini_save_full", "scr_ini_load"});
    // The load is asked for first on purpose: the order seen below is then the step's own and not
    // that of the requests.
    CallScript("scr_load");
    CallScript("scr_save");
    Run(1);
    // An ASSERT, because the two reads below would run past the end of a shorter list.
    ASSERT_EQ(spy.Order().size(), 2u);
    EXPECT_EQ(spy.Order()[0], "scr_ini_save_full");
    EXPECT_EQ(spy.Order()[1], "scr_ini_load");
}

TEST_F(SaveRequestTest, WhileABufferTransferIsOutstandingNothingIsTouched) {
    Enter(rm::rm_stats);
    Run(1);
    SetInstanceValue(Control(), "bufferBusy", 1);
    CallScript("scr_save");
    SetInstanceValue(Control(), "loadnow", 1);
    for (int i = 0; i < 3; ++i) {
        // Zeroed before each step, so that a 1 afterwards was written by that very step; otherwise
        // the 1 from the first step would satisfy all three checks.
        SetInstanceValue(Control(), "salpha", 0);
        Run(1);
        EXPECT_EQ(Flag("salpha"), 1) << i;
    }
    EXPECT_FALSE(Exists(SaveFile("VanStory1.tlk")));
    // Both requests are still raised after three steps: they wait for the transfer and are not
    // dropped.
    EXPECT_EQ(Flag("savenow"), 1);
    EXPECT_EQ(Flag("loadnow"), 1);
}

TEST_F(SaveRequestTest, MapRequestsActOnlyInsideAStage) {
    Enter(rm::rm_stats);
    Run(1);
    SetInstanceValue(Control(), "saveMap", 1);
    SetInstanceValue(Control(), "loadMap", 1);
    Run(1);
    // Outside a stage the requests are used up without effect, so they do not linger until a stage
    // is entered.
    EXPECT_EQ(Flag("saveMap"), 0);
    EXPECT_EQ(Flag("loadMap"), 0);
    EXPECT_FALSE(Exists(SaveFile("iMapFog1.ini")));
}

TEST_F(SaveRequestTest, AStageRoomLoadsItsFogInItsFirstStep) {
    SetGlobal("saveslot", 1);
    Enter(rm::rm_stats);
    // This first entry serves to learn the stage id, which is part of the fog key. The second
    // entry, with the file in place, brings the controller that loads it.
    Enter(rm::rm_stage_cave);
    const int stage = GlobalValue("stage_id").toInt();
    // A key is the stage id, "s", the column, "x", the row and "y": for an id of 5 this line is
    // 5s2x3y="0.000000", which clears mapFog[2][3].
    Write(SaveFile("iMapFog1.ini"), "[map]\n" + std::to_string(stage) + "s2x3y=\"0.000000\"\n");
    Enter(rm::rm_stage_cave);
    EXPECT_EQ(Flag("loadMap"), 1) << "set by the new controller, before its first step";
    Run(1);
    EXPECT_EQ(Flag("loadMap"), 0);
    EXPECT_EQ(Item(InstanceValue(Control(), "mapFog"), 2, 3).real(), 0);
    // A cell without a key in the file stays covered, at 1.
    EXPECT_EQ(Item(InstanceValue(Control(), "mapFog"), 3, 3).real(), 1);
}

TEST_F(SaveRequestTest, AFailedSlotWriteKeepsTheOldFileAndTheChangesForTheNextSave) {
    Enter(rm::rm_stats);
    Run(1);
    CallScript("scr_save");
    Run(1);
    const std::string good = Read(SaveFile("VanStory1.tlk"));
    ASSERT_FALSE(good.empty());
    // Changes stage 40 after the good save, so the failing save has something new to lose.
    Put("stage_unlock", 40, 2, 1);
    FS_SimulateFullDisk(0);
    CallScript("scr_save");
    Run(1);
    FS_SimulateFullDisk(-1);
    EXPECT_EQ(Read(SaveFile("VanStory1.tlk")), good) << "byte for byte";
    CallScript("scr_save");
    Run(1);
    // A save into an existing slot writes just the changed stages. Had the failed save counted
    // stage 40 as written, this save would skip it and the unlock would never reach the file.
    EXPECT_EQ(FileSection(SaveFile("VanStory1.tlk"), "gen")["stun40x2"], "1.000000");
}

TEST_F(SaveRequestTest, ASlotFileRemovedBetweenLoadAndSaveIsWrittenWhole) {
    Enter(rm::rm_stats);
    Run(1);
    CallScript("scr_save");
    Run(1);
    // After this load no stage counts as changed, so a save that trusted the change check alone
    // would leave the stage keys out of the new file.
    CallScript("scr_load");
    Run(1);
    std::filesystem::remove(SaveFile("VanStory1.tlk"));
    CallScript("scr_save");
    Run(1);
    const Keys keys = FileSection(SaveFile("VanStory1.tlk"), "gen");
    // Stages 1 and 123 are the two ends of the range that the change check covers; plin is a key
    // outside the stage tables.
    EXPECT_EQ(keys.count("stvs1"), 1u);
    EXPECT_EQ(keys.count("stvs123"), 1u);
    EXPECT_EQ(keys.count("plin"), 1u);
}

TEST_F(SaveRequestTest, DeletingASlotOtherThanTheLoadedOneRewritesEveryStage) {
    Enter(rm::rm_stats);
    Run(1);
    Write(SaveFile("VanStory2.tlk"), "[gen]\nplin=\"0.000000\"\nstun40x3=\"1.000000\"\n");
    CallScript("scr_load");  // slot 1, which has no file: every stage empty
    Run(1);
    // The stages in memory match the empty slot 1, so stage 40 looks unchanged although the file
    // of slot 2 has it unlocked. Unless all stages are written, that old 1 would survive the
    // deletion.
    SetGlobal("saveslot", 2);
    SetGlobal("hardmode", 0);
    CallScript("scr_ini_killslot");
    Run(1);
    EXPECT_EQ(FileSection(SaveFile("VanStory2.tlk"), "gen")["stun40x3"], "0.000000");
}

TEST_F(SaveRequestTest, AnUnwritableSaveAreaIsToldByAPopupAndNeverReportedSaved) {
    Enter(rm::rm_stats);
    Run(1);
    // The save folder is a file: every write fails with "Not a directory".
    std::filesystem::remove_all(AreaFile("save"));
    Write(AreaFile("save"), "a file where the save folder belongs");
    ConsoleCapture debug{DebugConsole};
    m_release.Clear();
    CallScript("scr_save");
    Run(1);
    SetInstanceValue(Control(), "saveOptions", 1);
    Run(1);
    // Both consoles are searched together, since a false success would be as wrong in one as in
    // the other.
    const std::string printed = m_release.Text() + debug.Text();
    EXPECT_NE(printed.find("failed to write file"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("SAVED"), std::string::npos) << printed;
    ZMObjectBase* popup = FirstInstance(obj::o_text_popup);
    ASSERT_NE(popup, nullptr) << "the player is told";
    const CValue texts = InstanceValue(popup, "pBufferTxt");
    int told = 0;
    // Five entries are searched, so a repeat further down the queue would raise the count above 1.
    for (int32_t i = 0; i < 5; ++i) told += texts[i] == CValue(save::kSaveFailedText) ? 1 : 0;
    EXPECT_EQ(told, 1) << "once while it waits to be shown";
    EXPECT_EQ(Item(InstanceValue(popup, "pBufferCol"), 0).real(), save::kSaveFailedColour);
    // Once the folder is back, saving works and says so again.
    std::filesystem::remove(AreaFile("save"));
    m_release.Clear();
    // Just the blocking file was removed, so this write also has to create the folder.
    SetInstanceValue(Control(), "saveOptions", 1);
    Run(1);
    EXPECT_NE(m_release.Text().find("-> OPTIONS SAVED!"), std::string::npos) << m_release.Text();
    EXPECT_EQ(FileSection(SaveFile("options.van"), "opt").size(), 60u);
}

// A stage change saves just before the room goes: each failed write is told
// for its full time in the room the player comes to.
TEST_F(SaveRequestTest, EachFailedWriteShowsForItsFullTimeThroughTheRoomChange) {
    Enter(rm::rm_stats);
    Run(1);
    std::filesystem::remove_all(AreaFile("save"));
    Write(AreaFile("save"), "a file where the save folder belongs");
    // Raises the slot and the options request together, so two different writes fail in this one
    // step.
    CallScript("scr_save");
    Run(1);
    Enter(rm::rm_saveslot);
    // The two texts are shown one after the other, so the run covers two full show times and 20
    // frames to spare.
    const int frames = 2 * int(save::kSaveFailedShowFrames) + 20;
    std::map<std::string, int> shown = FramesShown(frames, {save::kSaveFailedText, save::kOptionsFailedText});
    EXPECT_GE(shown[save::kSaveFailedText], int(save::kSaveFailedShowFrames) - 3) << "the slot";
    EXPECT_GE(shown[save::kOptionsFailedText], int(save::kSaveFailedShowFrames) - 3) << "the options, told apart";
    ZMObjectBase* popup = FirstInstance(obj::o_text_popup);
    ASSERT_NE(popup, nullptr);
    // The popup has to be persistent to cross the room change, and gives that up once its texts
    // have been shown.
    EXPECT_FALSE(InstanceValue(popup, "persistent").truth()) << "shown, it stays in its room again";
}

// The player gone from the stage (defeated): the fog written then fails, and is told.
TEST_F(SaveRequestTest, AFailedWriteIsToldInAStageWithoutItsPlayer) {
    Enter(rm::rm_stats);
    Enter(rm::rm_stage_cave);
    Run(2);
    RemovePlayer();
    Run(1);
    // Stops the test if the player is still there, as the checks below would then prove nothing
    // about a stage without one.
    ASSERT_EQ(GlobalValue("player_exists").real(), 0);
    std::filesystem::remove_all(AreaFile("save"));
    Write(AreaFile("save"), "a file where the save folder belongs");
    // One cell of the map uncovered, so the fog file has a key to write.
    CValue grid = InstanceValue(Control(), "mapFog");
    // The column goes back into the grid and the grid back onto the controller, so the edit does
    // not rely on whether reading an array element gives a copy.
    CValue column = grid[2];
    column[3] = 0;
    grid[2] = column;
    SetInstanceValue(Control(), "mapFog", grid);
    SetInstanceValue(Control(), "saveMap", 1);
    SetInstanceValue(Control(), "saveOptions", 1);
    Run(1);
    ZMObjectBase* popup = FirstInstance(obj::o_text_popup);
    ASSERT_NE(popup, nullptr);
    const CValue texts = InstanceValue(popup, "pBufferTxt");
    // The map request was raised first, yet the options text leads the queue: the step writes the
    // options before the fog.
    EXPECT_EQ(texts[0], CValue(save::kOptionsFailedText));
    EXPECT_EQ(texts[1], CValue(save::kMapFailedText));
}

// Under a file-size limit smaller than a slot, the write fails with its error
// and the failed-save path runs, as on a full disk. Run in a child process:
// the limit holds for the whole process, and without the fix the signal ends it.
TEST_F(SaveRequestTest, ASaveBeyondTheFileSizeLimitIsToldByThePopup) {
    // In this style the child starts the test program afresh and runs this test from its
    // beginning, so the room is entered there too, and no state of a forked, threaded process is
    // carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr rlim_t kLimit = 4096;
    Enter(rm::rm_stats);
    Run(1);
    // Checks made in the child do not reach the parent, so the outcome travels as the exit code: 0
    // for a popup and no slot file, 1 otherwise. Death by a signal is no normal exit and fails as
    // well. _Exit ends the child without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            rlimit limit {};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = kLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
            CallScript("scr_save");
            Run(1);
            const bool told = FirstInstance(obj::o_text_popup) != nullptr;
            const bool written = Exists(SaveFile("VanStory1.tlk"));
            std::_Exit(told && !written ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
