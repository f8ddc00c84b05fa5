// Enemies bound to their stage and to other pieces: the trigun emitter and
// the drill, the ions, the enemy door and its head, the shield carrier and
// the hammer with its swing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/enemy_pattern_fixture.h"

namespace {

// Checks enemies whose behaviour depends on a stage flag or on a partner instance. The flags are
// cells of stage_unlock, addressed by the stage_id global and a slot that is often the enemy's
// unlockid, so both are set before the event that reads them. DrawOf and StepOf perform a single
// event on one instance, which makes counters advance by known amounts, while Run plays whole
// frames with the enemy core included. A call spy records chosen scripts, and an Answer on it
// stands in for a script whose effects would disturb the test. Fixtures for ions, doors, shields
// and hammers add their own stage and partners on top.
class EnemyStageTest : public EnemyPatternTest {
protected:
    static void DrawOf(ZMObjectBase* e) { Event_Perform(e, e, EVENT_DRAW, EVENT_DRAW_NORMAL); }
    static void StepOf(ZMObjectBase* e) { Event_Perform(e, e, EVENT_STEP, EVENT_STEP_NORMAL); }
};

// --- trigun and drill ----------------------------------------------------------------

TEST_F(EnemyStageTest, ATrigunEmitterFiresEvery41FramesWhileItsFlagIsDown) {
    SetGlobal("stage_id", 2);
    ZMObjectBase* t = Placed(obj::o_enemy_trigun, 200, 60);
    SetInstanceValue(t, "unlockid", 4);
    SetCell("stage_unlock", 2, 4, 2);
    Spy({"scr_create_depth", "scr_enemy_step", "scr_enemy_draw"});
    const double depth = Get(t, "depth");
    // 82 draws are two full periods of 41, so exactly two shots are expected.
    for (int i = 0; i < 82; ++i) DrawOf(t);
    ASSERT_EQ(Created(obj::obj_44), 2);
    // The third argument is the depth. Ten more than the emitter's own puts the shot behind it.
    EXPECT_EQ(FirstCreated(obj::obj_44).at(2).real(), depth + 10);
    EXPECT_EQ(CellOf("stage_unlock", 2, 4), 0);  // a flag of 2 is written back as 0
    // The emitter is never stepped, hurt or killed by the core.
    SetInstanceValue(t, "hp", -5);
    // Either of these values would finish an ordinary enemy, so surviving the next frames shows
    // that the emitter is left alone.
    SetInstanceValue(t, "iDestroy", 1);
    Run(3);
    EXPECT_TRUE(Exists(Id(t)));
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", t), 0u);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", t), 0u);
    // At 1 it never fires and shows its idle sprite.
    m_spy->Clear();
    SetCell("stage_unlock", 2, 4, 1);
    // 100 draws cover more than two firing periods, so a mere delay could not pass as silence.
    for (int i = 0; i < 100; ++i) DrawOf(t);
    EXPECT_EQ(Created(obj::obj_44), 0);
}

// Tank and emitter share one position, and the cooldown lacd is at 0, so the first draw makes a
// laser at once.
TEST_F(EnemyStageTest, TheTankOnAnEmitterEndsItsLaserInTheSameDraw) {
    SetGlobal("stage_id", 2);
    ZMObjectBase* t = Placed(obj::o_enemy_trigun, 200, 60);
    SetInstanceValue(t, "unlockid", 4);
    SetInstanceValue(t, "lacd", 0);
    ZMObjectBase* tank = Placed(obj::o_enemy_tankboss, 200, 60);
    // The tank has to be noticed even while it is hidden.
    Set(tank, "visible", 0);
    Spy({"scr_sfx"});
    DrawOf(t);
    const double laser = Number(t, "mylas");
    ASSERT_TRUE(Exists(laser));
    // The laser still exists after the draw that made it but is already marked for destruction.
    EXPECT_EQ(Number(Instance_Find(int32_t(laser)), "iDestroy"), 1);
    DrawOf(t);
    DrawOf(t);
    EXPECT_EQ(CountSound(*m_spy, 1), 3);
}

// No unlockid is given here, and that alone decides the matter: the core steps and draws this
// trigun once in the frame.
TEST_F(EnemyStageTest, ATrigunWithoutAnIdIsAnOrdinaryEnemy) {
    ZMObjectBase* t = Placed(obj::o_enemy_trigun, 200, 60);
    Spy({"scr_enemy_step", "scr_enemy_draw"});
    Run(1);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", t), 1u);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", t), 1u);
}

TEST_F(EnemyStageTest, TheDrillRisesSixtyFourPxAndDrawsItsDoor) {
    ZMObjectBase* d = Placed(obj::o_enemy_drill, 200, 160);
    EXPECT_EQ(Number(d, "yy"), 96);
    // Skips the drill's wait, so the 200 frames are ample for its 64 px rise from 160 to 96. It
    // then has to rest there without overshooting.
    SetInstanceValue(d, "dontWait", 1);
    Run(200);
    EXPECT_EQ(Get(d, "y"), 96);
    Spy({"draw_sprite"});
    // The fraction is cut off and not rounded, so 7.9 is drawn as image 7 and not 8.
    SetInstanceValue(d, "doorImg", 7.9);
    DrawOf(d);
    ASSERT_EQ(m_spy->CountBy("draw_sprite", d), 1u);
    EXPECT_EQ(m_spy->CallsBy("draw_sprite", d).at(0).at(0).real(), spr::spr_650);
    EXPECT_EQ(m_spy->CallsBy("draw_sprite", d).at(0).at(1).real(), 7);
}

// --- ions -----------------------------------------------------------------------------

class EnemyIonTest : public EnemyStageTest {
protected:
    void SetUp() override {
        EnemyStageTest::SetUp();
        if (HasFatalFailure()) return;
        // The ion tests raise slot 1 of this stage, which is the flag a falling ion waits for.
        SetGlobal("stage_id", 7);
    }
    // A falling ion with a centred 16 px box, as it turns to face the player.
    static ZMObjectBase* Ion(double x, double y) {
        ZMObjectBase* ion = Placed(obj::objEnemyIonFall, x, y);
        Set(ion, "sprite_index", spr::spr_867);
        Set(ion, "mask_index", spr::spr_867);
        return ion;
    }
};

// With the flag still at 0 the ion neither moves nor draws itself. Raising the flag starts both in
// the next frame.
TEST_F(EnemyIonTest, AFallingIonWaitsForItsFlagAndStopsWhileFrozen) {
    ZMObjectBase* ion = Ion(200, -40);
    Spy({"scr_draw_self"});
    Run(5);
    EXPECT_EQ(Get(ion, "y"), -40);
    EXPECT_EQ(m_spy->CountBy("scr_draw_self", ion), 0u);
    SetCell("stage_unlock", 7, 1, 1);
    Run(1);
    EXPECT_EQ(m_spy->CountBy("scr_draw_self", ion), 1u);
    EXPECT_EQ(Get(ion, "vspeed"), 2);  // above -24 it falls at 2, straight
    EXPECT_EQ(Get(ion, "hspeed"), 0);
    // The loading global freezes the ion: both its fall and its animation stop.
    SetGlobal("loading", 1);
    Run(1);
    EXPECT_EQ(Get(ion, "vspeed"), 0);
    EXPECT_EQ(Get(ion, "image_speed"), 0);
    SetGlobal("loading", 0);
}

TEST_F(EnemyIonTest, BelowTheBandItDriftsTowardThePlayerAtHalfSpeed) {
    SetCell("stage_unlock", 7, 1, 1);
    ZMObjectBase* ion = Ion(200, 40);
    PlayerPoint(300, 150);
    // 0.5 differs from the drift speed of 1, so a first frame that overwrote it would be noticed.
    Set(ion, "hspeed", 0.5);
    DrawOf(ion);
    // The first frame picks the side and keeps the horizontal speed.
    EXPECT_EQ(Get(ion, "image_xscale"), -1);
    EXPECT_EQ(Get(ion, "hspeed"), 0.5);
    EXPECT_EQ(Get(ion, "vspeed"), 1);
    PlayerPoint(100, 150);  // the side chosen stays
    DrawOf(ion);
    // The drift runs against the sign of image_xscale, so -1 gives a speed of +1. It still points
    // right although the player is now on the left.
    EXPECT_EQ(Get(ion, "hspeed"), 1);
}

// The ion begins with 8 points and loses one for each draw spent on the player, so seven draws
// leave 1 and the eighth bursts it.
TEST_F(EnemyIonTest, EightFramesOnThePlayerBurstIt) {
    ZMObjectBase* player = PlayerAt(200);
    ASSERT_NE(player, nullptr);
    SetGlobal("stage_id", 7);
    SetCell("stage_unlock", 7, 1, 1);
    Spy({"scrScanStep", "scr_create_depth", "scr_sfx", "scr_goto"});
    m_spy->Answer("scrScanStep", [](const CallSpy::Args&) { return CValue(); });  // the scanner is not under test
    // The room change is recorded but not carried out, so the ion and its calls can still be
    // examined afterwards.
    m_spy->Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
    ZMObjectBase* ion = Ion(Get(player, "x"), Get(player, "y") - 12);
    SetInstanceValue(ion, "destination", rm::rm_stats);
    const double id = Id(ion);
    for (int i = 0; i < 7; ++i) {
        // The ion is put back on the player before each draw, because its own movement would
        // otherwise carry it away. The shake is cleared too, so each contact has to raise it
        // again.
        Set(ion, "x", Get(player, "x"));
        Set(ion, "y", Get(player, "y") - 12);
        SetGlobal("screenshake", 0);
        DrawOf(ion);
        EXPECT_EQ(GlobalValue("screenshake").real(), 1) << i;
    }
    ASSERT_TRUE(Exists(id));
    EXPECT_EQ(Number(ion, "hp"), 1);
    Set(ion, "x", Get(player, "x"));
    Set(ion, "y", Get(player, "y") - 12);
    DrawOf(ion);
    EXPECT_FALSE(Exists(id));
    // The number of coins varies between bursts, so only its limits of 1 and 4 are checked.
    const int coins = CreatedBy(obj::o_item_coin, ion);
    EXPECT_GE(coins, 1);
    EXPECT_LE(coins, 4);
    EXPECT_EQ(CreatedBy(obj::o_fx_explosion, ion), 2);
    EXPECT_EQ(CreatedBy(obj::o_fx_explosion_mini, ion), 2);
    EXPECT_EQ(CreatedBy(obj::o_fx_parts, ion), 2);
    // The damaging blast belongs to a burst on the player. The next test shows that a burst caused
    // by a shot has none.
    EXPECT_EQ(CreatedBy(obj::o_fx_explosion_dmg_quiet, ion), 1);
    EXPECT_EQ(CreatedBy(obj::o_attack_circle, ion), 1);
    ASSERT_EQ(m_spy->CountBy("scr_sfx", ion), 1u);
    // One of three sounds is played, and any of them is accepted.
    const double sound = m_spy->CallsBy("scr_sfx", ion).at(0).at(0).real();
    EXPECT_TRUE(sound == 14 || sound == 68 || sound == 69) << sound;
    // It was seen: its destination is asked for.
    ASSERT_EQ(m_spy->Count("scr_goto"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_goto").at(0).at(0).real(), rm::rm_stats);
}

TEST_F(EnemyIonTest, ShotsAloneLeaveNoBlastAndAnUnseenIonChangesNoRoom) {
    SetCell("stage_unlock", 7, 1, 1);
    Spy({"scr_create_depth", "scr_goto"});
    m_spy->Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
    ZMObjectBase* ion = Ion(200, 100);
    // With a single point left, the shot placed on the ion bursts it in one draw. Coins still
    // fall, but the damaging blast does not appear.
    SetInstanceValue(ion, "hp", 1);
    Make(obj::obj_183, 200, 100);
    DrawOf(ion);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 0);
    EXPECT_EQ(Created(obj::o_item_coin) > 0, true);
    // Arriving far below the room it goes at once, quietly.
    m_spy->Clear();
    ZMObjectBase* deep = Ion(200, 216 + 3444);
    SetInstanceValue(deep, "destination", rm::rm_stats);
    const double id = Id(deep);
    DrawOf(deep);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(m_spy->Count("scr_goto"), 0u);
    // One below the view that was never seen in it changes no room either.
    ZMObjectBase* low = Ion(200, 216 + 40);
    SetInstanceValue(low, "destination", rm::rm_stats);
    DrawOf(low);
    // The spy was not cleared after the deep ion, so this zero covers both of them.
    EXPECT_EQ(m_spy->Count("scr_goto"), 0u);
}

TEST_F(EnemyIonTest, InSkyfallAPlainIonBecomesAFallingOneAndIonsRise) {
    Enter(rm::rm_stage_ionIntro);
    SetGlobal("mouselock", 0);
    SetGlobal("stage_id", 7);
    SetCell("stage_unlock", 7, 1, 1);
    // The room may already hold falling ions, so the count is compared with what was there before.
    const int before = Live(obj::objEnemyIonFall);
    ZMObjectBase* plain = Instance_Find(CallBuiltin("instance_create_depth", {200, 300, 0, obj::objEnemyIon}).toInt());
    (void)plain;
    // No frame is run in between, so the plain ion has to be replaced while it is being created.
    EXPECT_EQ(Live(obj::objEnemyIon), 0);
    ASSERT_EQ(Live(obj::objEnemyIonFall), before + 1);
    // In its band it rises at its own pace and drifts; elsewhere at 2.
    ZMObjectBase* ion = Ion(200, 100);
    Set(ion, "image_xscale", 1);
    SetGlobal("loading", 0);  // as once the room's fade is over
    SetGlobal("stop", 0);
    DrawOf(ion);
    EXPECT_LT(Get(ion, "vspeed"), -1.99);
    // The scale of 1 set above gives a drift to the left, again against its sign.
    EXPECT_EQ(Get(ion, "hspeed"), -1);
    Set(ion, "y", 300);
    DrawOf(ion);
    EXPECT_EQ(Get(ion, "vspeed"), -2);
    // 120 px above the room it has left.
    Set(ion, "y", -121);
    const double id = Id(ion);
    DrawOf(ion);
    EXPECT_FALSE(Exists(id));
}

// The ion lift is driven by the core from its draw event as a lift: it drops
// straight above the room, glides in it, and bursts when its points are gone.
TEST_F(EnemyIonTest, AnIonLiftMovesAsALiftBesideThePlayer) {
    // The lift starts at y -60, above the room, where it drops at 2 without drifting. At y 40 it
    // slows to 1 and gains a sideways speed of 1, whose direction is left open.
    ThePlayer(150);
    ZMObjectBase* lift = Enemy(obj::objEnemyIonLift, 200, -60);
    ASSERT_NE(lift, nullptr);
    const double id = Id(lift);
    EXPECT_EQ(Number(lift, "kitype"), 49);
    Run(1);
    EXPECT_EQ(Get(lift, "hspeed"), 0);
    EXPECT_EQ(Get(lift, "vspeed"), 2);
    Set(lift, "y", 40);
    Run(1);
    EXPECT_EQ(Get(lift, "vspeed"), 1);
    EXPECT_EQ(std::abs(Get(lift, "hspeed")), 1);
    Run(60);
    EXPECT_EQ(Errors(), "");
    ASSERT_TRUE(Exists(id));
    // Without points the lift has to be gone within three frames, and without a script error on
    // the way.
    SetInstanceValue(lift, "hp", 0);
    Run(3);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(Errors(), "");
}

// --- enemy door -------------------------------------------------------------------------

class EnemyDoorTest : public EnemyStageTest {
protected:
    void SetUp() override {
        EnemyStageTest::SetUp();
        if (HasFatalFailure()) return;
        // The door tests read and write their flags in this stage's row.
        SetGlobal("stage_id", 9);
    }
};

TEST_F(EnemyDoorTest, AnOpenedDoorAndItsHeadAreGoneInTheFirstStep) {
    ZMObjectBase* door = Placed(obj::o_enemy_door, 200, 60);
    const double head = Number(door, "doorHead");
    ASSERT_TRUE(Exists(head));
    // The id and its flag are set after the door was created, so the door has to look at them in
    // its step and not only at creation.
    SetInstanceValue(door, "unlockid", 5);
    SetCell("stage_unlock", 9, 5, 1);
    const double id = Id(door);
    Run(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_FALSE(Exists(head));
}

// A head already exists when the second door is made, so that door stays headless with doorHead at
// 0. It is still there after 5 frames and gone by the eighth, leaving its flag at 1 while the
// first door stays.
TEST_F(EnemyDoorTest, TheSecondDoorGetsNoHeadAndGoesSettingItsFlag) {
    ZMObjectBase* first = Placed(obj::o_enemy_door, 200, 60);
    ZMObjectBase* second = Placed(obj::o_enemy_door, 100, 60);
    EXPECT_NE(Number(first, "doorHead"), 0);
    EXPECT_EQ(Number(second, "doorHead"), 0);
    SetInstanceValue(second, "unlockid", 6);
    const double id = Id(second);
    Run(5);
    EXPECT_TRUE(Exists(id));  // no view test yet
    Run(3);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(CellOf("stage_unlock", 9, 6), 1);
    EXPECT_TRUE(Exists(Id(first)));
}

TEST_F(EnemyDoorTest, ADoorWithoutAnIdSetsNoFlag) {
    Placed(obj::o_enemy_door, 200, 60);
    SetCell("stage_unlock", 9, 0, 0);
    // Without an id, a careless write on destruction would land in slot 0, so that slot has to
    // stay at 0. The head goes together with its door.
    Kill(obj::o_enemy_door);
    EXPECT_EQ(CellOf("stage_unlock", 9, 0), 0);
    EXPECT_EQ(Live(obj::o_enemy_door_head), 0);
    // Entry 0 set by anything else does not open a door without an id.
    SetCell("stage_unlock", 9, 0, 1);
    ZMObjectBase* door = Placed(obj::o_enemy_door, 200, 60);
    Run(2);
    EXPECT_TRUE(Exists(Id(door)));
}

TEST_F(EnemyDoorTest, AHeadWithoutADoorLeavesOnlyOnceSeenInView) {
    ZMObjectBase* far = Placed(obj::o_enemy_door_head, 900, 60);
    // This head passes through Kept because its iDestroy value is read at the end, when the
    // instance itself no longer exists.
    ZMObjectBase* near = Kept(Placed(obj::o_enemy_door_head, 200, 60));
    const double farId = Id(far);
    const double nearId = Id(near);
    // Five frames are too early for the view check. By the eighth the head in view has gone, and
    // the one at x 900 remains.
    Run(5);
    EXPECT_TRUE(Exists(nearId));
    Run(3);
    EXPECT_FALSE(Exists(nearId));
    EXPECT_EQ(Number(near, "iDestroy"), 1);
    EXPECT_TRUE(Exists(farId));
}

TEST_F(EnemyDoorTest, TheDoorTurnsItsHeadBackWithOneLogLinePerFix) {
    ZMObjectBase* door = Placed(obj::o_enemy_door, 200, 60);
    ZMObjectBase* head = Instance_Find(int32_t(Number(door, "doorHead")));
    ASSERT_NE(head, nullptr);
    SetInstanceValue(door, "otov", 0);
    Spy({"scr_debug_message", "scr_enemy_step"});
    // The core's step does nothing here, which leaves the turning of the head to the door's own
    // code.
    m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
    Set(head, "image_xscale", -Get(door, "image_xscale"));
    // The first step turns the head and logs it. The second finds both facing the same way and has
    // to stay silent.
    StepOf(door);
    StepOf(door);
    EXPECT_EQ(Get(head, "image_xscale"), Get(door, "image_xscale"));
    int fixes = 0;
    // Other messages may be logged as well, so only those that begin with this prefix are counted.
    for (const CallSpy::Args& a : m_spy->Calls("scr_debug_message"))
        fixes += std::string(a.at(0).text()).rfind("(=) ENEMY DOOR HEAD XSCALE FIX: ", 0) == 0;
    EXPECT_EQ(fixes, 1);
}

// --- shield carrier ------------------------------------------------------------------------

class EnemyShieldTest : public EnemyStageTest {
protected:
    void SetUp() override {
        EnemyStageTest::SetUp();
        if (HasFatalFailure()) return;
        m_carrier = Placed(obj::o_enemy_shield, 200, 60);
        m_shield = Instance_Find(int32_t(Number(m_carrier, "myShield")));
        // The carrier creates its shield itself, and the tests below work on that instance
        // directly.
        ASSERT_NE(m_shield, nullptr);
        // The block sprite and mask give the shield a known contact box at the place where Shot
        // puts its bullets.
        Set(m_shield, "sprite_index", spr::spr_block);
        Set(m_shield, "mask_index", spr::spr_block);
    }
    // Shot contact is handled in the shield's begin step, so performing that event alone counts as
    // one frame for it.
    void BeginStep() { Event_Perform(m_shield, m_shield, EVENT_STEP, EVENT_STEP_BEGIN); }
    // A shot of the object on the shield, or none.
    void Shot(int32_t object) {
        // Both kinds of shot are cleared first, so at most one lies on the shield. A negative
        // object leaves none.
        Kill(obj::o_bullet_charge);
        Kill(obj::obj_183);
        if (object >= 0) Make(object, 200, 60);
    }
    ZMObjectBase* m_carrier = nullptr;
    ZMObjectBase* m_shield = nullptr;
};

// The shield has 2 points but needs three contacts here: the first comes too early to count, and
// the second and third each follow 31 free steps and take a point.
TEST_F(EnemyShieldTest, OnlyChargedShotsThirtyFramesApartBreakTheShield) {
    EXPECT_EQ(Number(m_shield, "hp"), 2);
    Spy({"scr_sfx", "scr_create_depth"});
    // In its first frames a contact does nothing to it.
    Shot(obj::o_bullet_charge);
    BeginStep();
    EXPECT_EQ(Number(m_shield, "hp"), 2);
    EXPECT_EQ(Get(m_shield, "sprite_index"), spr::spr_619);
    EXPECT_EQ(Number(m_shield, "shield_hit"), 1);
    // Steady fire takes nothing more.
    for (int i = 0; i < 50; ++i) BeginStep();
    EXPECT_EQ(Number(m_shield, "hp"), 2);
    // The sound belongs to the start of a contact. 51 steps under the same shot play it once.
    EXPECT_EQ(CountSound(*m_spy, 108), 1);
    // 30 shot-free frames, then a contact: one point.
    Shot(-1);
    for (int i = 0; i < 31; ++i) BeginStep();
    EXPECT_EQ(Get(m_shield, "sprite_index"), spr::spr_618);
    Shot(obj::o_bullet_charge);
    BeginStep();
    EXPECT_EQ(Number(m_shield, "hp"), 1);
    EXPECT_EQ(CountSound(*m_spy, 108), 2);
    Shot(-1);
    for (int i = 0; i < 31; ++i) BeginStep();
    Shot(obj::o_bullet_charge);
    const double id = Id(m_shield);
    BeginStep();
    EXPECT_FALSE(Exists(id));
    ASSERT_EQ(Created(obj::o_fx_explosion), 1);
    // The third argument is the depth, and -400 draws the explosion far in front.
    EXPECT_EQ(FirstCreated(obj::o_fx_explosion).at(2).real(), -400);
}

TEST_F(EnemyShieldTest, OtherShotsShowTheHitAndStopTheCarrierButDoNoHarm) {
    // These 40 shot-free steps outlast the 30 a charged shot would need, so the unchanged 2 points
    // are due to the kind of shot and not to the waiting time.
    for (int i = 0; i < 40; ++i) BeginStep();
    Shot(obj::obj_183);
    BeginStep();
    EXPECT_EQ(Number(m_shield, "hp"), 2);
    EXPECT_EQ(Get(m_shield, "sprite_index"), spr::spr_619);
    Set(m_carrier, "hspeed", 1.5);
    // The carrier reacts to the mark on its shield during its own draw, where its speed is set to
    // 0.
    DrawOf(m_carrier);
    EXPECT_EQ(Get(m_carrier, "hspeed"), 0);
    // Frozen: no contact handling, but a shield at 0 still breaks.
    SetGlobal("stop", 1);
    Shot(-1);
    BeginStep();
    // The shot has been removed, but the mark of the last contact stays, because contacts are not
    // looked at while the game is stopped.
    EXPECT_EQ(Number(m_shield, "shield_hit"), 1);
    SetInstanceValue(m_shield, "hp", 0);
    const double id = Id(m_shield);
    BeginStep();
    EXPECT_FALSE(Exists(id));
    SetGlobal("stop", 0);
    // Without its shield, shots never stop the carrier.
    Set(m_carrier, "hspeed", 1.5);
    DrawOf(m_carrier);
    EXPECT_EQ(Get(m_carrier, "hspeed"), 1.5);
}

// --- hammer --------------------------------------------------------------------------------

class EnemyHammerTest : public EnemyStageTest {
protected:
    void SetUp() override {
        EnemyStageTest::SetUp();
        if (HasFatalFailure()) return;
        m_player = PlayerAt(200);
        ASSERT_NE(m_player, nullptr);
        // The blow's cost follows from a fixed damage value: with 3 here, the tests below expect
        // -6.
        SetGlobal("dmg_explosive", 3);
    }
    ZMObjectBase* Swing(double x, double y) {
        ZMObjectBase* s = Fresh(obj::o_enemy_hammer_weapon, x, y);
        return s;
    }
    ZMObjectBase* m_player = nullptr;
};

TEST_F(EnemyHammerTest, APlayerInTheSwingTakesTheBlowOnFramesTwelveToSixteenOfBothPlays) {
    // The player's place is remembered and restored before each frame, so that falling or being
    // pushed cannot take them out of the swing.
    const double px = Get(m_player, "x");
    const double py = Get(m_player, "y");
    ZMObjectBase* hammer = Placed(obj::o_enemy_hammer, px, py - 12);
    SetInstanceValue(hammer, "kitype", 0);  // it stays where it is
    ZMObjectBase* swing = Swing(px, py - 12);
    const double id = Id(swing);
    Spy({"scr_hpup", "scr_sfx", "scr_enemy_step"});
    m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
    // Blows are recorded but take no health, so the player's state is the same on each frame.
    m_spy->Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
    std::vector<double> hurtFrames;
    for (int frame = 0; frame < 200 && Exists(id); ++frame) {
        Set(m_player, "x", px);
        Set(m_player, "y", py);
        const size_t before = m_spy->Count("scr_hpup");
        // The image is read before the frame runs, so it can lag a little behind the one the blow
        // was judged by.
        const double shown = Get(swing, "image_index");
        Run(1);
        if (m_spy->Count("scr_hpup") > before) hurtFrames.push_back(shown);
    }
    EXPECT_FALSE(Exists(id));
    for (const CallSpy::Args& a : m_spy->Calls("scr_hpup")) EXPECT_EQ(a.at(0).real(), -6);
    // One sound for each of the two plays.
    EXPECT_EQ(CountSound(*m_spy, 47), 2);
    // Each play hurts on every frame of its window: as many frames as the
    // animation spends above 11 and below 17.
    ASSERT_FALSE(hurtFrames.empty());
    // Both plays have to hurt on equally many frames, so the total is even.
    EXPECT_EQ(hurtFrames.size() % 2, 0u);
    // The lower limit is loosened by one image because the value was taken before the frame
    // advanced it.
    for (double shown : hurtFrames) EXPECT_TRUE(shown > 11 - 1 && shown < 17) << shown;
}

TEST_F(EnemyHammerTest, WithTheShieldUpTheBlowTakesAllPsiFirst) {
    const double px = Get(m_player, "x");
    const double py = Get(m_player, "y");
    Placed(obj::o_enemy_hammer, px, py - 12);
    ZMObjectBase* swing = Swing(px, py - 12);
    Spy({"scr_hpup"});
    m_spy->Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
    struct Case {
        double frame, shield, psi, hurts;
    };
    // The limits are strict: 11 and 17 do nothing, 11.5 and 16.5 hit. With the shield up a hit
    // empties psi from 50 to 0 and still costs 6 health, while without it psi stays at 50.
    const Case cases[] = {{11, 1, 50, 0}, {11.5, 1, 0, 1}, {16.5, 0, 50, 1}, {17, 1, 50, 0}};
    for (const Case& c : cases) {
        // Recorded calls and psi start afresh for each case, so no case inherits the hit before
        // it.
        m_spy->Clear();
        SetGlobal("player_shield", c.shield);
        SetGlobal("player_psi", 50);
        Set(swing, "image_index", c.frame);
        DrawOf(swing);
        EXPECT_EQ(m_spy->Count("scr_hpup"), size_t(c.hurts)) << c.frame;
        EXPECT_EQ(GlobalValue("player_psi").real(), c.psi) << c.frame;
        if (c.hurts) { EXPECT_EQ(m_spy->Calls("scr_hpup").at(0).at(0).real(), -6); }
    }
    SetGlobal("player_shield", 0);
}

// The shake fades evenly over 128 px from the edge of the box. At 64 px it is 1 - 64 / 128 = 0.5,
// inside the box it is 1, and at 128 px the global is left untouched.
TEST_F(EnemyHammerTest, TheBlowShakesByCloseness) {
    const double px = Get(m_player, "x");
    const double py = Get(m_player, "y");
    struct Case {
        double dx;
        double shake;
    };
    // The swing's 32 px box reaches 16 px out; the player's point lies d past it.
    const Case cases[] = {{16 + 64, 0.5}, {16 + 128, -1}, {0, 1}};
    for (const Case& c : cases) {
        ZMObjectBase* hammer = Placed(obj::o_enemy_hammer, px + c.dx, py - 12);
        (void)hammer;
        ZMObjectBase* swing = Swing(px + c.dx, py - 12);
        SetGlobal("playerx", px);
        // The player's point is level with the swing, so only the horizontal distance counts.
        SetGlobal("playery", py - 12);
        // The value -1 marks the global as unwritten, which tells no shake at all from a shake of
        // 0.
        SetGlobal("screenshake", -1);
        Set(swing, "image_index", 10.5);
        Event_Perform(swing, swing, EVENT_DRAW, EVENT_DRAW_NORMAL);
        EXPECT_NEAR(GlobalValue("screenshake").real(), c.shake, 1e-6) << c.dx;
        // Swing and hammer are both removed, so the next case measures its own pair only.
        Kill(obj::o_enemy_hammer_weapon);
        Kill(obj::o_enemy_hammer);
    }
}

TEST_F(EnemyHammerTest, TheHammerShowsItsSwingSpritesAndTheSwingNeedsAHammer) {
    ZMObjectBase* a = Placed(obj::o_enemy_hammer, 100, 60);
    ZMObjectBase* b = Placed(obj::o_enemy_hammer, 300, 60);
    Spy({"draw_sprite_ext"});
    DrawOf(a);
    EXPECT_EQ(Get(a, "sprite_index"), spr::spr_630);
    // The hand is a separate sprite drawn 26 px above the hammer, at y 34. It is expected for
    // kitype 17 and for no other value.
    bool hand = false;
    for (const CallSpy::Args& args : m_spy->CallsBy("draw_sprite_ext", a))
        hand = hand || (args.at(0).real() == spr::spr_631 && args.at(3).real() == 60 - 26);
    EXPECT_EQ(hand, Number(a, "kitype") == 17);
    ZMObjectBase* swing = Swing(100, 60);
    const double swingId = Id(swing);
    DrawOf(a);
    // The swing stands at the first hammer's place, yet the second, 200 px away, changes its
    // sprite too: a hammer reacts to a swing existing, not to its own.
    DrawOf(b);
    EXPECT_EQ(Get(a, "sprite_index"), spr::spr_628);
    EXPECT_EQ(Get(b, "sprite_index"), spr::spr_628);
    // Its hammer gone, the swing goes at its next draw.
    Kill(obj::o_enemy_hammer);
    DrawOf(swing);
    EXPECT_FALSE(Exists(swingId));
}

TEST_F(EnemyHammerTest, ADecorationHammerIsInvisibleAndInert) {
    ZMObjectBase* h = Placed(obj::o_enemy_hammer, 100, 60);
    SetInstanceValue(h, "deko", 1);
    // The image starts at 2 so that the reset to 0 can be seen. It has to come from the hammer's
    // own events, since the core neither steps nor draws it.
    Set(h, "image_index", 2);
    Spy({"scr_enemy_step", "scr_enemy_draw"});
    Run(3);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", h), 0u);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", h), 0u);
    EXPECT_EQ(Get(h, "image_index"), 0);
}

}  // namespace
