// The editor room's objects: the play switch's toggle once a second, the eraser
// made while the block action is held (one at a time, the world let run for two
// frames, gone after its animation), and the marker removed by a left click.
#include <gtest/gtest.h>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/call_spy.h"
#include "tests/game/editor/editor_fixture.h"

namespace {

// Exercises the objects that act inside the editor room by putting the player on them, holding an
// action or sending them an event, then reading globals and instance counts. Most effects need a
// frame to show, so a Run follows the trigger before the check. The eraser is tested both through
// the held block action and as an instance placed by hand, and its removal is followed through to
// the layout file.
class RoomObjectsTest : public EditorTest {};

TEST_F(RoomObjectsTest, ThePlaySwitchTogglesEditModeAndTheFireModeOnceASecond) {
    ZMObjectBase* player = EnterEditor(rm::rm_stage_ionByCity, 600);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* play = FirstInstance(obj::objVrPlay);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(GlobalValue("edit").real(), 1);
    MovePlayer(Get(play, "x"), kEditorStand);
    Run(1);
    EXPECT_EQ(GlobalValue("edit").real(), 0);
    EXPECT_EQ(GlobalValue("firemode").real(), 1);
    EXPECT_EQ(Get(play, "image_index"), 0);
    // room_speed is in frames per second, so its value is also the number of frames in one second.
    const double second = Get(play, "room_speed");
    int frames = 0;
    // The player stays on the switch the whole time, so the second toggle comes without a new step
    // onto it. The limit of 90 ends the loop if the toggle never comes.
    while (GlobalValue("edit").real() == 0 && frames < 90) {
        Run(1);
        ++frames;
    }
    // With a room speed of 60 the loop must count 61 frames.
    EXPECT_EQ(frames, second + 1) << "a second of cooldown frames, then the next touch";
    EXPECT_EQ(GlobalValue("edit").real(), 1);
    EXPECT_EQ(GlobalValue("firemode").real(), 0);
    EXPECT_EQ(Get(play, "image_index"), 1);
}

TEST_F(RoomObjectsTest, HoldingTheBlockActionMakesOneEraserAtATime) {
    ZMObjectBase* player = EnterEditor(rm::rm_stage_ionByCity, 600);
    ASSERT_NE(player, nullptr);
    SetGlobal("move_block", 1);
    Run(1);
    ASSERT_EQ(InstanceCount(obj::objEditorEraser), 1);
    ZMObjectBase* eraser = FirstInstance(obj::objEditorEraser);
    EXPECT_EQ(Get(eraser, "x"), GlobalValue("playerx").real() + 64);
    EXPECT_EQ(Get(eraser, "depth"), 0);
    for (int i = 0; i < 3; ++i) {
        Run(1);
        EXPECT_EQ(InstanceCount(obj::objEditorEraser), 1);
        // Once the first eraser has been replaced the pointer no longer matches and the loop ends;
        // the count of 1 was still checked for that frame.
        if (FirstInstance(obj::objEditorEraser) != eraser) break;
    }
    // Released first, as a held action would make a new eraser as soon as the old one is gone.
    SetGlobal("move_block", 0);
    for (int i = 0; i < 10 && InstanceCount(obj::objEditorEraser) > 0; ++i) Run(1);
    EXPECT_EQ(InstanceCount(obj::objEditorEraser), 0) << "gone once its animation has played";
    SetGlobal("move_block", 1);
    Run(1);
    EXPECT_EQ(InstanceCount(obj::objEditorEraser), 1) << "the next one once the previous is gone";
}

TEST_F(RoomObjectsTest, TheEraserLetsTheWorldRunForTwoFrames) {
    ZMObjectBase* player = EnterEditor(rm::rm_stage_ionByCity, 600);
    ASSERT_NE(player, nullptr);
    SetGlobal("stop", 1);
    SetGlobal("hardmode", 1);  // the controller keeps the stop flag as it is
    CallSpy spy({"scr_sfx"});
    ZMObjectBase* eraser = Place(obj::objEditorEraser, 640, 440);
    ASSERT_NE(eraser, nullptr);
    // Creating the eraser already clears the stop flag, before any frame has run.
    EXPECT_EQ(GlobalValue("stop").real(), 0);
    EXPECT_EQ(spy.Count("scr_sfx"), 1u);
    // Fires alarm 0 directly instead of running the two frames, so nothing else can touch the flag
    // in between.
    PerformEvent(eraser, eraser, obj::objEditorEraser, EVENT_ALARM, 0);
    EXPECT_EQ(GlobalValue("stop").real(), 1);
}

TEST_F(RoomObjectsTest, TheEraserRemovesBuiltObjectsEvenFarFromThePlayerAndNeverTheDesignersOnes) {
    ZMObjectBase* player = EnterEditor(rm::rm_stage_ionStart, 600);
    ASSERT_NE(player, nullptr);
    Scanned(17);
    SetInstanceValue(player, "editSelect", 17);
    ClickAt(player, 640, 440);
    ZMObjectBase* built = FirstInstance(obj::o_blockmetal64);
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(InstanceValue(built, "createdId").real(), 1);
    // The same object as the built one, but placed without a click, so it has no slot. Only that
    // difference may decide which of the two the eraser removes.
    ZMObjectBase* designed = Place(obj::o_blockmetal64, 760, 440);
    CallScriptAs(designed, "scrScanInit");
    // The player now stands 320 px from the nearer block, so the removal cannot depend on being
    // close.
    MovePlayer(320, kEditorStand);  // far from both
    Place(obj::objEditorEraser, 640, 440);
    Place(obj::objEditorEraser, 760, 440);
    // Both blocks get their scan step by hand while an eraser lies on each of them; the frame
    // after that lets the removal take effect.
    CallScriptAs(designed, "scrScanStep");
    CallScriptAs(built, "scrScanStep");
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_blockmetal64), 1);
    EXPECT_EQ(FirstInstance(obj::o_blockmetal64), designed);
    const CValue created = InstanceValue(player, "objCreated");
    // Removing the block also frees its slot, in the array and as zeros in the file.
    EXPECT_EQ(created[1].real(), 0);
    const std::string text = LayoutText("EditorTerra.ini");
    EXPECT_NE(text.find("objj1=\"0.000000\"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("xpos1=\"0.000000\"\r\n"), std::string::npos) << text;
}

TEST_F(RoomObjectsTest, ALeftClickOnAMarkerRemovesIt) {
    ZMObjectBase* player = EnterEditor(rm::rm_stage_ionByCity, 600);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* marker = FirstInstance(obj::objWaypoint);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Get(marker, "image_xscale"), 0.25);
    EXPECT_EQ(Get(marker, "image_yscale"), 0.25);
    // The marker must survive this event first, otherwise its removal below would not prove that
    // the left button did it.
    PerformEvent(marker, marker, obj::objWaypoint, EVENT_MOUSE, 5);  // the right button does nothing
    Run(1);
    EXPECT_EQ(InstanceCount(obj::objWaypoint), 1);
    PerformEvent(marker, marker, obj::objWaypoint, EVENT_MOUSE, 4);
    Run(1);
    EXPECT_EQ(InstanceCount(obj::objWaypoint), 0);
}

}  // namespace
