// The player's upper body and front layer: the body script's poses, facing and back view;
// the upper body's overlays, helmet and frame counter; the front layer's shield and mask,
// its angle and its pointers; and the two spot-light scripts, called directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/player_fixture.h"

namespace {

class PlayerBodyTest : public PlayerTest {
protected:
    // A fatal assertion in the base SetUp only leaves that function, hence the check before going
    // on. The upper body and the front layer are not made here: they are looked up after three
    // frames have run with the spawned player. Exactly one upper body must be live, or m_top might
    // not be the one the scripts act on.
    void SetUp() override {
        PlayerTest::SetUp();
        if (HasFatalFailure()) return;
        m_player = Spawn();
        ASSERT_NE(m_player, nullptr);
        Run(3);
        m_top = FirstInstance(obj::o_player_top);
        m_front = FirstInstance(obj::o_player_front);
        ASSERT_NE(m_top, nullptr);
        ASSERT_NE(m_front, nullptr);
        ASSERT_EQ(Live(obj::o_player_top), 1);
    }
    // The player's input snapshot of this step, all released but the named ones.
    void Inputs(std::initializer_list<const char*> held) {
        // Every input is cleared before the held ones are set, so each call replaces the previous
        // snapshot instead of adding to it. A name passed in that is missing from this list would
        // stay set after later calls.
        for (const char* name : {"pmov_up", "pmov_down", "pmov_left", "pmov_right", "pmov_lookup", "pmov_lookdown",
                                 "pmov_lookleft", "pmov_lookright"})
            SetInstanceValue(m_player, name, 0);
        for (const char* name : held) SetInstanceValue(m_player, name, 1);
    }
    // Runs the script once as the player without stepping a frame, so a test sees the effect of
    // exactly one call and can count calls, as the back view test does.
    void Body() { CallScriptAs(m_player, "scr_player_body"); }
    // Performs the draw event directly, with the instance as both self and other. No frame passes,
    // so values that advance per drawing move by one step for each call.
    static void DrawEvent(ZMObjectBase* self) { Event_Perform(self, self, EVENT_DRAW, EVENT_DRAW_NORMAL); }
    static std::vector<CallSpy::Args> DrawsBy(const CallSpy& spy, const ZMObjectBase* self) {
        return spy.CallsBy("draw_sprite_ext", self);
    }
    static bool Drew(const CallSpy& spy, const ZMObjectBase* self, int32_t sprite) {
        for (const CallSpy::Args& args : DrawsBy(spy, self))
            if (args.at(0).real() == sprite) return true;
        return false;
    }

    // Plain pointers to instances the game owns. Once a test has its upper body destroyed, m_top
    // must not be used again; such tests ask Live for the count instead.
    ZMObjectBase* m_player = nullptr;
    ZMObjectBase* m_top = nullptr;
    ZMObjectBase* m_front = nullptr;
};

TEST_F(PlayerBodyTest, ThePoseFollowsTheAimAndMovementInputs) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> held;
        double hspeed;
        int32_t sprite;
    };
    SetGlobal("player_move", 1);
    // The rows fix the precedence of the pose. A speed of 2 with no input gives the walking
    // sprite, but the same speed with pmov_lookup held gives the pose of up alone. Down alone aims
    // down, while down with right falls back to the standing sprite.
    for (const Case& c : {Case{"standing", {}, 0, spr::spr_835}, Case{"walking", {}, 2, spr::spr_339},
                          Case{"up alone", {"pmov_up"}, 0, spr::spr_1236},
                          Case{"down alone", {"pmov_down"}, 0, spr::spr_1201},
                          Case{"down and right", {"pmov_down", "pmov_right"}, 0, spr::spr_835},
                          Case{"aim up beats sideways", {"pmov_lookup", "pmov_right"}, 2, spr::spr_1236},
                          Case{"sideways beats aiming down", {"pmov_lookdown", "pmov_left"}, 0, spr::spr_835}}) {
        Inputs(c.held);
        Set(m_player, "hspeed", c.hspeed);
        Body();
        EXPECT_EQ(Get(m_top, "sprite_index"), c.sprite) << c.what;
        EXPECT_FLOAT_EQ(Get(m_top, "image_speed"), 0.1f) << c.what;
        // y grows downwards, so the upper body sits 14 pixels above the player's own position.
        EXPECT_EQ(Get(m_top, "y"), Get(m_player, "y") - 14) << c.what;
        EXPECT_EQ(Get(m_top, "x"), Get(m_player, "x")) << c.what;
    }
    // An aim input keeps up and down from aiming.
    Inputs({"pmov_up"});
    Set(m_player, "hspeed", 0);
    // The aim is given through the global look_right while the player's own pmov_look inputs stay
    // released. Up alone gave spr_1236 in the table above; now it must give the standing sprite.
    SetGlobal("look_right", 1);
    Body();
    EXPECT_EQ(Get(m_top, "sprite_index"), spr::spr_835);
    SetGlobal("look_right", 0);
}

TEST_F(PlayerBodyTest, AtATerminalUpShowsTheBackFromTheNextEndStepOnAndClimbingShowsItWhenIdle) {
    SetGlobal("player_move", 1);
    Set(m_player, "hspeed", 0);
    Inputs({});
    SetGlobal("terminal", 1);
    SetGlobal("move_up", 1);
    Body();
    EXPECT_EQ(Get(m_top, "sprite_index"), spr::spr_769);
    // The first call already changes the sprite, but backView follows only in the second, so
    // whatever reads backView sees the old view for one call longer.
    EXPECT_EQ(GlobalValue("backView").real(), 0) << "one end step behind";
    Body();
    EXPECT_EQ(GlobalValue("backView").real(), 1);
    SetGlobal("terminal", 0);
    SetGlobal("move_up", 0);
    // Climbing with the keyboard: the back unless firing.
    SetGlobal("control_input", 0);
    SetInstanceValue(m_player, "climb", 1);
    // All three firing values are cleared, because firing while climbing brings back the front
    // pose, as the move_fire step below shows.
    SetInstanceValue(m_player, "fire", 0);
    SetGlobal("move_fire", 0);
    SetGlobal("player_fire", 0);
    Body();
    EXPECT_EQ(Get(m_top, "sprite_index"), spr::spr_769);
    SetGlobal("look_up", 1);
    Body();
    EXPECT_EQ(Get(m_top, "sprite_index"), spr::spr_769) << "the keyboard's aim does not count";
    SetGlobal("move_fire", 1);
    Body();
    EXPECT_EQ(Get(m_top, "sprite_index"), spr::spr_835) << "firing";
    SetGlobal("move_fire", 0);
    // With a gamepad the aim stick keeps the front pose.
    SetGlobal("control_input", 2);
    // look_up is still 1 from the keyboard steps. It was ignored with control_input at 0 and
    // counts now that it is 2, so the same value gives the opposite result.
    Body();
    EXPECT_NE(Get(m_top, "sprite_index"), spr::spr_769);
    SetGlobal("look_up", 0);
    SetGlobal("control_input", 0);
    Body();
    EXPECT_EQ(Get(m_top, "sprite_index"), spr::spr_769);
}

TEST_F(PlayerBodyTest, ADialogueAtATerminalFreezesThePoseButNotThePlaceOrFacing) {
    SetGlobal("player_move", 1);
    Set(m_player, "hspeed", 0);
    Inputs({"pmov_up"});
    Body();
    ASSERT_EQ(Get(m_top, "sprite_index"), spr::spr_1236);
    SetGlobal("dialog", "HELLO");
    SetGlobal("terminal", 1);
    // Down would pick spr_1201 if the pose were not frozen, and left must still turn the body. The
    // player is also moved by 5 pixels, so that an upper body left at its old place would be
    // noticed.
    Inputs({"pmov_down", "pmov_left"});
    Set(m_player, "x", Get(m_player, "x") + 5);
    Body();
    EXPECT_EQ(Get(m_top, "sprite_index"), spr::spr_1236) << "the pose is kept";
    EXPECT_EQ(Get(m_top, "x"), Get(m_player, "x"));
    EXPECT_EQ(Get(m_top, "image_xscale"), -1);
    SetGlobal("dialog", "");
    SetGlobal("terminal", 0);
}

TEST_F(PlayerBodyTest, AimingAgainstTheWalkTurnsOnlyTheUpperBody) {
    SetGlobal("player_move", 1);
    SetGlobal("look_dir", 1);
    // Walking right while aiming left separates the two directions: the upper body's image_xscale
    // becomes -1 while look_dir stays 1. With only left held, both are -1.
    Inputs({"pmov_right", "pmov_lookleft"});
    Body();
    EXPECT_EQ(Get(m_top, "image_xscale"), -1);
    EXPECT_EQ(GlobalValue("look_dir").real(), 1);
    Inputs({"pmov_left"});
    Body();
    EXPECT_EQ(Get(m_top, "image_xscale"), -1);
    EXPECT_EQ(GlobalValue("look_dir").real(), -1);
    Inputs({"pmov_left", "pmov_right"});
    Body();
    EXPECT_EQ(GlobalValue("look_dir").real(), -1) << "both held: left wins";
    // The flash values go up to the upper body.
    SetInstanceValue(m_player, "hit", 0.5);
    Body();
    EXPECT_EQ(Number(m_top, "hit"), 0.5);
}

TEST_F(PlayerBodyTest, AMissingUpperBodyIsMadeAgainInTheNextCall) {
    // Destroying by object index removes the instance m_top points to, so the rest of the test
    // works with counts and globals only.
    CallBuiltin("instance_destroy", {obj::o_player_top});
    Run(1);
    EXPECT_EQ(Live(obj::o_player_top), 1) << "the end step's body script made it again";
    EXPECT_EQ(GlobalValue("backView").real(), 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(PlayerBodyTest, TheKarmaOverlayFollowsThePoseTheMotionAndTheKarmaClass) {
    struct Case {
        double karma;
        double hspeed;
        double vspeed;
        double legDir;
        int32_t overlay;
    };
    SetGlobal("look_dir", 1);
    // A karma of 3 or -3 still counts as neutral; 3.5 and -3.5 each have an overlay of their own.
    // Motion then picks the set: vertical speed one, horizontal speed another, which also depends
    // on whether leg_dir agrees with look_dir. With look_dir at 1 and neutral karma, a leg_dir of
    // -1 gives spr_366 and 1 gives spr_434.
    for (const Case& c : {Case{3, 0, 0, 1, spr::spr_1270}, Case{-3, 0, 0, 1, spr::spr_1270},
                          Case{3.5, 0, 0, 1, spr::spr_1176}, Case{-3.5, 0, 0, 1, spr::spr_838},
                          Case{0, 0, 1, 1, spr::spr_325}, Case{3.5, 0, 1, 1, spr::spr_659},
                          Case{0, 2, 0, -1, spr::spr_366}, Case{-3.5, 2, 0, -1, spr::spr_1314},
                          Case{0, 2, 0, 1, spr::spr_434}, Case{3.5, 2, 0, 1, spr::spr_1231}}) {
        SetGlobal("player_karma", c.karma);
        SetGlobal("player_hspeed", c.hspeed);
        SetGlobal("player_vspeed", c.vspeed);
        SetGlobal("leg_dir", c.legDir);
        Set(m_top, "sprite_index", spr::spr_835);
        // A new spy for each case keeps an overlay drawn in an earlier case from satisfying this
        // one.
        CallSpy spy({"draw_sprite_ext"});
        DrawEvent(m_top);
        EXPECT_TRUE(Drew(spy, m_top, c.overlay)) << "karma " << c.karma << " speeds " << c.hspeed << ", " << c.vspeed;
    }
    SetGlobal("player_karma", 3.5);
    for (const auto& [pose, overlay] : {std::pair<int32_t, int32_t>{spr::spr_1236, spr::spr_1475},
                                        {spr::spr_1201, spr::spr_1054}}) {
        // The last case's hspeed of 2 and leg_dir of 1 are still set, yet the aimed poses bring
        // their own overlays rather than spr_1231.
        Set(m_top, "sprite_index", pose);
        CallSpy spy({"draw_sprite_ext"});
        DrawEvent(m_top);
        EXPECT_TRUE(Drew(spy, m_top, overlay)) << pose;
    }
}

TEST_F(PlayerBodyTest, ClimbingDrawsNoKarmaTheClimbOverlayAfterTheBodyAndTheThirdHelmetFrame) {
    CValue invdata = GlobalValue("invdata");
    // Item 26 goes into element 2 of entry 1. Each level is stored back, up to the global, so the
    // change holds whether indexing hands out a copy or a shared array.
    CValue head = invdata[1];
    head[2] = 26;
    invdata[1] = head;
    SetGlobal("invdata", invdata);
    // The helmet is left out while backView is 1, so it has to be 0 even for the climbing pose,
    // whose helmet frame is checked here too.
    SetGlobal("backView", 0);
    struct Case {
        int32_t pose;
        double helmetFrame;
    };
    for (const Case& c : {Case{spr::spr_835, 0}, Case{spr::spr_1236, 1}, Case{spr::spr_1201, 1}, Case{spr::spr_769, 2}}) {
        Set(m_top, "sprite_index", c.pose);
        CallSpy spy({"draw_sprite_ext", "draw_self"});
        DrawEvent(m_top);
        const std::vector<CallSpy::Args> draws = DrawsBy(spy, m_top);
        // back() on an empty vector is undefined, so the test stops here if the upper body drew
        // nothing.
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws.back().at(0).real(), spr::spr_571) << "the helmet of item 26, drawn last";
        EXPECT_EQ(draws.back().at(1).real(), c.helmetFrame) << c.pose;
        EXPECT_EQ(spy.CountBy("draw_self", m_top), 1u);
        if (c.pose == spr::spr_769) {
            EXPECT_TRUE(Drew(spy, m_top, spr::spr_1493));
            EXPECT_FALSE(Drew(spy, m_top, spr::spr_1270));
            // The climbing overlay comes after the body.
            const std::vector<std::string>& order = spy.Order();
            // Finds the position of the first draw_self among the recorded calls. Position 0 means
            // no draw_sprite_ext came before it, so the spr_1493 found above was drawn after the
            // body.
            size_t self = 0;
            while (self < order.size() && order[self] != "draw_self") ++self;
            EXPECT_EQ(self, 0u) << "nothing before the body when climbing without the jetpack";
        }
    }
    // No helmet in back view or without a head item.
    SetGlobal("backView", 1);
    Set(m_top, "sprite_index", spr::spr_835);
    {
        CallSpy spy({"draw_sprite_ext"});
        DrawEvent(m_top);
        EXPECT_FALSE(Drew(spy, m_top, spr::spr_571));
    }
}

TEST_F(PlayerBodyTest, TheOverlayFrameHoldsInHardModeAndTheJetpackFlameNeedsFuel) {
    // Two drawings take the frame counter from 0 to 0.2, which is 0.1 each. The third, in hard
    // mode, must leave it at 0.2.
    SetInstanceValue(m_top, "topImg", 0);
    DrawEvent(m_top);
    DrawEvent(m_top);
    EXPECT_NEAR(Number(m_top, "topImg"), 0.2, 1e-9);
    SetGlobal("hardmode", 1);
    DrawEvent(m_top);
    EXPECT_NEAR(Number(m_top, "topImg"), 0.2, 1e-9);
    SetGlobal("hardmode", 0);
    SetGlobal("jetpack", 1);
    SetGlobal("jetpack_time", 0);
    {
        CallSpy spy({"draw_sprite_ext"});
        DrawEvent(m_top);
        EXPECT_FALSE(Drew(spy, m_top, spr::spr_557));
    }
    SetGlobal("jetpack_time", 5);
    SetInstanceValue(m_player, "jetpackBoost", 1);
    {
        CallSpy spy({"draw_sprite_ext"});
        DrawEvent(m_top);
        EXPECT_TRUE(Drew(spy, m_top, spr::spr_557));
        EXPECT_TRUE(Drew(spy, m_top, spr::spr_1245));
    }
    // The spawn flash alone while the player appears.
    SetInstanceValue(m_top, "spawn", 1);
    {
        CallSpy spy({"draw_sprite_ext", "draw_self", "scr_fx_hit"});
        DrawEvent(m_top);
        EXPECT_EQ(spy.CountBy("draw_self", m_top), 0u);
        EXPECT_EQ(spy.CountBy("scr_fx_hit", m_top), 1u);
        EXPECT_FALSE(Drew(spy, m_top, spr::spr_557));
    }
    // Paused: nothing; no player: gone.
    SetInstanceValue(m_top, "spawn", 0);
    SetGlobal("pause", 1);
    {
        CallSpy spy({"draw_self"});
        DrawEvent(m_top);
        EXPECT_EQ(spy.CountBy("draw_self", m_top), 0u);
    }
    SetGlobal("pause", 0);
    SetGlobal("player_exists", 0);
    // With player_exists at 0 the upper body removes itself during its own draw event, so this has
    // to be the last use of m_top.
    DrawEvent(m_top);
    EXPECT_EQ(Live(obj::o_player_top), 0);
}

TEST_F(PlayerBodyTest, TheFrontLayerShowsTheShieldWithItsMaskOnlyWhenAsked) {
    SetInstanceValue(m_front, "shield", 0);
    DrawEvent(m_front);
    EXPECT_EQ(Get(m_front, "mask_index"), spr::spr_1263);
    // Raised on the ground with an aim: a snap to the aim, then 5 % per frame.
    Set(m_front, "sprite_index", spr::spr_554);
    Set(m_front, "image_angle", 0);
    // With shieldSet at 0 the next drawing takes the aim angle at once instead of easing towards
    // it, which gives the later easing step a known start of 40.
    SetInstanceValue(m_front, "shieldSet", 0);
    SetInstanceValue(m_player, "ground", 1);
    SetGlobal("player_shield", 1);
    SetGlobal("aimDir", 40);
    CallSpy spy({"draw_sprite_ext", "draw_self"});
    SetInstanceValue(m_front, "shield", 1);
    DrawEvent(m_front);
    EXPECT_EQ(Get(m_front, "mask_index"), spr::spr_554);
    EXPECT_EQ(spy.CountBy("draw_self", m_front), 1u);
    ASSERT_EQ(DrawsBy(spy, m_front).size(), 1u);
    EXPECT_EQ(DrawsBy(spy, m_front)[0].at(0).real(), spr::spr_1539);
    // Argument 8 of draw_sprite_ext is the alpha. It follows the blink global: 0.1 at a blink of 0
    // and 0.3 at a blink of 1.
    EXPECT_NEAR(DrawsBy(spy, m_front)[0].at(8).real(), 0.1 + 0.2 * GlobalValue("blink").real(), 1e-9);
    EXPECT_NEAR(Get(m_front, "image_angle"), 40, 1e-4) << "snapped";
    // Drawing uses up the request, so the shield has to be asked for again before every drawing;
    // this is why the steps below keep setting it to 1.
    EXPECT_EQ(Number(m_front, "shield"), 0);
    SetGlobal("aimDir", 80);
    SetInstanceValue(m_front, "shield", 1);
    DrawEvent(m_front);
    // One drawing covers 5 % of the remaining turn: from 40 towards 80 that is 2 degrees, giving
    // 42.
    EXPECT_NEAR(Get(m_front, "image_angle"), 40 + 0.05 * 40, 1e-4);
    // In the air without the jetpack it turns towards 1080 facing right, 1260 facing left.
    SetInstanceValue(m_player, "ground", 0);
    SetInstanceValue(m_player, "inwater", 0);
    SetGlobal("jetpack_time", 0);
    SetGlobal("gravLow", 0);
    SetInstanceValue(m_front, "loGraCd", 0);
    SetGlobal("look_dir", -1);
    SetInstanceValue(m_front, "shield", 1);
    DrawEvent(m_front);
    EXPECT_EQ(Number(m_front, "shieldAngle"), 1260);
    SetGlobal("gravLow", 1);
    SetInstanceValue(m_front, "shield", 1);
    DrawEvent(m_front);
    // Low gravity aims halfway between the two airborne angles: (1080 + 1260) / 2 = 1170.
    EXPECT_EQ(Number(m_front, "shieldAngle"), 1170);
    SetGlobal("gravLow", 0);
    // Leaving low gravity does not release the angle at once. It stays at 1170 for four more
    // drawings, and the fifth returns it to 1260. Changing the number of drawings before this loop
    // in normal gravity would shift that count.
    for (int i = 0; i < 4; ++i) {
        SetInstanceValue(m_front, "shield", 1);
        DrawEvent(m_front);
        EXPECT_EQ(Number(m_front, "shieldAngle"), 1170) << "held " << i;
    }
    SetInstanceValue(m_front, "shield", 1);
    DrawEvent(m_front);
    EXPECT_EQ(Number(m_front, "shieldAngle"), 1260);
    // Without the request the mask goes.
    DrawEvent(m_front);
    EXPECT_EQ(Get(m_front, "mask_index"), spr::spr_1263);
}

TEST_F(PlayerBodyTest, PointersLeadToOxygenJetpackAndInBeginnerModeToTheExit) {
    Make(obj::obj_293, 300, 100);
    Make(obj::obj_294, 20, 100);
    Make(obj::o_stage_exit, 350, 150);
    CallSpy spy({"scrDrawPointer", "draw_sprite_ext"});
    SetGlobal("player_oxygen", 4);
    SetGlobal("underwater", 1);
    SetGlobal("jetpack_time", 3);
    DrawEvent(m_front);
    std::vector<double> targets;
    for (const CallSpy::Args& args : spy.CallsBy("scrDrawPointer", m_front)) targets.push_back(args.at(0).real());
    // Comparing the whole list also fixes the order and shows that the stage exit, which exists as
    // well, gets no scrDrawPointer call.
    EXPECT_EQ(targets, (std::vector<double>{obj::obj_293, obj::obj_294}));
    SetGlobal("underwater", 0);
    SetGlobal("jetpack_time", 0);
    // Full oxygen matters for what follows: a low level would hold the pointer at full strength
    // and hide both the shield's effect and the fade.
    SetGlobal("player_oxygen", GlobalValue("player_oxygen_max"));
    // Beginner level 2: while the shield is up, the exit; then a fade over 50 frames.
    spy.Clear();
    SetGlobal("noob", 2);
    SetGlobal("player_shield", 1);
    DrawEvent(m_front);
    std::vector<CallSpy::Args> arrows;
    for (const CallSpy::Args& args : spy.CallsBy("draw_sprite_ext", m_front))
        if (args.at(0).real() == spr::spr_949) arrows.push_back(args);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(arrows[0].at(8).real(), 0.7, 1e-9);
    const double px = GlobalValue("playerx").real();
    const double py = GlobalValue("playery").real();
    // Argument 6 is the rotation, which must be the direction from the player's global position to
    // the exit at (350, 150).
    EXPECT_NEAR(arrows[0].at(6).real(), CallBuiltin("point_direction", {px, py, 350, 150}).real(), 1e-9);
    SetGlobal("player_shield", 0);
    int frames = 0;
    // The cap of 100 ends the loop if the value never falls, and the 1e-9 bound treats a rounding
    // remainder as fully faded.
    while (Number(m_front, "alphaMulti") > 1e-9 && frames < 100) {
        DrawEvent(m_front);
        ++frames;
    }
    EXPECT_EQ(frames, 50);
    // Low oxygen points to the station at full strength, whatever the level.
    SetGlobal("noob", 1);
    // After the fade alphaMulti is about 0 and the shield is down, so only the oxygen at 30 % can
    // bring it back to 1, and it does so in a single drawing.
    SetGlobal("player_oxygen", GlobalValue("player_oxygen_max").real() * 0.3);
    spy.Clear();
    DrawEvent(m_front);
    EXPECT_NEAR(Number(m_front, "alphaMulti"), 1, 1e-9);
    SetGlobal("noob", 0);
}

TEST_F(PlayerBodyTest, TheFinderPointsToAVantorWithin399PixelsAndTheRaisingAnimationEndsInTheShield) {
    // Placed level with the front layer, so the horizontal offset is the whole distance: 300 is in
    // range, 500 is not.
    ZMObjectBase* vantor = Make(obj::objKodama, Get(m_front, "x") + 300, Get(m_front, "y"));
    SetInstanceValue(m_front, "haveVantorFinder", 1);
    CallSpy spy({"scrDrawPointer"});
    DrawEvent(m_front);
    ASSERT_EQ(spy.CountBy("scrDrawPointer", m_front), 1u);
    EXPECT_EQ(spy.CallsBy("scrDrawPointer", m_front)[0].at(0).real(), obj::objKodama);
    Set(vantor, "x", Get(m_front, "x") + 500);
    spy.Clear();
    DrawEvent(m_front);
    EXPECT_EQ(spy.CountBy("scrDrawPointer", m_front), 0u);
    SetInstanceValue(m_front, "haveVantorFinder", 0);
    // 100 pixels is well within range, so a missing pointer here can only come from the finder
    // being off.
    Set(vantor, "x", Get(m_front, "x") + 100);
    DrawEvent(m_front);
    EXPECT_EQ(spy.CountBy("scrDrawPointer", m_front), 0u);
    // The raising animation gives way to the shield sprite, the low-gravity one in low gravity.
    for (const auto& [low, sprite] : {std::pair<double, int32_t>{0, spr::spr_554}, {1, spr::spr_1412}}) {
        SetGlobal("gravLow", low);
        // The raising sprite is put back for each case, since the event replaces it. The event is
        // performed directly instead of waiting for the animation to play out.
        Set(m_front, "sprite_index", spr::spr_1460);
        Event_Perform(m_front, m_front, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
        EXPECT_EQ(Get(m_front, "sprite_index"), sprite);
    }
    SetGlobal("gravLow", 0);
}

TEST_F(PlayerBodyTest, TheSpotLightTurnsWithTheInputsAndGrowsUpToItsMaximum) {
    const CValue id = InstanceValue(m_player, "mylight");
    CallSpy spy({"scr_light_step_ext", "scr_swap_init"});
    // Gives the arguments of the latest light call. The plain auto return type copies them, so
    // they stay valid whatever Calls returns. At least one call must have been recorded.
    auto last = [&]() { return spy.Calls("scr_light_step_ext").back(); };
    // At 990 the script takes the direction from the inputs and the facing: the result is 90, not
    // an angle derived from 990.
    SetGlobal("aimDir", 990);
    SetGlobal("look_dir", 1);
    SetGlobal("backView", 0);
    SetGlobal("pause", 0);
    SetGlobal("view_x", 0);
    SetGlobal("view_y", 0);
    SetGlobal("view_xw", 384);
    SetGlobal("view_yh", 216);
    Inputs({});
    SetInstanceValue(m_player, "lihi", 0);
    // A previous angle of 0 differs from the 90 the first call arrives at, so that call counts as
    // a turn: the size restarts at 0 and grows by 0.05.
    SetInstanceValue(m_player, "prevang", 0);
    CallScriptAs(m_player, "scr_player_light", {id, 0.05, 1});
    EXPECT_EQ(last().at(5).real(), 90) << "facing right";
    EXPECT_NEAR(Number(m_player, "lihi"), 0.05, 1e-9) << "restarted on the turn, then grown";
    // From 0.05, nineteen steps of 0.05 reach 1. Twenty-five would give 1.3 without the limit, so
    // the check really tests the maximum.
    for (int i = 0; i < 25; ++i) CallScriptAs(m_player, "scr_player_light", {id, 0.05, 1});
    EXPECT_NEAR(Number(m_player, "lihi"), 1, 1e-9) << "stops at the maximum";
    EXPECT_GT(last().at(7).real(), 0);
    CallScriptAs(m_player, "scr_player_light1", {id, 0.05, 1});
    EXPECT_EQ(last().at(5).real(), 90);
    // An aim angle is used as it is and never restarts the size.
    SetGlobal("aimDir", 45);
    CallScriptAs(m_player, "scr_player_light", {id, 0.05, 1});
    // The light angle is the aim plus 90: 45 gives 135. In the same way up, at 90 degrees, gives
    // the 180 expected further down.
    EXPECT_EQ(last().at(5).real(), 135);
    EXPECT_NEAR(Number(m_player, "lihi"), 1, 1e-9);
    CallScriptAs(m_player, "scr_player_light1", {id, 0.05, 1});
    EXPECT_EQ(last().at(5).real(), 90) << "the variant ignores the aim angle";
    // Left and right held with up: the vertical case.
    SetGlobal("aimDir", 990);
    Inputs({"pmov_left", "pmov_right", "pmov_up"});
    CallScriptAs(m_player, "scr_player_light", {id, 0.05, 1});
    EXPECT_EQ(last().at(5).real(), 180);
    EXPECT_NEAR(Number(m_player, "lihi"), 0.05, 1e-9) << "a new direction restarts the size";
    // Outside the view the light goes dark and its oscillator restarts; the variant flickers on.
    Inputs({});
    // Moves the left edge of the view one pixel past the player, which is enough to put the player
    // outside it.
    SetGlobal("view_x", Get(m_player, "x") + 1);
    // Counted beforehand because earlier turns may have restarted the oscillator too; only the one
    // restart of the next call is to be measured.
    const size_t resets = spy.Count("scr_swap_init");
    CallScriptAs(m_player, "scr_player_light", {id, 0.05, 1});
    EXPECT_EQ(last().at(7).real(), 0);
    EXPECT_EQ(spy.Count("scr_swap_init"), resets + 1);
    CallScriptAs(m_player, "scr_player_light1", {id, 0.05, 1});
    EXPECT_GT(last().at(7).real(), 0);
}

}  // namespace
