// The player's small scripts: online slots, the input snapshot, the jump-level leg
// sprites, look, activation and parry queries, camera points and the action camera,
// fire feedback, catapults and vertical pushes.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/player_fixture.h"

namespace {

using PlayerScriptTest = PlayerTest;

// Fills by index from 3 down to 0, so the first write already gives the array its full length of
// four. The arguments still read in slot order: a is slot 0 and d is slot 3.
CValue Slots(double a, double b, double c, double d) {
    CValue slots;
    slots[3] = d;
    slots[2] = c;
    slots[1] = b;
    slots[0] = a;
    return slots;
}

TEST_F(PlayerScriptTest, OnlineSlotsAreKeptAndGoneInstancesFreeTheirSlot) {
    // A slot holding -1 is free. With all four free, the requests below are answered in order with
    // 0, 1, 2 and 3.
    SetGlobal("playerid", Slots(-1, -1, -1, -1));
    ZMObjectBase* first = Make(obj::obj_192, 10, 10);
    EXPECT_EQ(Call(first, "scr_player_getid").real(), 0);
    EXPECT_EQ(Call(first, "scr_player_getid").real(), 0) << "asked again: the same slot";
    // Four more live instances: the fifth distinct one finds every slot taken.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Call(Make(obj::obj_192, 10, 10), "scr_player_getid").real(), i);
    // All four earlier instances are still alive here, so no slot can be reused and the script
    // answers -1 instead of taking one over.
    EXPECT_EQ(Call(Make(obj::obj_192, 10, 10), "scr_player_getid").real(), -1);
    // A slot whose instance is gone counts as free again.
    CallBuiltin("instance_destroy", {obj::obj_192});
    // A step passes before the next request, so it is made after the destroyed instances have left
    // the room. The playerid array is not reset by the test: slot 0 can be given again only if the
    // script finds that the instance stored there no longer exists.
    Run(1);
    EXPECT_EQ(Call(Make(obj::obj_192, 10, 10), "scr_player_getid").real(), 0);
}

TEST_F(PlayerScriptTest, FivePlayersInFiveRoomsOnlineKeepSlotZeroAndReadTheirKeys) {
    SetGlobal("playerid", Slots(-1, -1, -1, -1));
    SetGlobal("iOnline", 1);
    SetGlobal("player_move", 1);
    // iKeys is an array of rows: the outer index is the player's slot and the inner index is the
    // key. Only row 0 is filled, so the test depends on every round getting slot 0.
    CValue keys;
    CValue row;
    for (int i = 9; i >= 0; --i) row[i] = 0;
    row[3] = 1;  // right
    row[5] = 1;  // jump
    keys[0] = row;
    SetGlobal("iKeys", keys);
    // Five rounds are one more than there are slots. If a destroyed player kept its slot, the
    // rounds would get 0, 1, 2 and 3, and the fifth would get -1.
    for (int room = 0; room < 5; ++room) {
        ZMObjectBase* player = Make(obj::obj_192, 10, 10);
        // pId must be stored before the step script runs, because it selects the row of iKeys that
        // the snapshot is taken from.
        SetInstanceValue(player, "pId", Call(player, "scr_player_getid"));
        EXPECT_EQ(Number(player, "pId"), 0) << "room " << room;
        Call(player, "scr_pmov_init");
        Call(player, "scr_pmov_step");
        EXPECT_EQ(Number(player, "pmov_right"), 1);
        EXPECT_EQ(Number(player, "pmov_jump_press"), 1) << "online a held jump counts as pressed";
        CallBuiltin("instance_destroy", {obj::obj_192});
        Run(1);
    }
    // A slot of -1, or a row too short, is not read.
    ZMObjectBase* stranger = Make(obj::obj_192, 10, 10);
    SetInstanceValue(stranger, "pId", -1);
    Call(stranger, "scr_pmov_init");
    Call(stranger, "scr_pmov_step");
    // Row 0 still has right set to 1 and the player may still move, so 0 here shows that a slot of
    // -1 does not fall back to another player's row.
    EXPECT_EQ(Number(stranger, "pmov_right"), 0);
}

TEST_F(PlayerScriptTest, TheSnapshotKeepsItsKeysWithoutPermissionAndClearsThemInADialogue) {
    ZMObjectBase* mover = Make(obj::obj_192, 10, 10);
    Call(mover, "scr_pmov_init");
    SetGlobal("player_move", 1);
    SetGlobal("move_left", 1);
    SetGlobal("look_up", 1);
    Call(mover, "scr_pmov_step");
    EXPECT_EQ(Number(mover, "pmov_left"), 1);
    EXPECT_EQ(Number(mover, "pmov_lookup"), 1);
    // Permission is withdrawn and the key released together. A fresh reading would give 0 and so
    // would a clearing, so a pmov_left that is still 1 can only be the value kept from the step
    // before.
    SetGlobal("player_move", 0);
    SetGlobal("move_left", 0);
    Call(mover, "scr_pmov_step");
    EXPECT_EQ(Number(mover, "pmov_left"), 1) << "kept while the player may not move";
    // A nonzero direction is planted so that a clearing which also touched pmov_dir would show.
    // player_move is still 0 at this point, so the dialogue has to clear the keys even while the
    // snapshot is otherwise frozen.
    SetInstanceValue(mover, "pmov_dir", -1);
    SetGlobal("dialog", "hello");
    Call(mover, "scr_pmov_step");
    EXPECT_EQ(Number(mover, "pmov_left"), 0);
    EXPECT_EQ(Number(mover, "pmov_lookup"), 0);
    EXPECT_EQ(Number(mover, "pmov_dir"), -1) << "the direction is left alone";
}

TEST_F(PlayerScriptTest, LegSpritesFollowTheJumpLevel) {
    struct Case {
        double level;
        double run, jump, stand, back, edge, edgeR;
    };
    // Each row holds the level, then the run, jump, stand, back, edge and right-edge sprites.
    // Levels 2 and 7 expect the same set, so levels above 2 use the last column. The two edge
    // sprites already stop changing at level 1.
    const Case cases[] = {
        {0, spr::spr_626, spr::spr_565, spr::spr_495, spr::spr_1520, spr::spr_509, spr::spr_534},
        {1, spr::spr_274, spr::spr_1102, spr::spr_1279, spr::spr_212, spr::spr_768, spr::spr_1560},
        {2, spr::spr_451, spr::spr_1524, spr::spr_1488, spr::spr_1580, spr::spr_768, spr::spr_1560},
        {7, spr::spr_451, spr::spr_1524, spr::spr_1488, spr::spr_1580, spr::spr_768, spr::spr_1560},
    };
    for (const Case& c : cases) {
        // A new instance for each level keeps sprites set by an earlier case from passing for the
        // result of this one.
        ZMObjectBase* legs = Make(obj::obj_192, 10, 10);
        SetInstanceValue(legs, "djump", c.level);
        Call(legs, "scrPlayerSpriteJump");
        EXPECT_EQ(Number(legs, "vLegRun"), c.run) << c.level;
        EXPECT_EQ(Number(legs, "vLegJump"), c.jump) << c.level;
        // The boost legs have no column of their own: they are expected to be the jump sprite at
        // every level tested.
        EXPECT_EQ(Number(legs, "vLegBoost"), c.jump) << c.level;
        EXPECT_EQ(Number(legs, "vLegStand"), c.stand) << c.level;
        EXPECT_EQ(Number(legs, "vLegBack"), c.back) << c.level;
        EXPECT_EQ(Number(legs, "vLegEdge"), c.edge) << c.level;
        EXPECT_EQ(Number(legs, "vLegEdgeR"), c.edgeR) << c.level;
    }
    // A level between the columns leaves the sprites as they were.
    ZMObjectBase* legs = Make(obj::obj_192, 10, 10);
    SetInstanceValue(legs, "djump", 0.5);
    // The value 1 is a marker that is none of the run sprites in the table. Level 0.5 is neither
    // rounded nor matched to a neighbour, so the marker has to survive the call.
    SetInstanceValue(legs, "vLegRun", 1);
    Call(legs, "scrPlayerSpriteJump");
    EXPECT_EQ(Number(legs, "vLegRun"), 1);
}

TEST_F(PlayerScriptTest, LookActivationAndParry) {
    SetGlobal("player_move", 1);
    SetGlobal("look_up", 1);
    SetGlobal("look_left", 1);
    EXPECT_EQ(CallScript("scr_get_look").real(), 2);
    SetGlobal("player_move", 0);
    // Both look keys are still held, so the 0 comes from the missing permission alone.
    EXPECT_EQ(CallScript("scr_get_look").real(), 0);

    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    // The lever is placed relative to the player's actual x, so the two stay together wherever the
    // spawn put the player.
    ZMObjectBase* lever = Make(obj::obj_192, Get(player, "x") - 4, kStand - 20);
    SetGlobal("move_up", 1);
    EXPECT_EQ(Call(lever, "scrPlayerActivate").real(), 1);
    SetGlobal("pause", 1);
    EXPECT_EQ(Call(lever, "scrPlayerActivate").real(), 0);
    SetGlobal("pause", 0);

    CallScript("scr_ini_reset");
    // The skill array is read, changed and stored back whole, after the reset, so that the reset
    // cannot undo the change to entry 19.
    CValue skills = GlobalValue("skill");
    skills[19] = 1;
    SetGlobal("skill", skills);
    CallSpy spy({"scr_psimod"});
    SetGlobal("player_shield", 1);
    SetGlobal("player_parry", 5);
    // The shot is far from the player, and the shield and the parry window are already open. The
    // first 0 therefore comes from the lack of contact, and putting object 186 on the same spot is
    // all that turns it into 1.
    ZMObjectBase* shot = Make(obj::obj_192, 300, 20);
    EXPECT_EQ(Call(shot, "scrPlayerParry").real(), 0) << "touching nothing";
    Make(obj::obj_186, 300, 20);
    EXPECT_EQ(Call(shot, "scrPlayerParry").real(), 1) << "object 186 parries too";
    // Two attempts have been made by now and only the second succeeded, so a count of 1 also shows
    // that a failed parry does not call scr_psimod.
    ASSERT_EQ(spy.Count("scr_psimod"), 1u);
    EXPECT_EQ(spy.Calls("scr_psimod")[0].at(0).real(), 60);
    SetGlobal("player_parry", 0);
    EXPECT_EQ(Call(shot, "scrPlayerParry").real(), 0) << "the window is closed";
}

TEST_F(PlayerScriptTest, CameraFlagsComeFromTheNearestPointWithin256Pixels) {
    ZMObjectBase* player = Make(obj::obj_192, 100, 100);
    struct Case {
        double px, py;
        double right, left, up, down;
    };
    // The player stands at 100,100, so the point at 150,60 is to the right and above. The distance
    // is measured between boxes, not origins: the point at 360 is 260 px away by origin, over the
    // limit of 256, but only 244 px by box, and so it still counts.
    const Case cases[] = {
        {150, 60, 1, 0, 1, 0},
        {100, 150, 0, 0, 0, 1},   // the same x: neither side
        {360, 100, 1, 0, 0, 0},   // boxes 244 px apart
        {380, 100, 0, 0, 0, 0},   // boxes 264 px apart: too far
    };
    for (const Case& c : cases) {
        Make(obj::o_campoint, c.px, c.py);
        Call(player, "scr_player_campoint");
        EXPECT_EQ(GlobalValue("cam_right").real(), c.right) << c.px << "," << c.py;
        EXPECT_EQ(GlobalValue("cam_left").real(), c.left) << c.px << "," << c.py;
        EXPECT_EQ(GlobalValue("cam_up").real(), c.up) << c.px << "," << c.py;
        EXPECT_EQ(GlobalValue("cam_down").real(), c.down) << c.px << "," << c.py;
        // The point is removed after each case, so the nearest point is the one the next case
        // makes.
        CallBuiltin("instance_destroy", {obj::o_campoint});
    }
    Call(player, "scr_player_campoint");
    EXPECT_EQ(GlobalValue("cam_right").real() + GlobalValue("cam_left").real() + GlobalValue("cam_up").real() +
                  GlobalValue("cam_down").real(),
              0);
}

TEST_F(PlayerScriptTest, AnActionCameraPointTakesTheViewStrictlyInsideItsBox) {
    ZMObjectBase* player = Make(obj::obj_192, 100, 100);
    // 12345 is a marker that no camera target in this test uses, so any write to view_follow would
    // show.
    SetGlobal("view_follow", 12345);
    Call(player, "scr_player_actioncam");
    EXPECT_EQ(GlobalValue("view_follow").real(), 12345) << "no point: left alone";
    Make(obj::obj_708, 200, 100);
    struct Case {
        double px, py;
        bool inside;
    };
    // The point at 200,100 has its left edge at x 20 and its top edge at y 0. One pixel further in
    // is inside, while a position exactly on the edge is not.
    for (const Case& c : {Case{21, 100, true}, Case{20, 100, false}, Case{200, 1, true}, Case{200, 0, false}}) {
        // The position comes from the globals playerx and playery. The instance itself stays at
        // 100,100, which is within the box, so the two outside cases would fail if its own
        // position were used.
        SetGlobal("playerx", c.px);
        SetGlobal("playery", c.py);
        Call(player, "scr_player_actioncam");
        if (c.inside) {
            EXPECT_NE(GlobalValue("view_follow").real(), obj::o_player) << c.px << "," << c.py;
        } else {
            EXPECT_EQ(GlobalValue("view_follow").real(), obj::o_player) << c.px << "," << c.py;
        }
    }
}

TEST_F(PlayerScriptTest, FireFeedbackClearsTheFlagByFireMode) {
    ZMObjectBase* player = Make(obj::obj_192, 100, 100);
    struct Case {
        double mode, vspeed;
        bool cleared;
    };
    // Modes 2 and 3 clear the flag while 0 and 1 keep it. Each pair has one case at vspeed 0 and
    // one at vspeed 1, so the outcome cannot follow from the vertical speed alone.
    for (const Case& c : {Case{0, 0, false}, Case{2, 0, true}, Case{3, 1, true}, Case{1, 1, false}}) {
        SetGlobal("firemode", c.mode);
        Set(player, "vspeed", c.vspeed);
        // The flag is raised again for each case because the one before may have cleared it.
        SetInstanceValue(player, "fire", 1);
        Call(player, "scr_player_feedback");
        EXPECT_EQ(Number(player, "fire"), c.cleared ? 0 : 1) << "mode " << c.mode;
    }
}

TEST_F(PlayerScriptTest, ACatapultLaunchesOncePerSixteenStepsAndPushesDownWhenRotated) {
    CallScript("scr_ini_reset");
    SetGlobal("dmg_explosive", 12);
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    ZMObjectBase* pad = Make(obj::obj_20, Get(player, "x") - 8, kStand - 16);
    // A running speed is planted so that the launch has something to cancel.
    SetInstanceValue(player, "hsp", 2);
    CallSpy spy({"scr_sfx"});
    EXPECT_EQ(Call(pad, "scr_player_remote_catapult", {7, 0, 0}).real(), 1);
    EXPECT_EQ(Get(player, "vspeed"), -7);
    EXPECT_EQ(Number(player, "hsp"), 0);
    EXPECT_EQ(Get(player, "hspeed"), 0);
    EXPECT_EQ(Number(player, "catapultCd"), 16);
    EXPECT_EQ(CountSound(spy, 81), 1);
    // No step has run since the first launch, so catapultCd is still 16 and the same call is
    // refused. The later launches set it to 0 by hand instead of waiting out the 16 steps.
    EXPECT_EQ(Call(pad, "scr_player_remote_catapult", {7, 0, 0}).real(), 0) << "the cooldown";
    // Under water the launch speed is cut to floor(7 x 0.4).
    SetInstanceValue(player, "catapultCd", 0);
    SetGlobal("underwater", 1);
    EXPECT_EQ(Call(pad, "scr_player_remote_catapult", {7, 0, 0}).real(), 1);
    // 7 x 0.4 is 2.8, floored to 2 and only then turned upwards. Flooring after the sign change
    // would give -3.
    EXPECT_EQ(Get(player, "vspeed"), -2);
    SetGlobal("underwater", 0);
    // A rotated pusher pushes down, and is refused under a ceiling that close.
    SetInstanceValue(player, "catapultCd", 0);
    Set(pad, "image_angle", 180);  // the box turns about its top-left origin: move it back over the player
    Set(pad, "x", Get(player, "x") + 8);
    Set(pad, "y", kStand);
    EXPECT_EQ(Call(pad, "scr_player_remote_catapult", {7, 0, 0}).real(), 1);
    EXPECT_EQ(Get(player, "vspeed"), 7);
    SetInstanceValue(player, "catapultCd", 0);
    // The block's origin is 29 + 16 + 3 = 48 px above the player's y. The cooldown was cleared
    // just before, so it cannot be what refuses this call.
    Make(obj::obj_184, Get(player, "x") - 8, Get(player, "y") - 29 - 16 - 3);
    EXPECT_EQ(Call(pad, "scr_player_remote_catapult", {7, 0, 0}).real(), 0);
    // The falling-only flag ignores a standing player.
    Set(pad, "image_angle", 0);
    SetInstanceValue(player, "catapultCd", 0);
    // A player_vspeed of 0 describes a player who is not falling. With the third argument at 1 the
    // call has to return 0 for such a player.
    SetGlobal("player_vspeed", 0);
    EXPECT_EQ(Call(pad, "scr_player_remote_catapult", {7, 0, 1}).real(), 0);
}

TEST_F(PlayerScriptTest, AVerticalPushLaunchesOnEveryCall) {
    CallScript("scr_ini_reset");
    SetGlobal("dmg_explosive", 12);
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    ZMObjectBase* head = Make(obj::obj_20, Get(player, "x") - 8, kStand - 8);
    SetGlobal("playery", kStand - 20);
    CallSpy spy({"scr_sfx"});
    Call(head, "scrPlayerForceY", {4});
    EXPECT_EQ(Get(player, "vspeed"), -4);
    // The speed is put back to 0 without running a step, so the second launch shows on its own and
    // follows the first at once. Unlike the catapult there is no cooldown, hence two launches and
    // two sounds.
    Set(player, "vspeed", 0);
    Call(head, "scrPlayerForceY", {3});
    EXPECT_EQ(Get(player, "vspeed"), -3);
    EXPECT_EQ(CountSound(spy, 81), 2);
    // Here rotation switches the push off altogether, whereas a rotated catapult pushes the player
    // down.
    Set(head, "image_angle", 90);
    Set(player, "vspeed", 0);
    Call(head, "scrPlayerForceY", {3});
    EXPECT_EQ(Get(player, "vspeed"), 0) << "a rotated pusher never launches";
}

}  // namespace
