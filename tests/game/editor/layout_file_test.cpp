// The planet layout files: what a placement writes, what the eraser clears, the
// room rebuild in slot order, the file chosen by the previous stage, the slot
// limit, and hand-edited files that must not break the rebuild.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/editor/editor_fixture.h"

namespace {

// Drives the editor by clicks and script calls and checks the outcome from two sides: the text of
// the planet's layout file, and the player's objCreated array with the instances standing in the
// room. The stage given to EnterEditor decides which file is used, so each test picks its planet
// there. Layouts are read when the room is entered, so a prepared file must be written before
// EnterEditor, while a click writes its slot straight away. The last test goes the whole way
// through real room changes instead of the EnterEditor shortcut.
class LayoutFileTest : public EditorTest {
protected:
    // Instances of an object made by the editor, in creation order.
    static std::vector<ZMObjectBase*> Built(int32_t object) {
        // The instance_find builtin gives the id of the i-th instance and Instance_Find turns that
        // id into a pointer. Instances without createdByPlayer set to 1 are left out, so blocks
        // that belong to the room do not count.
        std::vector<ZMObjectBase*> out;
        const int32_t n = InstanceCount(object);
        for (int32_t i = 0; i < n; ++i) {
            ZMObjectBase* inst = Instance_Find(CallBuiltin("instance_find", {object, i}).toInt());
            if (inst != nullptr && InstanceValue(inst, "createdByPlayer") == CValue(1)) out.push_back(inst);
        }
        return out;
    }
    // Value of one objCreated slot. -1 means the array holds nothing at that index, which keeps it
    // apart from 0, the value of a free or erased slot.
    static double Created(ZMObjectBase* player, int32_t slot) {
        const CValue created = InstanceValue(player, "objCreated");
        const CValue value = created[slot];
        return value.isUndefined() ? -1 : value.real();
    }
};

// True when all four keys of slot n hold exactly these texts. For n = 2 and id "22.000000" it
// looks for objj2="22.000000" followed by CRLF; the equals sign keeps slot 1 from matching slot
// 11, and the closing quote keeps a longer value from matching. The order of the keys is not
// checked.
bool LayoutFileHas(const std::string& text, int n, const char* id, const char* depth, const char* x, const char* y) {
    const std::string s = std::to_string(n);
    // Only the first entry spells out std::pair; the element type of the list is deduced from it
    // and the other three follow.
    for (const auto& [key, value] : {std::pair{"objj", id}, {"dept", depth}, {"xpos", x}, {"ypos", y}})
        if (text.find(std::string(key) + s + "=\"" + value + "\"\r\n") == std::string::npos) return false;
    return true;
}

TEST_F(LayoutFileTest, PlacementsAreWrittenAtOnceErasedSlotsReusedAndTheReloadRebuildsThemInSlotOrder) {
    ZMObjectBase* player = EnterEditor(rm::rm_stage_ionByCity, 600);
    ASSERT_NE(player, nullptr);
    // Ids that have not been scanned cannot be built, so the three must be marked before the
    // clicks.
    for (int32_t id : {17, 22, 19}) Scanned(id);
    // Neither the ids nor the x positions rise from row to row, so a rebuild sorted by id or by
    // place would not pass for slot order.
    const struct {
        int32_t id;
        double x, y;
    } placed[] = {{17, 640, 440}, {22, 720, 464}, {19, 560, 464}};
    for (const auto& p : placed) {
        SetInstanceValue(player, "editSelect", p.id);
        ClickAt(player, p.x, p.y);
    }
    const std::string text = LayoutText("EditorByron.ini");
    EXPECT_NE(text.find("[editor]\r\n"), std::string::npos) << text;
    EXPECT_TRUE(LayoutFileHas(text, 1, "17.000000", "800.000000", "640.000000", "440.000000")) << text;
    EXPECT_TRUE(LayoutFileHas(text, 2, "22.000000", "800.000000", "720.000000", "464.000000")) << text;
    EXPECT_TRUE(LayoutFileHas(text, 3, "19.000000", "800.000000", "560.000000", "464.000000")) << text;
    // Only used slots get keys; the file is not filled up to the slot limit.
    EXPECT_EQ(text.find("objj4"), std::string::npos);
    EXPECT_FALSE(LayoutExists("EditorTerra.ini"));
    // After a click the slot holds the scan id. After a rebuild it holds 1 instead, as checked
    // further down.
    EXPECT_EQ(Created(player, 2), 22);

    // Slot 2 erased: its keys stay with 0 and the next placement takes it again.
    CallScriptAs(player, "scrEditorDelete", {2});
    EXPECT_TRUE(LayoutFileHas(LayoutText("EditorByron.ini"), 2, "0.000000", "0.000000", "0.000000", "0.000000"));
    EXPECT_EQ(Created(player, 2), 0);
    // Slot 3 is still taken and slot 4 was never used, so 2 shows that the lowest free slot is
    // handed out.
    EXPECT_EQ(CallScriptAs(player, "scrEditorGetFreeSlot").real(), 2);
    SetInstanceValue(player, "editSelect", 22);
    // A new y of 400 instead of 464 lets the checks after the reload tell this placement from the
    // erased one.
    ClickAt(player, 720, 400);
    EXPECT_TRUE(LayoutFileHas(LayoutText("EditorByron.ini"), 2, "22.000000", "800.000000", "720.000000", "400.000000"));

    // The reload switch restarts the room; the new player rebuilds slots 1-3 in order.
    ZMObjectBase* reload = FirstInstance(obj::objVrLoad);
    ASSERT_NE(reload, nullptr);
    MovePlayer(Get(reload, "x"), kEditorStand);
    ASSERT_TRUE(RunUntilRoom(rm::rm_stage_ionVr, 3));
    Run(2);
    ZMObjectBase* rebuilt = Player();
    ASSERT_NE(rebuilt, nullptr);
    // The old pointer is only compared here. Its instance belonged to the room before the restart
    // and must not be read any more.
    ASSERT_NE(rebuilt, player);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(Created(rebuilt, slot), 1) << slot;
    EXPECT_EQ(Created(rebuilt, 4), 0);
    // Scan id 17 builds o_blockmetal64, 22 builds o_block_woodbox and 19 builds o_block_16explo,
    // which ties each list to slot 1, 2 or 3.
    const std::vector<ZMObjectBase*> metal = Built(obj::o_blockmetal64), wood = Built(obj::o_block_woodbox),
                                     explosive = Built(obj::o_block_16explo);
    ASSERT_EQ(metal.size(), 1u);
    ASSERT_EQ(wood.size(), 1u);
    ASSERT_EQ(explosive.size(), 1u);
    EXPECT_EQ(InstanceValue(metal[0], "createdId").real(), 1);
    EXPECT_EQ(InstanceValue(wood[0], "createdId").real(), 2);
    EXPECT_EQ(InstanceValue(explosive[0], "createdId").real(), 3);
    EXPECT_EQ(Get(wood[0], "x"), 720);
    EXPECT_EQ(Get(wood[0], "y"), 400);
    EXPECT_EQ(Get(wood[0], "depth"), 800);
    // Instance ids grow with each creation, so rising ids prove the order of the rebuild. The wood
    // box was placed last but sits in slot 2, so it must come between the other two.
    EXPECT_LT(Get(metal[0], "id"), Get(wood[0], "id"));
    EXPECT_LT(Get(wood[0], "id"), Get(explosive[0], "id"));
    EXPECT_EQ(Errors(), "");
}

// Calls the script directly with only the global changed, so no room is entered. Two different
// stages lead to the Terra file.
TEST_F(LayoutFileTest, ThePreviousStageChoosesThePlanetFile) {
    const struct {
        int32_t previous;
        const char* file;
    } cases[] = {{rm::rm_stage_ionByCity, "EditorByron.ini"},
                 {rm::rm_stage_ionIcity, "EditorIcar.ini"},
                 {rm::rm_stage_ionCity, "EditorTerra.ini"},
                 {rm::rm_stage_ionStart, "EditorTerra.ini"}};
    for (const auto& c : cases) {
        SetGlobal("stage_prev", c.previous);
        EXPECT_EQ(CallScript("scrEditorGetIni").text(), std::string(c.file)) << c.previous;
    }
}

TEST_F(LayoutFileTest, AFullFileRefusesThe129thPlacementWithThePopupAndWritesNothing) {
    ZMObjectBase* player = EnterEditor(rm::rm_stage_ionIcity, 600);
    ASSERT_NE(player, nullptr);
    // Entering the room only reads the layout and leaves no empty file behind.
    EXPECT_FALSE(LayoutExists("EditorIcar.ini"));
    EXPECT_EQ(CallScriptAs(player, "scrEditorGetFreeSlot").real(), 1) << "a missing file leaves every slot free";
    CValue used = InstanceValue(player, "objCreated");
    // Marks slots 1 to 128 as used without 128 clicks. Any value other than 0 would do; 5 has no
    // further meaning here.
    for (int32_t n = 1; n <= 128; ++n) used[n] = 5;
    SetInstanceValue(player, "objCreated", used);
    // Slots count from 1, so 0 is free to mean that none is left.
    EXPECT_EQ(CallScriptAs(player, "scrEditorGetFreeSlot").real(), 0);
    Scanned(17);
    SetInstanceValue(player, "editSelect", 17);
    SetGlobal("language", 1);
    // The spy must exist before the click, as it counts only the calls made while it is there.
    CallSpy spy({"scr_popup", "scr_create_depth"});
    ClickAt(player, 640, 440);
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "OBJEKT LIMIT ERREICHT");
    EXPECT_EQ(spy.Calls("scr_popup")[0].at(1).real(), 4235519);
    // Argument 3 of scr_create_depth is the object to make. Other objects may still be created by
    // the click, but not the block.
    for (const CallSpy::Args& args : spy.Calls("scr_create_depth")) EXPECT_NE(args.at(3).real(), obj::o_blockmetal64);
    EXPECT_FALSE(LayoutExists("EditorIcar.ini"));
}

TEST_F(LayoutFileTest, AFileThatCannotBeWrittenIsReportedAndThePlacementStands) {
    ZMObjectBase* player = EnterEditor(rm::rm_stage_ionByCity, 600);
    ASSERT_NE(player, nullptr);
    // A directory of the same name makes opening the file for writing fail. It is made after the
    // room was entered, so the read on entry is not disturbed.
    std::filesystem::create_directory(SaveArea() + "/EditorByron.ini");  // in the file's way
    Scanned(17);
    SetInstanceValue(player, "editSelect", 17);
    // Drops earlier messages, so the text found below can only come from this click.
    m_release.Clear();
    ClickAt(player, 640, 440);
    // The block and its slot stay although the write failed; the failure shows up in the release
    // log and not among the errors.
    EXPECT_EQ(InstanceCount(obj::o_blockmetal64), 1);
    EXPECT_EQ(Created(player, 1), 17);
    EXPECT_NE(m_release.Text().find("Editor layout: could not write EditorByron.ini"), std::string::npos)
        << m_release.Text();
    EXPECT_EQ(Errors(), "");
}

TEST_F(LayoutFileTest, HandEditedSlotsThatNoPlacementCouldWriteCreateNothingAndCountAsFree) {
    // Each of the first eight slots breaks one thing: a negative id, an id past the table, a
    // fraction, a number too large for an integer, NaN as the id, a position far outside the room,
    // an id whose table row is empty, and NaN as the depth. Slot 9 is valid and shows that the
    // rebuild goes on after bad slots; the broken lines at the end must not spoil what was read
    // before them.
    WriteLayout("EditorTerra.ini",
                "[editor]\r\n"
                "objj1=\"-3\"\r\ndept1=\"800\"\r\nxpos1=\"400\"\r\nypos1=\"400\"\r\n"
                "objj2=\"250\"\r\ndept2=\"800\"\r\nxpos2=\"400\"\r\nypos2=\"400\"\r\n"
                "objj3=\"3.5\"\r\ndept3=\"800\"\r\nxpos3=\"400\"\r\nypos3=\"400\"\r\n"
                "objj4=\"1e30\"\r\ndept4=\"800\"\r\nxpos4=\"400\"\r\nypos4=\"400\"\r\n"
                "objj5=\"NaN\"\r\ndept5=\"800\"\r\nxpos5=\"400\"\r\nypos5=\"400\"\r\n"
                "objj6=\"17\"\r\ndept6=\"800\"\r\nxpos6=\"1e9\"\r\nypos6=\"-1e9\"\r\n"
                "objj7=\"33\"\r\ndept7=\"800\"\r\nxpos7=\"400\"\r\nypos7=\"400\"\r\n"
                "objj8=\"22\"\r\ndept8=\"nan\"\r\nxpos8=\"400\"\r\nypos8=\"400\"\r\n"
                "objj9=\"17\"\r\ndept9=\"800\"\r\nxpos9=\"400\"\r\nypos9=\"400\"\r\n"
                "[editor\r\n=\"\"\r\n\x01\xff garbage\r\n");
    ZMObjectBase* player = EnterEditor(rm::rm_stage_ionStart, 600);
    ASSERT_NE(player, nullptr);
    for (int32_t slot = 1; slot <= 8; ++slot) EXPECT_EQ(Created(player, slot), 0) << slot;
    EXPECT_EQ(Created(player, 9), 1);
    // Slots 6 and 9 both name id 17, so a count of 1 shows that the one far outside the room was
    // skipped.
    EXPECT_EQ(Built(obj::o_blockmetal64).size(), 1u);
    EXPECT_EQ(Built(obj::o_block_woodbox).size(), 0u);
    EXPECT_EQ(CallScriptAs(player, "scrEditorGetFreeSlot").real(), 1);
    EXPECT_EQ(Errors(), "");
}

}  // namespace

namespace {

// Adds nothing to EditorTest; it only gives the run through the rooms a suite name of its own.
class EditorGameRunTest : public EditorTest {};

// From Heat City into the editor room and back: a placement is in the BYRON file and
// comes back when the room is entered again.
TEST_F(EditorGameRunTest, APlacementSurvivesLeavingAndReEnteringTheRoom) {
    Enter(rm::rm_stage_ionByCity);
    Run(2);
    // The global names the layout file, so it has to be set before the editor room starts and
    // reads it.
    SetGlobal("stage_prev", rm::rm_stage_ionByCity);  // as the stage's exit leaves it
    CallBuiltin("room_goto", {rm::rm_stage_ionVr});
    ASSERT_TRUE(RunUntilRoom(rm::rm_stage_ionVr, 5));
    Run(3);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(GlobalValue("edit").real(), 1);
    CValue done = GlobalValue("iScanDone");
    // Marks id 22 as scanned in the global array itself, after the room is entered.
    done[22] = 109;
    SetGlobal("iScanDone", done);
    SetInstanceValue(player, "editSelect", 22);
    // The player walked over into the build area, the camera with them.
    MovePlayer(600, kEditorStand);
    CallBuiltin("camera_set_view_pos", {CallBuiltin("view_get_camera", {0}), 408, 360});
    Run(1);
    // The cooldown starts above 0 and would hold the click back, so it is cleared instead of
    // waited out.
    SetInstanceValue(player, "editCooldown", 0);
    const double px = 600 + 96;
    ClickAt(player, px, 440);
    const std::string text = LayoutText("EditorByron.ini");
    ASSERT_NE(text.find("objj1=\"22.000000\""), std::string::npos) << text;

    CallBuiltin("room_goto", {rm::rm_stage_ionByCity});
    ASSERT_TRUE(RunUntilRoom(rm::rm_stage_ionByCity, 5));
    EXPECT_EQ(InstanceCount(obj::o_block_woodbox), 0);
    // room_goto is called directly and skips the stage's own exit, so the global is set by hand
    // again.
    SetGlobal("stage_prev", rm::rm_stage_ionByCity);
    CallBuiltin("room_goto", {rm::rm_stage_ionVr});
    ASSERT_TRUE(RunUntilRoom(rm::rm_stage_ionVr, 5));
    Run(2);
    // Exactly one: the box is neither lost nor built a second time on the new entry.
    ASSERT_EQ(InstanceCount(obj::o_block_woodbox), 1);
    ZMObjectBase* wood = FirstInstance(obj::o_block_woodbox);
    EXPECT_EQ(InstanceValue(wood, "createdId").real(), 1);
    EXPECT_EQ(Get(wood, "x"), px);
    EXPECT_EQ(Get(wood, "y"), 440);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
