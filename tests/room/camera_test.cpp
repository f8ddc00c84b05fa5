/*
 * Checks cameras from their bare matrices up to their use by a running room. Some tests create
 * cameras straight from the manager and work on their fields; others load a small game, whose
 * views get cameras at load and copies of them when the room starts. Cameras live in a global
 * table and are named by slot id, so a destroyed id can later name a new camera. Changing a field
 * by hand leaves the matrices as they were until an update or a rebuild, which is why tests call
 * one before they project points. The script tests pass ids and counts through globals, set before
 * each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/datafile/data_file.h"
#include "engine/graphics/matrix_math.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/room/camera.h"
#include "engine/room/room.h"
#include "tests/support/room_draw_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

class CameraTest : public RoomDrawTest {
protected:
    // A 640 x 480 room with one instance (id 100001) of object 0 and, when
    // asked, a second one (id 100002).
    void StartRoom(int32_t roomWidth = 640, bool two = false) {
        // Everything goes into the game record before Load, since the running room is built from
        // the loaded data.
        Game game = NewGame();
        game.objects.push_back(LoggingObject("o_target", {}));
        datafile::RoomRecord room;
        room.name = "rm_camera";
        room.width = roomWidth;
        room.instances.push_back(Placed(0, 100001, 100, 100));
        if (two) room.instances.push_back(Placed(0, 100002, 500, 400));
        // The layer lists the same ids as the instances placed above, so both lists have to change
        // together.
        room.layers.push_back(InstanceLayer("Instances", 1, 0, two ? std::vector<int32_t>{100001, 100002}
                                                                     : std::vector<int32_t>{100001}));
        game.rooms.push_back(room);
        // A failed ASSERT here returns from StartRoom alone and the calling test goes on, so the
        // tests that use an instance check its pointer again.
        ASSERT_TRUE(Load(game)) << DataFile_Error();
        StartGame();
        ASSERT_NE(Room_Current(), nullptr);
    }
};

// Transforms (x, y, 0, 1) by a row-vector matrix.
void Project(const float m[16], float x, float y, float* ox, float* oy) {
    // The translation sits in elements 12 and 13. The division by w matters for a perspective
    // matrix; a 2D one gives w = 1 and is unchanged by it.
    const float w = m[3] * x + m[7] * y + m[15];
    *ox = (m[0] * x + m[4] * y + m[12]) / w;
    *oy = (m[1] * x + m[5] * y + m[13]) / w;
}

// Moves a target and checks where one update leaves the view's left edge. The target may roam
// between viewX + border and viewX + viewW - border; beyond that the view moves just far enough to
// bring it back to the border.
TEST_F(CameraTest, FollowingKeepsTheTargetInsideTheBordersOfTheView) {
    struct Case {
        const char* what;
        float viewX, viewW, border, speed, targetX;
        int32_t roomWidth;
        float expected;
    };
    // For a target at 190, the right border is at 0 + 200 - 32 = 168, so the view moves to 190 +
    // 32 - 200 = 22. For 630 the same sum gives 462, which the room cuts to 640 - 200 = 440. Speed
    // -1 sets no limit: the last case jumps from 100 to 99 - 32 = 67 in one update. The 700 wide
    // view needs no move, but the right clamp still puts it at 640 - 700 = -60.
    const Case cases[] = {
        {"view no wider than two borders: centred", 0, 100, 50, -1, 300, 640, 250},
        {"target left of the border", 200, 200, 32, -1, 220, 640, 188},
        {"target right of the border", 0, 200, 32, -1, 190, 640, 22},
        {"target inside: no move", 100, 200, 32, -1, 200, 640, 100},
        {"clamped to the left edge", 0, 200, 32, -1, 10, 640, 0},
        {"clamped to the right edge", 300, 200, 32, -1, 630, 640, 440},
        {"speed 0 never moves", 100, 200, 32, 0, 10, 640, 100},
        {"speed 5 moves 5", 100, 200, 32, 5, 10, 640, 95},
        {"view wider than the room: right clamp comes last", 0, 700, 32, -1, 300, 640, -60},
        {"fractional target floored", 100, 200, 32, -1, 99.75f, 640, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh fixture. The framework has already called SetUp once and
        // will call TearDown once at the end, so calling them in this order keeps the pairs
        // balanced.
        TearDown();
        SetUp();
        StartRoom(c.roomWidth);
        CInstance* target = Instance_Find(100001);
        ASSERT_NE(target, nullptr);
        target->m_x = c.targetX;
        target->m_y = 100;
        CCamera* camera = CameraManager_Create();
        camera->viewX = c.viewX;
        camera->viewY = 0;
        camera->viewW = c.viewW;
        // With a height of 480, no vertical border and the target at y = 100, the target is inside
        // the view vertically, so the case tests horizontal movement alone.
        camera->viewH = 480;
        camera->hBorder = c.border;
        camera->vBorder = 0;
        camera->hSpeed = c.speed;
        camera->vSpeed = -1;
        camera->target = 100001;
        Camera_Update(camera);
        EXPECT_FLOAT_EQ(camera->viewX, c.expected);
        // The matrices follow the moved view: its left edge maps to -1.
        float nx, ny;
        Project(camera->viewProjMatrix, camera->viewX, camera->viewY, &nx, &ny);
        EXPECT_NEAR(nx, -1.0f, 1e-4f);
    }
}

// A target number can be an object index, which picks an instance of that object, or an instance
// id, which names exactly one. A destroyed instance is passed over in the first case and gives
// null in the second, with no fallback to another instance.
TEST_F(CameraTest, ObjectTargetFollowsTheFirstLiveInstanceAndSkipsDestroyedOnes) {
    StartRoom(640, true);
    CInstance* first = Instance_Find(100001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Camera_FindTarget(0), first);
    // The flag is set by hand, so the instance is marked while it can still be found in the room.
    first->m_instanceFlags |= INSTANCE_FLAG_DESTROYED;
    EXPECT_EQ(Camera_FindTarget(0), Instance_Find(100002));
    EXPECT_EQ(Camera_FindTarget(100001), nullptr);
    EXPECT_EQ(Camera_FindTarget(-1), nullptr);
    EXPECT_EQ(Camera_FindTarget(12345), nullptr);  // no such object
    // Takes back the mark set by hand, so teardown meets the instance in its former state.
    first->m_instanceFlags &= ~INSTANCE_FLAG_DESTROYED;
}

TEST_F(CameraTest, TwoDimensionalBuildMapsTheViewRectangleOntoClipSpace) {
    CCamera* camera = CameraManager_Create();
    camera->viewX = 100;
    camera->viewY = 50;
    camera->viewW = 320;
    camera->viewH = 240;
    Camera_RebuildMatrices(camera);
    EXPECT_TRUE(camera->is2D);
    EXPECT_FALSE(camera->dirty);
    float x, y;
    Project(camera->viewProjMatrix, 100, 50, &x, &y);
    EXPECT_NEAR(x, -1, 1e-5);
    EXPECT_NEAR(y, -1, 1e-5);
    // The opposite corner of the view: 100 + 320 = 420 and 50 + 240 = 290.
    Project(camera->viewProjMatrix, 420, 290, &x, &y);
    EXPECT_NEAR(x, 1, 1e-5);
    EXPECT_NEAR(y, 1, 1e-5);
    // The inverse maps back.
    Project(camera->invViewProjMatrix, 0, 0, &x, &y);
    // The centre of clip space comes back as the centre of the view: 100 + 320 / 2 = 260 and 50 +
    // 240 / 2 = 170.
    EXPECT_NEAR(x, 260, 1e-3);
    EXPECT_NEAR(y, 170, 1e-3);

    // A quarter turn counter-clockwise: the view's top-right corner (before
    // turning) comes to the top-left of the screen, i.e. clip (-1, -1) before
    // the device's y flip.
    camera->viewX = 0;
    camera->viewY = 0;
    camera->viewW = 100;
    camera->viewH = 100;
    camera->angle = 90;
    Camera_RebuildMatrices(camera);
    // Seen from the view's centre (50, 50) this corner is at (50, -50). The quarter turn takes it
    // to (-50, -50), which half the view size of 50 scales to (-1, -1).
    Project(camera->viewProjMatrix, 100, 0, &x, &y);
    EXPECT_NEAR(x, -1, 1e-4);
    EXPECT_NEAR(y, -1, 1e-4);
}

// A rebuild stores the view and projection first and combines them once: every
// matrix and the 2D flag equal those of setting the same pair one after the
// other, each setter combining them again.
TEST_F(CameraTest, ARebuildCombinesTheMatricesAsSettingThemOneByOne) {
    struct Case {
        const char* what;
        float x, y, w, h, angle;
        bool perspective;
    };
    // The odd fractions make rounding visible: a different order of multiplication would change
    // low bits. The view without a size covers a projection that can't be inverted.
    const Case cases[] = {
        {"2D", 100, 50, 320, 240, 0, false},
        {"2D turned, sub-pixel", 12.25f, -7.5f, 333.3f, 187.1f, 37.5f, false},
        {"2D without a size (singular)", 0, 0, 0, 0, 0, false},
        {"perspective", 40, 80, 640, 360, 0, true},
        {"perspective turned", -3.5f, 9.75f, 200, 150, -120, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCamera* built = CameraManager_Create();
        built->viewX = c.x;
        built->viewY = c.y;
        built->viewW = c.w;
        built->viewH = c.h;
        built->angle = c.angle;
        if (c.perspective) {
            float proj[16];
            // The perspective is stored before the rebuild, which has to keep it and combine it
            // with the new view.
            Matrix_BuildPerspective(proj, 1.0f, -0.5f, 1.0f, 32000.0f);
            Camera_SetProjMatrix(built, proj);
        }
        Camera_RebuildMatrices(built);
        // For a row vector, element 11 carries z into w. It is zero in an orthographic projection,
        // so a non-zero value shows that the rebuild did not replace the perspective with a 2D
        // projection.
        EXPECT_EQ(built->projMatrix[11] != 0.0f, c.perspective);
        CCamera* set = CameraManager_Create();
        Camera_SetViewMatrix(set, built->viewMatrix);
        Camera_SetProjMatrix(set, built->projMatrix);
        const std::pair<const float*, const float*> pairs[] = {
            {built->viewMatrix, set->viewMatrix},         {built->projMatrix, set->projMatrix},
            {built->viewProjMatrix, set->viewProjMatrix}, {built->invViewMatrix, set->invViewMatrix},
            {built->invProjMatrix, set->invProjMatrix},   {built->invViewProjMatrix, set->invViewProjMatrix},
        };
        // The comparison is by bit pattern. With ==, a NaN from a singular matrix would differ
        // from itself, and 0 would equal -0.
        for (size_t m = 0; m < std::size(pairs); ++m)
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(std::memcmp(&pairs[m].first[i], &pairs[m].second[i], sizeof(float)), 0)
                    << "matrix " << m << " element " << i;
        EXPECT_EQ(built->is2D, set->is2D);
        EXPECT_FALSE(built->dirty);
        CameraManager_Destroy(set->id);
        CameraManager_Destroy(built->id);
    }
}

TEST_F(CameraTest, IdsAreSlotsAndDestroyFreesTheSlotAndTheActiveCamera) {
    CCamera* a = CameraManager_Create();
    CCamera* b = CameraManager_Create();
    CCamera* c = CameraManager_Create();
    // No game is loaded in this test, so no default camera has taken slot 0.
    EXPECT_EQ(a->id, 0);
    EXPECT_EQ(b->id, 1);
    EXPECT_EQ(c->id, 2);
    EXPECT_EQ(CameraManager_Capacity(), 4);  // 1 -> 2 -> 4
    CameraManager_SetActive(1);
    EXPECT_EQ(CameraManager_Active(), b);
    CameraManager_Destroy(1);
    // Destroying the active camera also clears the active one, so no one is handed a camera that
    // is gone.
    EXPECT_EQ(CameraManager_Active(), nullptr);
    EXPECT_EQ(CameraManager_Get(1), nullptr);
    // Slot 3 is free as well, with three of four slots used so far, yet the lower free slot is
    // taken. An id kept after a destroy may therefore name a different camera.
    EXPECT_EQ(CameraManager_Create()->id, 1);  // the freed slot is reused
    CameraManager_Destroy(77);                 // no such camera: nothing
    EXPECT_EQ(CameraManager_Get(2), c);
}

TEST_F(CameraTest, DefaultCameraExistsAfterLoadAndViewCamerasComeFromTheRoom) {
    Game game = NewGame();
    datafile::RoomRecord room;
    room.name = "rm_views";
    room.viewsEnabled = true;
    datafile::RoomViewRecord view;
    view.visible = true;
    view.viewX = 10;
    view.viewY = 20;
    view.viewW = 300;
    view.viewH = 200;
    room.views.push_back(view);
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    // Checked before StartGame: the default camera comes from the load and does not need a running
    // room.
    EXPECT_EQ(Camera_DefaultId(), 0);
    ASSERT_NE(CameraManager_Get(0), nullptr);
    StartGame();
    CRoom* live = Room_Current();
    ASSERT_NE(live, nullptr);
    // A view refers to its camera by id, so the camera has to be looked up, and the lookup can
    // give null.
    CCamera* camera = CameraManager_Get(live->views[0].cameraId);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->roomOwned);  // the running room's copy
    EXPECT_FLOAT_EQ(camera->viewX, 10);
    EXPECT_FLOAT_EQ(camera->viewW, 300);
    EXPECT_EQ(CallBuiltinByName("view_get_camera", {CValue(0)}).real(), live->views[0].cameraId);
}

TEST_F(CameraTest, BuiltinsReadAndWriteFieldsAndReportBadArguments) {
    StartRoom();
    // The builtins may already be in the function table, so they are registered only when the
    // lookup fails.
    if (Function_IndexOf("camera_create") < 0) Camera_RegisterBuiltins();
    const double id = CallBuiltinByName("camera_create_view", {CValue(1), CValue(2), CValue(64), CValue(32)}).real();
    ASSERT_GE(id, 0);
    // The values of a camera made with a position and size alone: speed -1 for no limit, no
    // border, and target -1 for none.
    EXPECT_EQ(CallBuiltinByName("camera_get_view_speed_x", {CValue(id)}).real(), -1);
    EXPECT_EQ(CallBuiltinByName("camera_get_view_border_y", {CValue(id)}).real(), 0);
    EXPECT_EQ(CallBuiltinByName("camera_get_view_target", {CValue(id)}).real(), -1);
    CallBuiltinByName("camera_set_view_pos", {CValue(id), CValue(5), CValue(6)});
    // The setter stores the position and marks the camera dirty; the new x can be read at once,
    // before the matrices are rebuilt.
    EXPECT_TRUE(CameraManager_Get(static_cast<int32_t>(id))->dirty);
    EXPECT_EQ(CallBuiltinByName("camera_get_view_x", {CValue(id)}).real(), 5);
    EXPECT_EQ(CallBuiltinByName("camera_get_view_width", {CValue(999)}).real(), -1);  // no camera

    // The projection comes back with its second column negated; storing it
    // and reading it again negates it once more.
    CValue proj = CallBuiltinByName("camera_get_proj_mat", {CValue(id)});
    // The kind is checked first because arr is meaningful just for an array value.
    ASSERT_EQ(RValue_Kind(proj.raw()), VALUE_ARRAY);
    ASSERT_EQ(proj.raw()->arr->m_length, 16);
    // Element 5 is the y scale. The view is 32 high, so the stored matrix has 2 / 32 = 0.0625 and
    // the script sees -0.0625. Writing that back stores it unchanged, and the next read gives
    // +0.0625.
    EXPECT_FLOAT_EQ(static_cast<float>(proj.raw()->arr->m_elements[5].real), -2.0f / 32);
    CallBuiltinByName("camera_set_proj_mat", {CValue(id), proj});
    CValue again = CallBuiltinByName("camera_get_proj_mat", {CValue(id)});
    EXPECT_FLOAT_EQ(static_cast<float>(again.raw()->arr->m_elements[5].real), 2.0f / 32);

    struct Fault {
        const char* builtin;
        std::vector<CValue> args;
        const char* message;
    };
    // The two copy cases also fix the argument order: with 999 first, the report complains of the
    // camera to copy to, so the destination comes first.
    const std::vector<Fault> faults = {
        {"camera_get_view_x", {}, "camera_get_view_x() - wrong number of arguments"},
        {"camera_create", {CValue(1)}, "camera_create() - doesn't take any arguments"},
        {"camera_create_view", {CValue(1)}, "camera_create_view() - must have at least 4 arguments"},
        {"camera_set_view_mat", {CValue(id), CValue(3)}, "camera_set_view_mat() - array invalid (has it been created properly?)"},
        {"camera_copy_transforms", {CValue(id), CValue(id)}, "camera_copy_transforms() - source and destination cameras are the same"},
        {"camera_copy_transforms", {CValue(999), CValue(id)}, "camera_copy_transforms() - camera to copy to doesn't exist"},
        {"camera_set_begin_script", {CValue(id), CValue("text")}, "camera_set_begin_script :: invalid script reference"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.builtin);
        // The message is searched for within the report, which may hold other text around it.
        const std::string report = ReportOf([&] { CallBuiltinByName(f.builtin, f.args); });
        EXPECT_NE(report.find(f.message), std::string::npos) << report;
    }
}

// A camera script that destroys its own camera and makes new ones (the
// table grows, so a pointer held across the script would dangle).
int32_t g_destroyId = -1;
int32_t g_seenObject = -99;
int32_t g_runs = 0;
// Runs as a native method, a plain function pointer that can't capture anything, so the test talks
// to it through the globals above.
RValue DestroyingScript(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    ++g_runs;
    g_seenObject = Event_GetContext().object;
    // The new cameras are made before the destroy. The other way round, one of them could take the
    // freed slot, and the tests' lookup of the destroyed id would find a camera again.
    for (int i = 0; i < 4; ++i) CameraManager_Create();
    CameraManager_Destroy(g_destroyId);
    return result;
}

// Runs the script from two places, the view update and the view draw. In both, the caller has to
// look the camera up by id again after the script, because the script has removed it.
TEST_F(CameraTest, ScriptsThatDestroyTheirCameraLeaveTheUpdateAndTheViewDrawSafe) {
    Game game = NewGame();
    datafile::RoomRecord room;
    room.name = "rm_scripts";
    room.viewsEnabled = true;
    datafile::RoomViewRecord view;
    view.visible = true;
    room.views.push_back(view);
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    CRoom* live = Room_Current();
    ASSERT_NE(live, nullptr);
    CValue method;
    Method_Create(method.raw(), DestroyingScript, nullptr);

    // The update script, run by the view update.
    g_destroyId = live->views[0].cameraId;
    CCamera* camera = CameraManager_Get(g_destroyId);
    ASSERT_NE(camera, nullptr);
    Camera_SetScript(camera, &camera->updateScript, *method.raw(), "camera_set_update_script");
    camera->dirty = true;
    g_runs = 0;
    View_UpdateAll();
    // One run shows that the cameras made by the script don't run it as well.
    EXPECT_EQ(g_runs, 1);
    EXPECT_EQ(g_seenObject, g_destroyId);  // the event object is the camera's id
    EXPECT_EQ(CameraManager_Get(g_destroyId), nullptr);

    // The begin script, run just before the view is drawn.
    CCamera* next = CameraManager_Create();
    // The first camera is gone, so the view gets a new one by id. The quick table is rebuilt after
    // this direct assignment and before the draw.
    live->views[0].cameraId = next->id;
    CameraManager_RebuildQuick();
    g_destroyId = next->id;
    Camera_SetScript(next, &next->beginScript, *method.raw(), "camera_set_begin_script");
    g_runs = 0;
    // An empty report means that the draw raised no error although its camera vanished midway.
    EXPECT_EQ(ReportOf([] { DrawRoom(); }), "");
    EXPECT_EQ(g_runs, 1);
    EXPECT_EQ(CameraManager_Get(g_destroyId), nullptr);
    EXPECT_EQ(CameraManager_Active(), nullptr);
}

// Starting a room copies the cameras of the room table, and ending it frees the copies. The
// table's own camera has to outlive the room, or a later start would have nothing to copy.
TEST_F(CameraTest, EndOfANonPersistentRoomFreesItsCameraCopies) {
    Game game = NewGame();
    datafile::RoomRecord room;
    room.name = "rm_a";
    room.viewsEnabled = true;
    datafile::RoomViewRecord view;
    view.visible = true;
    room.views.push_back(view);
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    const int32_t tableCamera = Room_Get(0)->views[0].cameraId;
    StartGame();
    const int32_t liveCamera = Room_Current()->views[0].cameraId;
    // Without two distinct ids the checks after the end of the room would contradict each other.
    ASSERT_NE(liveCamera, tableCamera);
    ASSERT_NE(CameraManager_Get(liveCamera), nullptr);
    CameraManager_EndRoom();
    EXPECT_EQ(CameraManager_Get(liveCamera), nullptr);
    EXPECT_NE(CameraManager_Get(tableCamera), nullptr);
}

}  // namespace
