// Breakable decoration and cabins: hit points worn down by the hitting
// object, breaks by flag, reach or hits with their coins and explosion, the
// cabin wreckage and the dormant enemies it releases.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/script_api.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

// Breaks decorations and cabins by calling their step script by hand, so a call count stands for a
// frame count, and reads the outcome from the instance, from a CallSpy record of creations, or
// from instance counts. The cryo cabin is driven through its Draw event instead. State passes to
// the scripts through globals (player, view, stop, unlock table), so a test enters its room first
// and then sets what it needs. Instances are built by Make, given hp and flags, and only then
// stepped, since an hp of 0 breaks on the very next call.
class DekoBreakTest : public RunningGameTest {
protected:
    // Clears the three globals that hold the stage still and parks the player globals at (0, 0),
    // far from the pieces the tests place around (400, 300), so reach cannot trigger a break by
    // accident. Call it before making instances.
    ZMObjectBase* EnterStage() {
        ZMObjectBase* control = Enter(rm::rm_stage_start);
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
        SetGlobal("stop", 0);
        SetGlobal("playerx", 0);
        SetGlobal("playery", 0);
        return control;
    }
    // Looks the instance up from the id the builtin returns. The sprite is set after creation, so
    // it replaces whatever the object's own creation code chose; overlap tests depend on it. The
    // result is used unchecked, so the object must be creatable in the current room.
    static ZMObjectBase* Make(int32_t object, double x, double y, int32_t sprite = spr::spr_230) {
        ZMObjectBase* made = Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
        Set(made, "sprite_index", sprite);
        return made;
    }
    static CValue Get(ZMObjectBase* instance, const char* name) {
        const BuiltinName variable(name);
        return Builtin(instance, variable).get();
    }
    static void Set(ZMObjectBase* instance, const char* name, const CValue& value) {
        const BuiltinName variable(name);
        Builtin(instance, variable) = value;
    }
    static bool Exists(const CValue& id) { return CallBuiltin("instance_exists", {id}).truth(); }
    // Sets one flag in the current stage's row of the unlock table. The row goes back into the
    // table and the table back into the global, so the change does not depend on reads sharing
    // storage.
    static void SetUnlock(int32_t flag, double value) {
        const int32_t stage = GlobalValue("stage_id").toInt();
        CValue unlocks = GlobalValue("stage_unlock");
        CValue row = unlocks[stage];
        row[flag] = value;
        unlocks[stage] = row;
        SetGlobal("stage_unlock", unlocks);
    }
};

TEST_F(DekoBreakTest, WhatBreaksADecorationAndWhatNever) {
    EnterStage();
    struct Case {
        const char* what;
        double candestroy, hp, unlockid, flag, autospawn;
        bool playerNear;
        int hitFrames;        // frames a hitting object overlaps
        // Expected call number, counted from 1. Hence 0 is free to mean that the piece survived.
        int breaksOnCall;     // 0: never within 20 calls
    };
    // The hit row fixes the order inside a step: with hp 10, calls 1 to 10 wear it down to 0 and
    // call 11 breaks it, while the row starting at hp 0 breaks on call 1. The second row has both
    // flag and reach but candestroy 0, so neither may count.
    const Case cases[] = {
        {"defaults", 0, 10, 0, 0, 0, false, 20, 0},
        {"defaults with flag and reach", 0, 10, 4, 1, 1, true, 0, 0},
        {"ten hits, then the 11th call", 1, 10, 0, 0, 0, false, 20, 11},
        {"unlock flag exactly 1", 1, 10, 4, 1, 0, false, 0, 1},
        {"unlock flag 2 never", 1, 10, 4, 2, 0, false, 0, 0},
        {"the player walks up", 1, 10, 0, 0, 1, true, 0, 1},
        {"hp 0 from room code", 1, 0, 0, 0, 0, false, 0, 1},
    };
    for (const Case& c : cases) {
        ZMObjectBase* deko = Make(obj::obj_3, 400, 300, spr::spr_block);
        // Taken before stepping, because a break destroys the decoration and the pointer must not
        // be read afterwards; Exists works on the id alone.
        const CValue dekoId = Get(deko, "id");
        CallScriptAs(deko, "scr_deko_init");
        SetInstanceValue(deko, "candestroy", c.candestroy);
        SetInstanceValue(deko, "hp", c.hp);
        SetInstanceValue(deko, "unlockid", c.unlockid);
        SetInstanceValue(deko, "autospawn", c.autospawn);
        // Written for every row, even those with unlockid 0, so a flag from the row before cannot
        // carry over.
        SetUnlock(4, c.flag);
        // 64 px right of the player lies within 32 px of the decoration.
        SetGlobal("playerx", c.playerNear ? 400 - 64 : 0);
        SetGlobal("playery", c.playerNear ? 300 : 0);
        ZMObjectBase* shot = c.hitFrames > 0 ? Make(obj::obj_182, 400, 300, spr::spr_block) : nullptr;
        int brokeOn = 0;
        for (int call = 1; call <= 20 && brokeOn == 0; ++call) {
            if (shot && call > c.hitFrames) Set(shot, "x", -500);
            CallScriptAs(deko, "scr_deko_step");
            if (!Exists(dekoId)) brokeOn = call;
        }
        EXPECT_EQ(brokeOn, c.breaksOnCall) << c.what;
        // Only a survivor may still be read through its pointer. It also has to be removed, as the
        // next row builds at the same spot.
        if (brokeOn == 0) {
            EXPECT_EQ(Get(deko, "image_speed").real(), 1) << c.what;
            CallBuiltin("instance_destroy", {dekoId});
        }
        if (shot) CallBuiltin("instance_destroy", {Get(shot, "id")});
        // Given an object instead of an id, instance_destroy removes all its instances, which
        // clears whatever the break left for the next row.
        CallBuiltin("instance_destroy", {obj::o_item_coin});
        CallBuiltin("instance_destroy", {obj::o_fx_explosion_mini});
    }
    SetUnlock(4, 0);
}

TEST_F(DekoBreakTest, TheBreakPaysCoinsByTheDrawAndLeavesOneExplosion) {
    EnterStage();
    int coinsSeen[5] = {0, 0, 0, 0, 0};
    // Sixty separate breaks, counted by seed, which is not handed to anything.
    for (int seed = 0; seed < 60; ++seed) {
        ZMObjectBase* deko = Make(obj::obj_3, 400, 300, spr::spr_block);
        const CValue dekoId = Get(deko, "id");
        CallScriptAs(deko, "scr_deko_init");
        SetInstanceValue(deko, "candestroy", 1);
        SetInstanceValue(deko, "hp", 0);
        // Created after the init call and anew in each round, so the counts cover exactly one
        // step.
        CallSpy spy({"scr_create_depth", "irandom", "scr_light_destroy"});
        CallScriptAs(deko, "scr_deko_step");
        ASSERT_FALSE(Exists(dekoId));
        ASSERT_GE(spy.Count("irandom"), 1u);
        int coins = 0, explosions = 0;
        // Recorded arguments are x, y, depth and object. For a piece at (400, 300) coins appear at
        // y 276, 24 px above it, and the explosion at y 308, 8 px below.
        for (const CallSpy::Args& a : spy.Calls("scr_create_depth")) {
            if (a[3].real() == obj::o_item_coin) {
                ++coins;
                EXPECT_EQ(a[1].real(), 276);
                EXPECT_EQ(a[2].real(), 50);
            } else if (a[3].real() == obj::o_fx_explosion_mini) {
                ++explosions;
                EXPECT_EQ(a[0].real(), 400);
                EXPECT_EQ(a[1].real(), 308);
                EXPECT_EQ(a[2].real(), -400);
            }
        }
        EXPECT_EQ(explosions, 1);
        // Must be an ASSERT: the count indexes coinsSeen, which has slots 0 to 4 only.
        ASSERT_LE(coins, 4);
        ++coinsSeen[coins];
        EXPECT_EQ(spy.Count("scr_light_destroy"), 1u) << "its light goes with it";
        CallBuiltin("instance_destroy", {obj::o_item_coin});
        CallBuiltin("instance_destroy", {obj::o_fx_explosion_mini});
    }
    // A loose bound, since the draws are random: at least 31 of the 60 breaks must pay nothing.
    EXPECT_GT(coinsSeen[0], 30) << "a draw of 80 or less pays nothing";
}

TEST_F(DekoBreakTest, AMovingDecorationFollowsAFifthOfTheView) {
    EnterStage();
    ZMObjectBase* deko = Make(obj::obj_3, 0, 300, spr::spr_block);
    CallScriptAs(deko, "scr_deko_init");
    SetInstanceValue(deko, "move", 1);
    // The anchor the scrolling starts from. The piece is made at x 0, so a result near 1000 can
    // only come from xx.
    SetInstanceValue(deko, "xx", 1000);
    // View 500 gives 1000 - 100 = 900, and going back to 0 must give 1000 again. A script that
    // added the shift to the current x would fail the second round.
    for (double view : {500.0, 0.0}) {
        SetGlobal("view_x", view);
        CallScriptAs(deko, "scr_deko_step");
        EXPECT_EQ(Get(deko, "x").real(), 1000 - view * 0.2);
    }
    SetGlobal("stop", 1);
    CallScriptAs(deko, "scr_deko_step");
    EXPECT_EQ(Get(deko, "image_speed").real(), 0) << "frozen during a stop";
    SetGlobal("stop", 0);
}

TEST_F(DekoBreakTest, ACabinBreaksIntoWreckageAndReleasesItsSleeper) {
    EnterStage();
    struct Case {
        const char* what;
        double yscale;
        // Height at which the released enemy must appear. The sleeper lies at 292 both times; an
        // upright cabin adds 32, giving 324, and an inverted one adds nothing.
        double enemyY;
    };
    // The sleeper overlaps the cabin whichever way up it stands.
    for (const Case c : {Case{"upright", 1, 292 + 32}, Case{"upside down", -1, 292}}) {
        // A 384 by 216 view from (200, 100) to (584, 316), which has the cabin at (400, 300)
        // inside it.
        SetGlobal("view_x", 200);
        SetGlobal("view_y", 100);
        SetGlobal("view_xw", 584);
        SetGlobal("view_yh", 316);
        ZMObjectBase* cabin = Make(obj::o_deko_cabin, 400, 300, spr::spr_230);
        // The script's own variable, separate from the built-in sprite_index that Make sets. The
        // break is checked through this one.
        SetInstanceValue(cabin, "sprite", spr::spr_230);
        Set(cabin, "image_yscale", c.yscale);
        const CValue sleeper = Get(Make(obj::o_deko_enemy, 400, 292, spr::spr_641), "id");
        SetInstanceValue(cabin, "hp", 0);
        CallSpy spy({"scr_create_depth", "scr_light_destroy"});
        CallScriptAs(cabin, "scr_deko_step");
        // Unlike a plain decoration, a broken cabin stays as wreckage, so its pointer remains
        // usable for the checks below.
        EXPECT_TRUE(Exists(Get(cabin, "id"))) << c.what;
        EXPECT_FALSE(Exists(sleeper)) << c.what;
        int birds = 0;
        for (const CallSpy::Args& a : spy.Calls("scr_create_depth"))
            if (a[3].real() == obj::o_enemy_bird) {
                ++birds;
                EXPECT_EQ(a[1].real(), c.enemyY) << c.what;
                EXPECT_EQ(a[2].real(), 200) << c.what;
            }
        EXPECT_EQ(birds, 1) << c.what;
        EXPECT_EQ(InstanceValue(cabin, "sprite").real(), spr::spr_237);
        EXPECT_EQ(Get(cabin, "mask_index").real(), spr::spr_1263);
        EXPECT_EQ(InstanceValue(cabin, "explode").real(), 0);
        EXPECT_EQ(spy.Count("scr_light_destroy"), 0u) << "a cabin keeps its light";
        // Drops the records of the first break, so the zero below speaks for the five further
        // calls alone.
        spy.Clear();
        for (int call = 0; call < 5; ++call) CallScriptAs(cabin, "scr_deko_step");
        EXPECT_EQ(spy.Count("scr_create_depth"), 0u) << "a second break never comes";
        CallBuiltin("instance_destroy", {Get(cabin, "id")});
        CallBuiltin("instance_destroy", {obj::o_enemy_bird});
        CallBuiltin("instance_destroy", {obj::o_item_coin});
        CallBuiltin("instance_destroy", {obj::o_fx_explosion_mini});
    }
}

TEST_F(DekoBreakTest, ACabinWithAnotherSpritePaysOutOnce) {
    EnterStage();
    ZMObjectBase* cabin = Make(obj::o_deko_cabin, 400, 300, spr::spr_block);
    SetInstanceValue(cabin, "hp", 0);
    CallSpy spy({"scr_create_depth"});
    // Nothing here resets the cabin between the 100 calls, so a break that could repeat would show
    // up as more than one explosion.
    for (int frame = 0; frame < 100; ++frame) CallScriptAs(cabin, "scr_deko_step");
    int explosions = 0;
    for (const CallSpy::Args& a : spy.Calls("scr_create_depth"))
        if (a[3].real() == obj::o_fx_explosion_mini) ++explosions;
    EXPECT_EQ(explosions, 1);
}

TEST_F(DekoBreakTest, TheBigCabinShowsItsBrokenSpriteAfterTheBreak) {
    EnterStage();
    SetGlobal("view_x", 200);
    SetGlobal("view_y", 100);
    SetGlobal("view_xw", 584);
    SetGlobal("view_yh", 316);
    ZMObjectBase* big = Make(obj::o_deko_cabinbig, 400, 300, spr::spr_242);
    SetInstanceValue(big, "sprite", spr::spr_242);
    SetInstanceValue(big, "hp", 0);
    CallScriptAs(big, "scr_deko_step");
    EXPECT_EQ(InstanceValue(big, "sprite").real(), spr::spr_241);
    ZMObjectBase* swapped = Make(obj::o_deko_cabin, 400, 300, spr::spr_230);
    SetInstanceValue(swapped, "big", 1);
    // Keeps this one from breaking, so the change of sprite_index comes from big alone.
    SetInstanceValue(swapped, "candestroy", 0);
    CallScriptAs(swapped, "scr_deko_step");
    EXPECT_EQ(Get(swapped, "sprite_index").real(), spr::spr_242);
}

// In Cryo Research a cryo cabin with the cryo module inside stays shut until
// the player touches it; one with nothing inside opens at once.
TEST_F(DekoBreakTest, ACryoCabinOverTheCryoModuleOpensOnlyAtThePlayersTouch) {
    Enter(rm::rm_stage_production);
    for (const char* name : {"loading", "pause", "stop", "player_cryo"}) SetGlobal(name, 0);
    SetGlobal("view_x", 200);
    SetGlobal("view_y", 100);
    SetGlobal("view_xw", 584);
    SetGlobal("view_yh", 316);
    // Builds two equal cabins that differ only in place. At x 300 and 500 they are far enough
    // apart for the module at 500 to lie in just one of them.
    const auto cabinAt = [](double x) {
        ZMObjectBase* cabin = Make(obj::o_deko_cabin, x, 300, spr::spr_230);
        SetInstanceValue(cabin, "sprite", spr::spr_230);
        SetInstanceValue(cabin, "cryo", 1);
        SetInstanceValue(cabin, "hp", 10);
        return cabin;
    };
    // Performs the Draw event directly, without running a whole frame, so nothing else in the room
    // moves between checks.
    const auto draw = [](ZMObjectBase* cabin) { Event_Perform(cabin, cabin, EVENT_DRAW, EVENT_DRAW_NORMAL); };
    ZMObjectBase* empty = cabinAt(300);
    ZMObjectBase* shut = cabinAt(500);
    // -4 is the engine's "noone", so this stops the test if the module was not created; without it
    // the second cabin would open like the empty one.
    ASSERT_NE(CallBuiltin("instance_create_depth", {500, 300, 0, obj::o_item_cryo}).toInt(), -4);
    for (int frame = 0; frame < 3; ++frame) draw(empty), draw(shut);
    EXPECT_EQ(InstanceValue(empty, "sprite").real(), spr::spr_237) << "nothing inside: it opens";
    EXPECT_EQ(InstanceValue(shut, "sprite").real(), spr::spr_230) << "the module inside keeps it shut";
    EXPECT_GT(InstanceValue(shut, "hp").real(), 0);
    ZMObjectBase* player = Instance_Find(CallBuiltin("instance_create_depth", {500, 300, 0, obj::o_player}).toInt());
    ASSERT_NE(player, nullptr);
    // Position is set again after creation, so the overlap holds even if the player's creation
    // code moved it.
    Set(player, "x", 500);
    Set(player, "y", 300);
    draw(shut);
    EXPECT_EQ(InstanceValue(shut, "sprite").real(), spr::spr_237) << "the player's touch opens it";
}

// A cabin's dormant psi orb wakes as the psi orb enemy, one enemy more, not
// an inert block.
TEST_F(DekoBreakTest, TheDormantPsiOrbWakesAsThePsiOrbEnemy) {
    EnterStage();
    SetGlobal("view_x", 200);
    SetGlobal("view_y", 100);
    SetGlobal("view_xw", 584);
    SetGlobal("view_yh", 316);
    ZMObjectBase* cabin = Make(obj::o_deko_cabin, 400, 300, spr::spr_230);
    SetInstanceValue(cabin, "sprite", spr::spr_230);
    // The sleeper's sprite decides what wakes: the same object with spr_641 released a bird in the
    // wreckage test.
    Make(obj::o_deko_enemy, 400, 292, spr::psiorb);
    // Counted with the sleeper already placed, so the difference of one is purely what the break
    // adds. Counting by a parent includes its child objects, which proves the orb is a real enemy.
    const double enemies = CallBuiltin("instance_number", {obj::enemy_parent}).real();
    SetInstanceValue(cabin, "hp", 0);
    CallScriptAs(cabin, "scr_deko_step");
    EXPECT_EQ(CallBuiltin("instance_number", {obj::o_enemy_psiorb}).real(), 1);
    EXPECT_EQ(CallBuiltin("instance_number", {obj::enemy_parent}).real(), enemies + 1);
    EXPECT_EQ(std::string(Object_GetName(obj::o_enemy_psiorb)), "o_enemy_psiorb");
}

}  // namespace
