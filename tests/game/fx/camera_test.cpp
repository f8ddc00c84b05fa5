// The camera of view 0: the follow glide with its hints, lead, shake and
// room clamp, the view rectangle published one step behind, the wake-up of
// far instances, pans to stage objects and the camera flight object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

struct Point {
    double x, y;
};

class CameraTest : public RunningGameTest {
protected:
    // A stage room of 1024 by 576 with its controller; play runs, nothing loads,
    // and the unfocused test window does not pause the game once a player is in.
    ZMObjectBase* EnterStage() {
        ZMObjectBase* control = Enter(rm::rm_stage_minigame);
        RemovePlayer();
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
        SetGlobal("mouselock", 0);
        return control;
    }
    // The player the camera follows at (x, y), standing still on a floor 400 px
    // wide, with its position published the way the player publishes it.
    ZMObjectBase* MakePlayer(double x, double y) {
        for (double bx = x - 200; bx < x + 200; bx += 16) {
            ZMObjectBase* block = Make(obj::obj_184, bx, y + 1);
            Set(block, "sprite_index", spr::spr_block);
        }
        ZMObjectBase* player = Make(obj::o_player, x, y);
        SetGlobal("view_follow", obj::o_player);
        Publish(player);
        return player;
    }
    static ZMObjectBase* Make(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    static void Publish(ZMObjectBase* player) {
        SetGlobal("playerx", Get(player, "x"));
        SetGlobal("playery", Get(player, "y"));
    }
    static double Get(ZMObjectBase* instance, const char* name) {
        const BuiltinName variable(name);
        return Builtin(instance, variable).get().real();
    }
    static void Set(ZMObjectBase* instance, const char* name, const CValue& value) {
        const BuiltinName variable(name);
        Builtin(instance, variable) = value;
    }
    static CValue Camera() { return CallBuiltin("view_get_camera", {0}); }
    static Point Cam() {
        return {CallBuiltin("camera_get_view_x", {Camera()}).real(), CallBuiltin("camera_get_view_y", {Camera()}).real()};
    }
    static void PlaceCam(double x, double y) { CallBuiltin("camera_set_view_pos", {Camera(), x, y}); }
    static double G(const char* name) { return GlobalValue(name).real(); }
};

TEST_F(CameraTest, TheCameraGlidesATenthOfTheWayAndJumpsWhileARoomLoads) {
    EnterStage();
    MakePlayer(500, 400);
    PlaceCam(0, 0);
    Run(1);
    EXPECT_EQ(Cam().x, 31);  // round(lerp(0, 500 - 192, 0.1))
    EXPECT_EQ(Cam().y, 27);  // round(lerp(0, 400 - 132, 0.1))
    Run(1);
    EXPECT_EQ(Cam().x, 59);  // round(31 + 27.7)
    EXPECT_EQ(Cam().y, 51);

    // Loading: a jump that centres the player, then a glide up once it ends.
    SetGlobal("loading", 1);
    Run(1);
    EXPECT_EQ(Cam().x, 308);
    EXPECT_EQ(Cam().y, 292);
    SetGlobal("loading", 0);
    double last = Cam().y;
    for (int step = 0; step < 60; ++step) {
        Run(1);
        ASSERT_LE(Cam().y, last) << "step " << step;
        last = Cam().y;
    }
    EXPECT_EQ(Cam().x, 308);
    // A move smaller than half a pixel rounds to none, so the glide rests a
    // few pixels short of 268 (the player 24 px below the centre).
    EXPECT_GE(Cam().y, 268);
    EXPECT_LT(Cam().y, 273);
}

TEST_F(CameraTest, HintsLookAheadAndTheFallLeadsOnlyInFreePlay) {
    struct Case {
        const char* what;
        const char* flag;
        double value;
        const char* flag2;
        double value2;
        double vspeed;
        Point expect;  // the jump while loading: the target point centred
    };
    const Case cases[] = {
        {"no hint", nullptr, 0, nullptr, 0, 0, {308, 292}},
        {"right", "cam_right", 1, nullptr, 0, 0, {372, 292}},
        {"left", "cam_left", 1, nullptr, 0, 0, {244, 292}},
        {"lower and down count once", "camLower", 1, "cam_down", 2, 0, {308, 340}},
        {"lift", "camLift", 1, nullptr, 0, 0, {308, 244}},
        {"store open looks up twice, no other hint", "store_open", 1, "cam_right", 1, 0, {308, 196}},
        {"inventory: no hints, the lead stays", "inventory", 1, "cam_right", 1, 2.5, {308, 312}},
        {"no hit points: no hints, the lead stays", "player_hp", 0, "cam_up", 1, 2.5, {308, 312}},
        {"falling leads 8 px per unit", nullptr, 0, nullptr, 0, 2.5, {308, 312}},
        {"rising floors the lead", nullptr, 0, nullptr, 0, -0.1, {308, 291}},
    };
    EnterStage();
    ZMObjectBase* player = MakePlayer(500, 400);
    for (const Case& c : cases) {
        for (const char* name : {"cam_right", "cam_left", "cam_up", "cam_down", "camLower", "camLift", "store_open",
                                 "inventory", "scorecap"})
            SetGlobal(name, 0);
        SetGlobal("player_hp", 10);
        SetGlobal("dialog", "");
        if (c.flag) SetGlobal(c.flag, c.value);
        if (c.flag2) SetGlobal(c.flag2, c.value2);
        SetGlobal("player_vspeed", c.vspeed);
        SetGlobal("loading", 1);
        Publish(player);
        CallScript("scr_view_follow", {obj::o_player});
        EXPECT_EQ(Cam().x, c.expect.x) << c.what;
        EXPECT_EQ(Cam().y, c.expect.y) << c.what;
    }
    SetGlobal("player_hp", 10);
    SetGlobal("inventory", 0);
}

TEST_F(CameraTest, AnotherTargetIsFollowedHalfWayTowardsThePlayer) {
    EnterStage();
    ZMObjectBase* player = MakePlayer(500, 400);
    ZMObjectBase* target = Make(obj::obj_192, 700, 400);
    SetGlobal("view_follow", CValue(Get(target, "id")));
    SetGlobal("loading", 1);
    Publish(player);
    SetGlobal("player_vspeed", 0);
    CallScript("scr_view_follow", {GlobalValue("view_follow")});
    // From (700, 376) half of the way to (500, 388), floored: (-100, 5).
    EXPECT_EQ(Cam().x, 700 - 100 - 192);
    EXPECT_EQ(Cam().y, 400 + 5 - 108);
}

TEST_F(CameraTest, AVanishedTargetHandsTheCameraToThePlayer) {
    EnterStage();
    ZMObjectBase* target = Make(obj::obj_192, 700, 400);
    const CValue id = Get(target, "id");
    SetGlobal("view_follow", id);
    CallBuiltin("instance_destroy", {id});
    SetGlobal("playerx", 500);
    SetGlobal("playery", 400);
    PlaceCam(100, 100);
    // With no player the camera never moves.
    Run(5);
    EXPECT_EQ(Cam().x, 100);
    EXPECT_EQ(Cam().y, 100);
    EXPECT_EQ(GlobalValue("view_follow"), id);

    Make(obj::o_player, 500, 400);
    SetGlobal("view_follow", id);  // the player's set-up points the camera at it; the old target stays named
    Run(1);
    EXPECT_EQ(Cam().x, 100) << "the step that notices moves nothing";
    EXPECT_EQ(GlobalValue("view_follow"), CValue(obj::o_player));
    Run(1);
    EXPECT_EQ(Cam().x, 121);  // round(lerp(100, 308, 0.1))
}

TEST_F(CameraTest, PushingABlockMovesTheCameraOnlyInStepsWithoutBlink) {
    ZMObjectBase* control = EnterStage();
    MakePlayer(900, 500);
    SetGlobal("pushnow", 1);
    SetGlobal("blink", 0.5);  // the fade clock plays no part
    for (int blink : {1, 0, 1, 0}) {
        const Point before = Cam();
        SetInstanceValue(control, "blink", blink);
        CallScript("scr_view_follow", {obj::o_player});
        EXPECT_EQ(Cam().x != before.x, blink == 0) << "blink " << blink;
    }
    SetGlobal("pushnow", 0);
    SetInstanceValue(control, "blink", 1);
    const Point before = Cam();
    CallScript("scr_view_follow", {obj::o_player});
    EXPECT_NE(Cam().x, before.x) << "without a push the blink plays no part";
}

// While the player pushes, the camera keeps following: it moves in the half
// seconds in which the controller's blink flag is 0 (it starts at 1 for a
// second, then flips every half second).
TEST_F(CameraTest, WhilePushingTheCameraFollowsInHalfSeconds) {
    EnterStage();
    MakePlayer(900, 500);
    int moved = 0;
    for (int i = 0; i < 120; ++i) {
        SetGlobal("pushnow", 1);
        const Point before = Cam();
        Run(1);
        moved += Cam().x != before.x || Cam().y != before.y;
    }
    SetGlobal("pushnow", 0);
    EXPECT_GE(moved, 25);
    EXPECT_LE(moved, 35);
}

TEST_F(CameraTest, ShakeNeedsTheOptionAndStaysWithinItsStrength) {
    EnterStage();
    MakePlayer(500, 400);
    CallBuiltin("random_set_seed", {7});
    SetGlobal("fx_shake", 0);
    PlaceCam(0, 0);
    SetGlobal("screenshake", 6);
    Run(1);
    EXPECT_EQ(Cam().x, 31);
    EXPECT_EQ(Cam().y, 27);

    SetGlobal("fx_shake", 1);
    bool off_grid = false;
    for (int step = 0; step < 10; ++step) {
        PlaceCam(0, 0);
        SetGlobal("screenshake", 2);
        Run(1);
        // The glide aims 2 px right and down; the offset adds up to 2 px.
        EXPECT_LE(std::fabs(Cam().x - 31), 2) << "step " << step;  // round(lerp(0, 310, 0.1))
        EXPECT_LE(std::fabs(Cam().y - 27), 2) << "step " << step;  // round(lerp(0, 270, 0.1))
        off_grid = off_grid || Cam().x != std::floor(Cam().x);
    }
    EXPECT_TRUE(off_grid) << "the offset is a random real";
}

TEST_F(CameraTest, AShakingViewMayLeaveTheRoomByTheShake) {
    EnterStage();
    MakePlayer(20, 20);
    SetGlobal("fx_shake", 1);
    CallBuiltin("random_set_seed", {3});
    double lowest = 0;
    for (int step = 0; step < 30; ++step) {
        PlaceCam(0, 0);
        SetGlobal("screenshake", 3);
        Run(1);
        EXPECT_GE(Cam().x, -3);
        lowest = std::min(lowest, Cam().x);
    }
    EXPECT_LT(lowest, 0);
}

TEST_F(CameraTest, TheRectangleIsPublishedBeforeTheCameraMoves) {
    EnterStage();
    MakePlayer(500, 400);
    PlaceCam(0, 0);
    Run(1);
    EXPECT_EQ(G("view_x"), 0);
    EXPECT_EQ(G("view_y"), 0);
    EXPECT_EQ(G("view_w"), 384);
    EXPECT_EQ(G("view_h"), 216);
    EXPECT_EQ(G("view_xw"), 384);
    EXPECT_EQ(G("view_yh"), 216);
    EXPECT_EQ(G("view_xw2"), 192);
    EXPECT_EQ(G("view_yh2"), 108);
    const Point drawn = Cam();
    Run(1);
    EXPECT_EQ(G("view_x"), drawn.x);
    EXPECT_EQ(G("view_yh2"), drawn.y + 108);
    EXPECT_EQ(CallBuiltin("view_get_wport", {0}).real(), 384);
    EXPECT_EQ(CallBuiltin("view_get_hport", {0}).real(), 216);
    EXPECT_EQ(CallBuiltin("camera_get_view_width", {Camera()}).real(), 384);
    EXPECT_EQ(CallBuiltin("camera_get_view_height", {Camera()}).real(), 216);
}

TEST_F(CameraTest, OutsideAStageTheCameraIsOnlyKeptInTheRoom) {
    ZMObjectBase* control = Enter(rm::rm_menu);
    ASSERT_EQ(G("stage"), 0);
    SetGlobal("stage_camx", 300);
    SetGlobal("stage_camy", 200);
    SetInstanceValue(control, "camcd", 7);
    PlaceCam(-50, -20);
    Run(1);
    EXPECT_EQ(Cam().x, 0);
    EXPECT_EQ(Cam().y, 0);
    // In a room of the view's size any position past the left edge is pushed back.
    PlaceCam(30, 10);
    Run(1);
    EXPECT_EQ(Cam().x, 0);
    EXPECT_EQ(Cam().y, 0);
    EXPECT_EQ(G("stage_camx"), 300);
    EXPECT_EQ(G("stage_camy"), 200);
    EXPECT_EQ(InstanceValue(control, "camcd").real(), 7);
}

TEST_F(CameraTest, AFarPointWakesTheSleepingInstancesAndHoldsTheNextPassOff) {
    ZMObjectBase* control = EnterStage();
    SetGlobal("view_xw2", 500);
    SetGlobal("view_yh2", 300);
    struct Case {
        const char* what;
        double x, y;
        bool wakes;
    };
    const Case cases[] = {
        {"256 to the right", 756, 300, false}, {"256.5 to the right", 756.5, 300, true},
        {"256.5 to the left", 243.5, 300, true}, {"192 below", 500, 492, false},
        {"192.5 above", 500, 107.5, true},
    };
    for (const Case& c : cases) {
        ZMObjectBase* sleeper = Make(obj::obj_191, 0, 0);
        const CValue id = Get(sleeper, "id");
        CallBuiltin("instance_deactivate_object", {obj::obj_191});
        const BuiltinName alarm("alarm");
        Builtin(control, alarm, 0) = -1;
        CallScriptAs(control, "scr_view_activate", {c.x, c.y});
        EXPECT_EQ(CallBuiltin("instance_exists", {id}).truth(), c.wakes) << c.what;
        EXPECT_EQ(Builtin(control, alarm, 0).get().real(), c.wakes ? 60 : -1) << c.what;
        CallBuiltin("instance_activate_object", {obj::obj_191});
        CallBuiltin("instance_destroy", {id});
    }
}

TEST_F(CameraTest, StageObjectsAskForAPanOnlyFromAFar) {
    EnterStage();
    SetGlobal("playerx", 500);
    SetGlobal("playery", 416);  // the reference point is (500, 400)
    struct Case {
        const char* what;
        double x;
        const char* flag;
        double value;
        bool pans;
    };
    const Case cases[] = {
        {"81 px away", 581, nullptr, 0, true},
        {"80 px away", 580, nullptr, 0, false},
        {"in the first three seconds", 700, "time_room", 3, false},
        {"while a room loads", 700, "loading", 1, false},
        {"in slow motion", 700, "timelapse", 1, false},
    };
    for (const Case& c : cases) {
        SetGlobal("time_room", 10);
        SetGlobal("loading", 0);
        SetGlobal("timelapse", 0);
        SetGlobal("stage_camx", 0);
        SetGlobal("stage_camy", 0);
        SetGlobal("player_fire", 1);
        if (c.flag) SetGlobal(c.flag, c.value);
        ZMObjectBase* caller = Make(obj::obj_192, c.x, 400);
        CallScriptAs(caller, "scr_camove");
        EXPECT_EQ(G("stage_camx"), c.pans ? c.x : 0) << c.what;
        EXPECT_EQ(G("stage_camy"), c.pans ? 400 : 0) << c.what;
        EXPECT_EQ(G("player_fire"), c.pans ? 0 : 1) << c.what;
        CallBuiltin("instance_destroy", {Get(caller, "id")});
    }
    SetGlobal("loading", 0);
    SetGlobal("timelapse", 0);
}

TEST_F(CameraTest, NoPanInTheMetalAbyss) {
    Enter(rm::rm_stage_pool);
    SetGlobal("loading", 0);
    SetGlobal("time_room", 10);
    SetGlobal("playerx", 100);
    SetGlobal("playery", 100);
    SetGlobal("stage_camx", 0);
    SetGlobal("stage_camy", 0);
    ZMObjectBase* caller = Make(obj::obj_192, 700, 400);
    CallScriptAs(caller, "scr_camove");
    EXPECT_EQ(G("stage_camx"), 0);
}

TEST_F(CameraTest, APanGlidesForExactly160StepsAndOneFollowStepEndsIt) {
    ZMObjectBase* control = EnterStage();
    MakePlayer(200, 200);
    PlaceCam(0, 0);
    Run(1);  // a follow step: the countdown is full
    ASSERT_EQ(InstanceValue(control, "camcd").real(), 160);
    PlaceCam(0, 0);
    SetGlobal("stage_camx", 900);
    SetGlobal("stage_camy", 500);
    Run(1);
    EXPECT_EQ(Cam().x, 23);  // round(lerp(0, 900 - 192, 0.033))
    EXPECT_EQ(Cam().y, 13);  // round(lerp(0, 500 - 108, 0.033))
    Run(158);
    EXPECT_EQ(InstanceValue(control, "camcd").real(), 1);
    EXPECT_EQ(G("stage_camx"), 900);
    Run(1);
    EXPECT_EQ(InstanceValue(control, "camcd").real(), 0);
    EXPECT_EQ(G("stage_camx"), 900) << "the 160th pan step keeps the target";
    Run(1);
    EXPECT_EQ(G("stage_camx"), 0);
    EXPECT_EQ(G("stage_camy"), 0);
    EXPECT_EQ(InstanceValue(control, "camcd").real(), 160);

    // A caller that keeps asking starts the next pan after that follow step.
    SetGlobal("stage_camx", 900);
    SetGlobal("stage_camy", 500);
    Run(1);
    EXPECT_EQ(InstanceValue(control, "camcd").real(), 159);

    // A pause: the countdown still runs, the camera stands.
    SetGlobal("pause", 1);
    const Point before = Cam();
    Run(3);
    SetGlobal("pause", 0);
    EXPECT_EQ(InstanceValue(control, "camcd").real(), 156);
    EXPECT_EQ(Cam().x, before.x);
    EXPECT_EQ(Cam().y, before.y);
}

TEST_F(CameraTest, APanMayStartBeforeTheFirstFollowStep) {
    ZMObjectBase* control = Enter(rm::rm_stage_minigame);
    SetGlobal("loading", 0);
    SetGlobal("pause", 0);
    SetGlobal("stage_camx", 900);
    SetGlobal("stage_camy", 500);
    PlaceCam(0, 0);
    Run(1);
    EXPECT_EQ(Cam().x, 23);
    EXPECT_EQ(InstanceValue(control, "camcd").real(), 179) << "the count the room began with";
    EXPECT_EQ(InstanceValue(control, "mpcd").real(), 0);
}

TEST_F(CameraTest, APanTargetAtTheOriginNeverPans) {
    ZMObjectBase* control = EnterStage();
    MakePlayer(200, 200);
    SetGlobal("stage_camx", 0);
    SetGlobal("stage_camy", 0);
    Run(3);
    EXPECT_EQ(InstanceValue(control, "camcd").real(), 160);
}

TEST_F(CameraTest, TheCameraFlightLandsAtTheRespawnPoint) {
    EnterStage();
    SetGlobal("spawnx", 160);
    SetGlobal("spawny", 100);
    ZMObjectBase* flight = Make(obj::o_camove, 100.4, 100);
    EXPECT_EQ(Get(flight, "x"), 100);
    EXPECT_EQ(InstanceValue(flight, "disnor").real(), 14);
    EXPECT_EQ(GlobalValue("view_follow"), CValue(obj::o_camove));
    const CValue id = Get(flight, "id");
    double last = 100;
    int steps = 0;
    while (CallBuiltin("instance_exists", {id}).truth() && steps < 80) {
        Run(1);
        ++steps;
        if (!CallBuiltin("instance_exists", {id}).truth()) break;
        EXPECT_NEAR(Get(flight, "x") - last, 1, 1e-9) << "step " << steps;
        last = Get(flight, "x");
    }
    // It flies until its box comes within 4 px of the point, then ends in
    // the step that finds it there, leaving the flash where it stood.
    EXPECT_GT(steps, 30);
    EXPECT_LT(steps, 60);
    ASSERT_EQ(InstanceCount(obj::obj_751), 1);
    EXPECT_EQ(Get(FirstInstance(obj::obj_751), "depth"), -400);
    EXPECT_EQ(Get(FirstInstance(obj::obj_751), "x"), last);
    ASSERT_GE(InstanceCount(obj::o_player_creator), 1);
    EXPECT_EQ(Get(FirstInstance(obj::o_player_creator), "x"), 160);
    EXPECT_EQ(Get(FirstInstance(obj::o_player_creator), "depth"), 550);
}

TEST_F(CameraTest, AFlightCreatedAtTheRespawnPointEndsInItsFirstStep) {
    EnterStage();
    SetGlobal("spawnx", 300);
    SetGlobal("spawny", 200);
    ZMObjectBase* flight = Make(obj::o_camove, 300, 200);
    const CValue id = Get(flight, "id");
    Run(1);
    EXPECT_FALSE(CallBuiltin("instance_exists", {id}).truth());
    EXPECT_EQ(InstanceCount(obj::obj_751), 1);
}

TEST_F(CameraTest, AStageFollowsThePlayerFromItsEntry) {
    Enter(rm::rm_stage_minigame);
    RemovePlayer();
    SetGlobal("mouselock", 0);  // the unfocused test window does not pause the game
    ZMObjectBase* player = Make(obj::o_player, 900, 500);
    Publish(player);
    ASSERT_FALSE(CallBuiltin("instance_exists", {obj::o_player_creator}).truth());
    SetGlobal("loading", 1);
    Run(1);
    EXPECT_EQ(GlobalValue("view_follow"), CValue(obj::o_player));
    Run(1);
    EXPECT_EQ(Cam().x, 640);  // (708, 392) kept inside the room
    EXPECT_EQ(Cam().y, 360);
    SetGlobal("loading", 0);
    for (int step = 0; step < 1200; ++step) {
        // The player steps over the floor's gap above the down exit (x 496-527).
        double x = Get(player, "x") - 2;
        if (x > 488 && x < 536) x = 488;
        if (x >= 300) Set(player, "x", x);
        Publish(player);
        Run(1);
    }
    // Gliding in from the right, the camera rests within the half-pixel
    // rounding of 300 - 192.
    EXPECT_GE(G("view_x"), 108);
    EXPECT_LT(G("view_x"), 113);
    EXPECT_EQ(G("view_y"), 360);
}

}  // namespace
