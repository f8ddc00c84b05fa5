// The buffer path of consoles (useBuffer set by the test): the groups and
// files of the requests, the busy test, and the completion of each request
// by the save/load event.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "tests/game/call_spy.h"
#include "tests/game/save/save_fixture.h"

namespace {

// Sends saves and loads down the buffer path and checks them in two stages: what the scripts ask
// for at once, and what has changed after the frames that deliver the completions. CallSpy records
// the group and buffer calls, Busy() tells whether a request is outstanding, and Run() lets it
// finish. A test switches useBuffer on itself, and TearDown sets it back to 0 before the base
// fixture goes down. Checks of the waiting state must stand before the next Run(), since one frame
// is enough to complete a dispatched request.
class BufferPathTest : public SaveTest {
protected:
    void TearDown() override {
        SetGlobal("useBuffer", 0);
        SaveTest::TearDown();
    }
    // The group options set so far, "name=value" in call order.
    static std::vector<std::string> Options(const CallSpy& spy) {
        std::vector<std::string> out;
        for (const auto& args : spy.Calls("buffer_async_group_option")) {
            // Titles arrive as strings and the other options as numbers. Numbers go through toInt,
            // so a real 0 prints as "0" and not "0.000000".
            const CValue value = args[1];
            out.push_back(std::string(args[0].text()) + "=" +
                          (value.isString() ? std::string(value.text()) : std::to_string(value.toInt())));
        }
        return out;
    }
    static bool Busy() { return CallScript("scrIsBusy").real() == 1; }
};

TEST_F(BufferPathTest, SavingSlotTwoInAStageOpensTheThreeGroupsWithTheirTitles) {
    Enter(rm::rm_stage_cave);
    SetGlobal("mouselock", 0);
    Run(2);
    // Switched on only after the room has run its first frames, so the requests under test start
    // from a settled controller.
    SetGlobal("useBuffer", 1);
    SetGlobal("saveslot", 2);
    SetGlobal("stage_id", 17);
    CallSpy spy({"buffer_async_group_begin", "buffer_async_group_option", "buffer_save_async"});
    CallScript("scr_save");
    // scr_save leads to the slot and options groups; saveMap adds the fog as the third.
    SetInstanceValue(Control(), "saveMap", 1);
    // The controller's save dispatch alone: the engine finishes the transfers
    // in the same frame's asynchronous pass, after the step.
    CallScriptAs(Control(), "scrControlSave");
    ASSERT_EQ(spy.Count("buffer_async_group_begin"), 3u);
    EXPECT_STREQ(spy.Calls("buffer_async_group_begin")[0][0].text(), "VANTOR_SAVE");
    EXPECT_STREQ(spy.Calls("buffer_async_group_begin")[1][0].text(), "VANTOR_OPTIONS");
    EXPECT_STREQ(spy.Calls("buffer_async_group_begin")[2][0].text(), "VANTOR_MAP");
    // Four options per group, in call order. The slot title takes its number from saveslot (2) and
    // the map title from stage_id (17). Comparing whole lists also catches a swapped or repeated
    // option.
    const std::vector<std::string> expected = {
        "savepadindex=0", "showdialog=0", "slottitle=SLOT2",   "subtitle=VANTOR Save Slot 2",
        "savepadindex=0", "showdialog=0", "slottitle=OPTIONS", "subtitle=VANTOR Options",
        "savepadindex=0", "showdialog=0", "slottitle=MAP17",   "subtitle=VANTOR Map"};
    EXPECT_EQ(Options(spy), expected);
    ASSERT_EQ(spy.Count("buffer_save_async"), 3u);
    EXPECT_STREQ(spy.Calls("buffer_save_async")[0][1].text(), "VanStory2.tlk");
    EXPECT_STREQ(spy.Calls("buffer_save_async")[1][1].text(), "options.van");
    // The fog file on this path is numbered by the stage, 17, and not by slot 2.
    EXPECT_STREQ(spy.Calls("buffer_save_async")[2][1].text(), "iMapFog17.ini");
    EXPECT_TRUE(Busy());
    // The dispatch clears the request flag at once, while the transfers are still running. A
    // cleared savenow therefore does not mean that the data is written; only Busy() tells that.
    EXPECT_EQ(InstanceValue(Control(), "savenow").real(), 0);
    Run(1);
    EXPECT_FALSE(Busy()) << "the completion finished all three";
    // The group name becomes a folder of the save area, so these files do not lie in the "save"
    // folder.
    EXPECT_TRUE(Exists(AreaFile("VANTOR_SAVE/VanStory2.tlk")));
    EXPECT_EQ(FileSection(AreaFile("VANTOR_OPTIONS/options.van"), "opt").size(), 60u);
}

TEST_F(BufferPathTest, ASlotSavedThroughBuffersLoadsBackThroughBuffers) {
    Enter(rm::rm_stats);
    Run(1);
    SetGlobal("useBuffer", 1);
    SetGlobal("player_level", 14);
    CallScript("scr_save");
    Run(3);
    ASSERT_FALSE(Busy());
    // 2 is neither the saved 14 nor the 1 an empty slot gives, so each outcome of the load can be
    // told from the others.
    SetGlobal("player_level", 2);
    CallScript("scr_load");
    CallScriptAs(Control(), "scrControlLoad");
    EXPECT_TRUE(Busy());
    // A load is pending as long as the two ids differ.
    EXPECT_NE(GlobalValue("loadid"), GlobalValue("loaded"));
    EXPECT_EQ(GlobalValue("player_level").real(), 2) << "nothing is read before the completion";
    Run(1);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(GlobalValue("player_level").real(), 14);
}

TEST_F(BufferPathTest, AFailedLoadStillCompletesWithTheDefaults) {
    Enter(rm::rm_stats);
    Run(1);
    SetGlobal("useBuffer", 1);
    // Nothing has written slot 4 in this test's save area, so the load has no file to read.
    SetGlobal("saveslot", 4);
    SetGlobal("player_level", 9);
    CallScript("scr_load");
    Run(3);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(GlobalValue("player_level").real(), 1) << "an empty slot";
    // The global still holds the old buffer number; what must be gone is the buffer behind it.
    EXPECT_EQ(CallBuiltin("buffer_exists", {GlobalValue("loadbuff")}).real(), 0) << "the buffer is freed";
}

TEST_F(BufferPathTest, TheProgramsFirstRequestIsNotTakenForDone) {
    Enter(rm::rm_stats);
    Run(1);
    SetGlobal("useBuffer", 1);
    // Both ids start at 0, the number the request is about to get. If the script left loaded
    // alone, 0 would equal 0 and the load would count as done, so it has to move loaded to -1.
    SetGlobal("loaded", 0);
    SetGlobal("loadid", 0);
    {
        // The spy is confined to this block so that the closing call below reaches the real
        // builtin and not the canned answer.
        CallSpy spy({"buffer_async_group_end"});
        spy.Answer("buffer_async_group_end", [](const CallSpy::Args&) { return CValue(0); });
        CallScriptAs(Control(), "scr_ini_load_buffer");
    }
    EXPECT_TRUE(Busy()) << "a request numbered 0 is outstanding";
    EXPECT_EQ(GlobalValue("loaded").real(), -1);
    CallBuiltin("buffer_async_group_end");  // the group the answered call left open
}

TEST_F(BufferPathTest, ASlotLoadFinishedOnTheSlotScreenArmsEveryCard) {
    SetGlobal("rido", 0);
    Enter(rm::rm_saveslot);
    Run(1);
    SetGlobal("useBuffer", 1);
    CallScript("scr_load");
    Run(3);
    ASSERT_FALSE(Busy());
    int armed = 0;
    const BuiltinName alarm("alarm");
    const CObject* record = Object_GetByIndex(obj::o_saveslot);
    // Walks the instances of the card object. A card counts as armed while its alarm 0 is above
    // zero, so the check must come before the alarms run out.
    for (const CObjectInstanceNode* node = record->m_instances.first; node; node = node->next)
        if (Builtin(node->instance, alarm, 0).get().real() > 0) ++armed;
    EXPECT_EQ(armed, 4);
}

TEST_F(BufferPathTest, ACardsSummaryLoadFillsOnlyThatCard) {
    // Only slot 3 gets a file, placed in the folder of the save group. Its level 8 must show on
    // that card alone, and the three cards without a file show the default 1.
    Write(AreaFile("VANTOR_SAVE/VanStory3.tlk"), "[gen]\nbase=\"1\"\nsple0=\"8\"\nstcr=\"5\"\n");
    SetGlobal("useBuffer", 1);
    Enter(rm::rm_saveslot);
    Run(3);
    const CObject* record = Object_GetByIndex(obj::o_saveslot);
    // Counted so that an empty instance list cannot pass the test without a single check.
    int checked = 0;
    for (const CObjectInstanceNode* node = record->m_instances.first; node; node = node->next) {
        const int slot = InstanceValue(node->instance, "vav").toInt();
        EXPECT_EQ(InstanceValue(node->instance, "plvl").real(), slot == 3 ? 8 : 1) << slot;
        ++checked;
    }
    EXPECT_EQ(checked, 4);
    EXPECT_FALSE(Busy()) << "a summary load does not hold the dispatch";
}

}  // namespace

namespace {

class BufferStartUpTest : public BufferPathTest {};

TEST_F(BufferStartUpTest, TheOptionsLoadFinishedInTheStartUpObjectLetsItGoOn) {
    // No room is entered first: the start-up object must still be there.
    ZMObjectBase* init = FirstInstance(obj::o_init);
    ASSERT_NE(init, nullptr);
    SetGlobal("useBuffer", 1);
    // Both flags start opposite to what the completion must leave, so values that were already
    // right cannot pass.
    SetInstanceValue(init, "console_wait", 1);
    SetInstanceValue(init, "load_full", 0);
    // One spy covers all four scripts because only a shared record gives their order relative to
    // each other.
    CallSpy spy({"scr_ini_load_options", "scr_skills_init", "scr_weapon_init", "scr_inv_init"});
    CallScriptAs(init, "scr_ini_load_options_buffer");
    EXPECT_TRUE(Busy());
    Run(2);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(InstanceValue(init, "console_wait").real(), 0);
    EXPECT_EQ(InstanceValue(init, "load_full").real(), 1);
    const std::vector<std::string> order = {"scr_ini_load_options", "scr_skills_init", "scr_weapon_init",
                                            "scr_inv_init"};
    EXPECT_EQ(spy.Order(), order) << "the tables are built after the options";
}

}  // namespace
