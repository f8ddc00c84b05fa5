// Anchors (their direction codes and the arena anchors that keep to the view
// in one room), the free-look camera and the room camera marker.
#include <gtest/gtest.h>

#include "engine/code/game_variables.h"
#include "tests/support/input_provider_forward.h"
#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

// Each test enters a room, makes the objects it needs by hand, sets globals or a camera position
// for them and runs frames, then reads the result back through instance variables or camera
// built-ins. Instances are handled as pointers, but comparisons and existence checks go through
// their ids.
class AnchorRoomcamTest : public RunningGameTest {
protected:
    // Both flags are cleared after the entry, so whatever it left in them does not hold for the
    // frames a test runs next.
    ZMObjectBase* EnterRoom(int32_t room) {
        ZMObjectBase* control = Enter(room);
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
        return control;
    }
    static ZMObjectBase* Make(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // The id is a plain value, so it can still be asked about once the instance is gone, when its
    // pointer must not be followed.
    static CValue Id(ZMObjectBase* instance) {
        const BuiltinName id("id");
        return Builtin(instance, id).get();
    }
    static double X(ZMObjectBase* instance) {
        const BuiltinName x("x");
        return Builtin(instance, x).get().real();
    }
};

TEST_F(AnchorRoomcamTest, EveryAnchorSetsItsDirectionAndIsFoundThroughTheParent) {
    EnterRoom(rm::rm_stage_minigame);
    struct Case {
        int32_t object;
        double adir;
    };
    // Two families share one code: 1 left, 2 up or top, 3 right, 4 down or bottom. Only the centre
    // anchor has 0.
    const Case cases[] = {
        {obj::o_anker_dirleft, 1}, {obj::o_anker_dirup, 2}, {obj::o_anker_dirright, 3}, {obj::o_anker_dirdown, 4},
        {obj::o_anker_left, 1},    {obj::o_anker_top, 2},   {obj::o_anker_right, 3},    {obj::o_anker_bottom, 4},
        {obj::o_anker_center, 0},
    };
    for (const Case& c : cases) {
        ZMObjectBase* anchor = Make(c.object, 100, 100);
        EXPECT_EQ(InstanceValue(anchor, "adir").real(), c.adir) << c.object;
        EXPECT_EQ(InstanceValue(anchor, "mo_dist_set").real(), 0) << c.object;
        const CValue nearest = CallBuiltin("instance_nearest", {100, 100, obj::o_anker_parent});
        EXPECT_EQ(nearest.real(), Id(anchor).real()) << "found through the parent: " << c.object;
        // Every case uses the same spot, so an anchor left behind would tie at distance 0 with the
        // next one and could be found in its place.
        CallBuiltin("instance_destroy", {nearest});
    }
}

TEST_F(AnchorRoomcamTest, InTheTechStageTheLeftAnchorKeepsLeftOfTheView) {
    struct Case {
        const char* what;
        int32_t room;
        int32_t object;
        double views[2];
        double expect[2];
    };
    // Made at x 500, the left anchor ends at the smaller of 500 and the view's left edge: 300 for
    // a view at 300, then 500 again, not 600, for a view at 600.
    const Case cases[] = {
        {"left anchor follows the view left and returns", rm::rm_stage_tech, obj::o_anker_left, {300, 600}, {300, 500}},
        {"top anchor never moves", rm::rm_stage_tech, obj::o_anker_top, {300, 600}, {500, 500}},
        {"another room", rm::rm_stage_minigame, obj::o_anker_left, {300, 600}, {500, 500}},
    };
    for (const Case& c : cases) {
        EnterRoom(c.room);
        ZMObjectBase* anchor = Make(c.object, 500, 200);
        // The order of the two views matters: the second shows the return from a place the first
        // has moved the anchor to.
        for (int k = 0; k < 2; ++k) {
            // The anchors step before the camera publishes the next rectangle.
            SetGlobal("view_x", c.views[k]);
            SetGlobal("view_xw", c.views[k] + 384);
            Run(1);
            EXPECT_EQ(X(anchor), c.expect[k]) << c.what << ", view at " << c.views[k];
        }
    }
}

// Plain functions, because the pointer input takes function pointers without captures; this one
// serves both axes.
int32_t MouseAtTopLeft() { return 10; }
int32_t MouseXAtBottomRight() { return 1270; }
int32_t MouseYAtBottomRight() { return 710; }

TEST_F(AnchorRoomcamTest, TheFreeLookCameraAimsAtTheMouseInsideTheRoom) {
    EnterRoom(rm::rm_stage_minigame);
    ZMObjectBase* cam = Make(obj::custom_camera, 0, 0);
    const CValue camera = InstanceValue(cam, "camera");
    EXPECT_EQ(CallBuiltin("view_get_camera", {1}).real(), camera.real());
    EXPECT_EQ(CallBuiltin("camera_get_view_width", {camera}).real(), 640);
    EXPECT_EQ(CallBuiltin("camera_get_view_height", {camera}).real(), 360);
    // Both callbacks stay null until the loop fills them, ahead of the first frame run with this
    // input. Declared before the scope that installs it, the input also outlives that scope.
    CPointerInput pointer{nullptr, nullptr};
    const ProviderScope<IInputProvider> installed{Input_SetProvider, &pointer};
    struct Case {
        int32_t (*mouseX)();
        int32_t (*mouseY)();
        double targetX, targetY;
    };
    // The room is 1024 by 576: the target keeps the view inside it.
    const Case cases[] = {
        {MouseAtTopLeft, MouseAtTopLeft, 0, 0},
        {MouseXAtBottomRight, MouseYAtBottomRight, 1024 - 640, 576 - 360},
    };
    for (const Case& c : cases) {
        pointer.mouseX = c.mouseX;
        pointer.mouseY = c.mouseY;
        // Each case starts from the same place, so one frame's movement can be worked out without
        // the case before it.
        CallBuiltin("camera_set_view_pos", {camera, 100, 100});
        // One frame covers a tenth of the way to the target. From 100, a target of 0 gives 90; the
        // far corner's target (384, 216) gives 128.4 and 111.6.
        Run(1);
        // The camera keeps its position as floats.
        EXPECT_NEAR(CallBuiltin("camera_get_view_x", {camera}).real(), 100 + (c.targetX - 100) * 0.1, 1e-4);
        EXPECT_NEAR(CallBuiltin("camera_get_view_y", {camera}).real(), 100 + (c.targetY - 100) * 0.1, 1e-4);
    }
}

TEST_F(AnchorRoomcamTest, ARoomCameraMarkerGoesOnceItsFlagIsSet) {
    EnterRoom(rm::rm_stage_minigame);
    const int32_t stage = GlobalValue("stage_id").toInt();
    ZMObjectBase* tied = Make(obj::o_stage_roomcam, 10, 10);
    SetInstanceValue(tied, "unlockid", 3);
    ZMObjectBase* free = Make(obj::o_stage_roomcam, 20, 10);
    // Taken while both markers live, since the checks below run after one has been destroyed.
    const CValue tiedId = Id(tied);
    const CValue freeId = Id(free);
    Run(2);
    EXPECT_TRUE(CallBuiltin("instance_exists", {tiedId}).truth());
    // The flag sits in a table of rows, one per stage. The row is taken out, changed and put back,
    // and then the table is stored in the global again.
    CValue unlocks = GlobalValue("stage_unlock");
    CValue row = unlocks[stage];
    row[3] = 1;
    // Flag 0 is set as well, so the free marker's survival shows that unlockid 0 is exempt and not
    // merely that its flag was clear.
    row[0] = 1;
    unlocks[stage] = row;
    SetGlobal("stage_unlock", unlocks);
    Run(1);
    EXPECT_FALSE(CallBuiltin("instance_exists", {tiedId}).truth()) << "gone after its first Draw with the flag";
    EXPECT_TRUE(CallBuiltin("instance_exists", {freeId}).truth()) << "unlockid 0 never goes";
}

}  // namespace
