// Block damage and removal: the eight kinds of damage with their sources,
// hit points and breaking with blast, debris and coins, the icicle's fall,
// the container's chain, the falls near and under the player, crushing,
// conveyors, the removal's unlock and sounds, and the wear of placed blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// The stage_unlock row the tests read and write. SetUp puts the same number in stage_id, so a
// removed block records its unlock in this row.
constexpr int kStage = 3;

// Tests place a block and usually a damage source on top of it, then call scr_block_step by hand.
// Results can so be checked after an exact number of steps, with no other frame logic between
// them.
class BlockDamageTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        // A fixed seed makes random choices repeat from run to run.
        CallBuiltin("random_set_seed", {4044});
        for (const char* name : {"stop", "stoptime", "loading", "pause", "inventory", "hardmode", "stage_camx",
                                 "stage_camy", "player_exists", "move_jump_press", "move_down", "move_left",
                                 "move_right", "player_fire", "autoedge", "view_x", "view_y"})
            SetGlobal(name, 0);
        // Far from the blocks, which stand at about 100 to 260, so that no fall is set off by a
        // near player until a test moves these values.
        SetGlobal("playerx", 1000);
        SetGlobal("playery", 1000);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
        SetGlobal("stage_id", kStage);
        // Starts at 0 so that the removal test can see it become 1.
        SetUnlock(6, 0);
    }
    // The changed row is stored back into the table and the table into the global, so the write
    // does not depend on indexing giving a reference.
    static void SetUnlock(int id, double value) {
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kStage];
        row[id] = value;
        table[kStage] = row;
        SetGlobal("stage_unlock", table);
    }
    static double Unlock(int id) {
        const CValue table = GlobalValue("stage_unlock");
        const CValue row = table[kStage];
        return row[id].real();
    }
    // A block of the object held in place, with the kind of damage and hit
    // points given, past its warm-up so that each call is a full step.
    static ZMObjectBase* Target(int32_t object, double kind, double hp, double x = 100, double y = 100) {
        ZMObjectBase* b = Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
        SetInstanceValue(b, "destroyable", kind);
        SetInstanceValue(b, "hp", hp);
        // Keeps the block from falling. 0 is the falling state, and the fall tests use 2 for a
        // block that waits for the player and 3 for a crumbling one.
        SetInstanceValue(b, "bottom", 1);
        SetInstanceValue(b, "twoStep", 3);
        return b;
    }
    // twoStep is reset before each call, so the warm-up never comes between. Tests about the
    // warm-up or about long waits call scr_block_step directly instead.
    static void Step(ZMObjectBase* b, int times = 1) {
        for (int i = 0; i < times; ++i) {
            SetInstanceValue(b, "twoStep", 3);
            Call(b, "scr_block_step");
        }
    }
    // An instance of the source whose box covers the point.
    // (Effects scale and turn themselves in their Create: undone here.)
    static ZMObjectBase* Source(int32_t object, double x, double y) {
        ZMObjectBase* source = Make(object, x - 8, y - 8);
        Set(source, "image_xscale", 1);
        Set(source, "image_yscale", 1);
        Set(source, "image_angle", 0);
        return source;
    }
};

// The player's shots come under the attacks that break destroyable blocks: a
// crate shot at frame after frame breaks.
TEST_F(BlockDamageTest, ThePlayersShotsBreakACrate) {
    ZMObjectBase* crate = Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, obj::o_block_16161}).toInt());
    ASSERT_NE(crate, nullptr);
    ASSERT_EQ(Number(crate, "destroyable"), 1);
    SetInstanceValue(crate, "bottom", 1);
    // The block may be gone after a frame, so the loop asks by id and touches the pointer only
    // once the block is known to exist.
    const double id = Get(crate, "id");
    int frames = 0;
    // The limit of 200 frames ends the loop if the crate never breaks, and the check below then
    // fails.
    while (CallBuiltin("instance_exists", {id}).truth() && frames < 200) {
        Source(obj::o_bullet, Get(crate, "x"), Get(crate, "y"));
        Run(1);
        ++frames;
    }
    EXPECT_LT(frames, 200) << "the crate never broke";
}

TEST_F(BlockDamageTest, EachKindOfDamageHasItsSources) {
    struct Case {
        double kind;
        int32_t source;
        double dy;  // the source's offset below the block
        bool hurts;
    };
    // Rows marked false guard against a kind accepting too much: kind 2 ignores obj_182, 5 ignores
    // the sniper shot, 8 ignores the charged shot, and 0 ignores even the source that hurts kind
    // 1. The two obj_195 rows fix its reach: at 116 it hurts a block at 100, at 117 it does not.
    const Case cases[] = {
        {1, obj::obj_182, 0, true},
        {4, obj::obj_182, 0, true},
        {1, obj::obj_195, 16, true},   // 195 counts one pixel lower
        {1, obj::obj_195, 17, false},
        {2, obj::obj_183, 0, true},
        {2, obj::obj_182, 0, false},
        {3, obj::obj_185, 0, true},
        {5, obj::o_bullet_charge, 0, true},
        {5, obj::o_fx_explosion_dmg_quiet, 0, true},
        {5, obj::o_bullet_sniper, 0, false},
        {6, obj::o_bullet_sniper, 0, true},
        {7, obj::o_weapon_melee_col, 0, true},
        {7, obj::o_bullet_sniper, 0, true},
        {8, obj::o_bullet, 0, true},
        {8, obj::o_bullet_melee, 0, true},
        {8, obj::o_bullet_charge, 0, false},
        {0, obj::obj_182, 0, false},
    };
    for (const Case& c : cases) {
        ZMObjectBase* block = Target(obj::o_block_1616, c.kind, 3);
        // A scratched block takes kind 1 damage whatever its kind, which would spoil the row for
        // kind 0.
        SetInstanceValue(block, "scratch", 0);
        Source(c.source, 100, 100 + c.dy);
        Step(block);
        // One damaging step costs one hit point, 3 to 2, and sets hit.
        EXPECT_EQ(Number(block, "hp"), c.hurts ? 2 : 3) << c.kind << " by " << c.source << " at +" << c.dy;
        EXPECT_EQ(Number(block, "hit"), c.hurts ? 1 : 0) << c.kind << " by " << c.source;
        // Source and block are both removed, so that the next row meets only its own pair.
        CallBuiltin("instance_destroy", {c.source});
        CallBuiltin("instance_destroy", {Get(block, "id")});
        Run(1);
    }
    // A scratched block is hurt by kind 1 sources whatever its kind.
    ZMObjectBase* scratched = Target(obj::o_block_1616, 0, 3);
    Source(obj::obj_182, 100, 100);
    Step(scratched);
    EXPECT_EQ(Number(scratched, "hp"), 2);
}

TEST_F(BlockDamageTest, TheChargeablePlatformMeetsLasersOnlyAfterItsFirstSecond) {
    ZMObjectBase* block = Target(obj::o_block_chaspa, 0, 3);
    SetInstanceValue(block, "platform", 0);
    Source(obj::o_stage_lasermin, 100, 100);
    // The step counts initcd down: 2 becomes 1 and the laser is ignored, then 1 becomes 0 and it
    // costs a hit point. The kind is 0, so the damage comes from the platform's own laser rule.
    SetInstanceValue(block, "initcd", 2);
    Step(block);
    EXPECT_EQ(Number(block, "hp"), 3) << "initcd 1 after this step";
    Step(block);
    EXPECT_EQ(Number(block, "hp"), 2);
}

// Hit points are used up first, and the block breaks on a damaging step that finds 0. With 5, five
// steps leave it standing at 0 and the sixth breaks it; a block given 0 breaks at the first hit,
// which other tests use.
TEST_F(BlockDamageTest, FiveHitPointsBreakOnTheSixthDamagingStepWithItsBlast) {
    struct Case {
        double explode;
        int quiet, explosion, ping;
        size_t shakes;
    };
    // explode picks the blast: 0 gives a ping, 1 an explosion, 2 one quiet explosion, and 3 three
    // quiet ones with a screen shake.
    for (const Case& c : {Case{0, 0, 0, 1, 0}, Case{1, 0, 1, 0, 0}, Case{2, 1, 0, 0, 0}, Case{3, 3, 0, 0, 1}}) {
        // Made anew for each case, so the counts start from nothing.
        CallSpy spy({"scr_fx_screenshake", "scr_create_depth"});
        ZMObjectBase* block = Target(obj::o_block_1616, 1, 5);
        SetInstanceValue(block, "explode", c.explode);
        // A separate switch that makes an explosion of its own, cleared so that the blast counted
        // here comes from explode alone.
        SetInstanceValue(block, "explosion", 0);
        SetInstanceValue(block, "dropcoin", 2);
        Source(obj::obj_182, 100, 100);
        Step(block, 5);
        EXPECT_EQ(Live(obj::o_block_1616), 1);
        EXPECT_EQ(Number(block, "hp"), 0);
        Step(block);
        EXPECT_EQ(Live(obj::o_block_1616), 0) << c.explode;
        // What the block itself made, by object, with the depths.
        int quiet = 0, explosion = 0, ping = 0, parts = 0, coins = 0;
        // Filtering by caller leaves out whatever the effects create themselves. The arguments are
        // x, y, depth and object.
        for (const CallSpy::Args& a : spy.CallsBy("scr_create_depth", block)) {
            const double object = a.at(3).real();
            const double depth = a.at(2).real();
            if (object == obj::o_item_coin) {
                ++coins;
                EXPECT_EQ(a.at(0).real(), 100);
                // Coins appear 8 px above the block's position, 100 - 8 = 92.
                EXPECT_EQ(a.at(1).real(), 92);
            } else if (object == obj::o_fx_parts) {
                ++parts;
                // A greater depth is drawn further back, so debris lies behind and the blast, at
                // -400, in front.
                EXPECT_EQ(depth, 820);
            } else {
                quiet += object == obj::o_fx_explosion_dmg_quiet ? 1 : 0;
                explosion += object == obj::o_fx_explosion ? 1 : 0;
                ping += object == obj::o_fx_ping ? 1 : 0;
                EXPECT_EQ(depth, -400) << object;
            }
        }
        EXPECT_EQ(quiet, c.quiet) << c.explode;
        EXPECT_EQ(explosion, c.explosion) << c.explode;
        EXPECT_EQ(ping, c.ping) << c.explode;
        EXPECT_EQ(spy.Count("scr_fx_screenshake"), c.shakes) << c.explode;
        EXPECT_EQ(parts, 8);
        EXPECT_EQ(coins, 2);
        // Leftovers must go before the next case: obj_182 would keep damaging, and coins and
        // effects would pile up.
        for (int32_t o : {obj::obj_182, obj::o_fx_explosion_dmg_quiet, obj::o_fx_explosion, obj::o_fx_ping,
                          obj::o_fx_parts, obj::o_item_coin})
            CallBuiltin("instance_destroy", {o});
        Run(1);
    }
}

TEST_F(BlockDamageTest, SnowLeavesSnowDebrisAndTheIcicleFallsInsteadOfBreaking) {
    ZMObjectBase* snow = Target(obj::o_blocksnow16, 1, 0);
    Source(obj::obj_182, 100, 100);
    Step(snow);
    EXPECT_EQ(Live(obj::o_fx_parts_snow), 8);
    EXPECT_EQ(Live(obj::o_fx_parts), 0);
    // Stands 100 px from the snow block, out of reach of the source already placed there.
    ZMObjectBase* icicle = Target(obj::o_block_zapfen, 1, 0, 200, 100);
    Source(obj::obj_182, 200, 100);
    Step(icicle);
    // With 0 hit points this hit would break an ordinary block. The icicle instead starts to fall
    // (bottom 0), can no longer be damaged (destroyable 0) and gets 10 hit points.
    EXPECT_EQ(Live(obj::o_block_zapfen), 1);
    EXPECT_EQ(Number(icicle, "bottom"), 0);
    EXPECT_EQ(Number(icicle, "destroyable"), 0);
    EXPECT_EQ(Number(icicle, "hp"), 10);
}

TEST_F(BlockDamageTest, AnExplosiveContainerTakesAScratchBlockWithin23Pixels) {
    for (double distance : {23.0, 24.0}) {
        ZMObjectBase* container = Target(obj::o_block_16161, 1, 0);
        SetInstanceValue(container, "isExplosive", 1);
        // The 16 covers the container's own width, so the blocks stand at 139 and 140. Kind 0
        // keeps the source itself from hurting this one.
        ZMObjectBase* near = Target(obj::o_block_1616, 0, 5, 100 + 16 + distance, 100);
        Source(obj::obj_182, 100, 100);
        Step(container);
        // The container only marks its neighbour. The block acts on iDestroy in a step of its own,
        // which is not run here.
        EXPECT_EQ(Number(near, "iDestroy"), distance < 24 ? 1 : 0) << distance;
        CallBuiltin("instance_destroy", {obj::obj_184});
        CallBuiltin("instance_destroy", {obj::obj_182});
        Run(1);
    }
}

TEST_F(BlockDamageTest, FallsNearAndUnderThePlayer) {
    ZMObjectBase* near = Target(obj::o_block_1616, 0, 5);
    SetInstanceValue(near, "bottom", 2);
    SetGlobal("playerx", 100);
    SetGlobal("playery", 180);
    Step(near);
    EXPECT_EQ(Number(near, "bottom"), 2) << "72 px or more below its box";
    // Two pixels nearer is enough: at 180 the block stays, at 178 it falls and is set to be
    // destroyed on contact.
    SetGlobal("playery", 178);
    Step(near);
    EXPECT_EQ(Number(near, "bottom"), 0);
    EXPECT_EQ(Number(near, "contactDestroy"), 1);
    // A crumbling block with 12 hit points and something on it survives 8
    // full steps and falls on the ninth.
    ZMObjectBase* crumbling = Target(obj::o_block_1616, 0, 12, 200, 100);
    SetInstanceValue(crumbling, "bottom", 3);
    Make(obj::obj_184, 192, 76);  // resting on top of it
    // One character per step, '.' for resting and 'f' for falling, so that a failure shows at
    // which step the block let go.
    std::string trace;
    for (int i = 0; i < 9; ++i) {
        Step(crumbling);
        trace += Number(crumbling, "bottom") == 0 ? 'f' : '.';
    }
    EXPECT_EQ(trace, "........f");
}

TEST_F(BlockDamageTest, AFallingBlockHurtsThePlayerUnlessSoftAndIsRemoved) {
    for (double soft : {0.0, 1.0}) {
        CallSpy spy({"scr_hpup"});
        // The spy answers in place of the script, so only the requested change in health is
        // checked.
        spy.Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
        ZMObjectBase* block = Target(obj::o_block_1616, 0, 5, 100, 60);
        SetInstanceValue(block, "bottom", 0);
        SetInstanceValue(block, "soft", soft);
        // A positive vspeed moves down, towards the player below.
        Set(block, "vspeed", 4);
        Make(obj::o_player, 96, 70);  // its box starts 2 px below the block's
        Step(block);
        // Asserted because the next line reads the first call. Damage arrives as a negative
        // amount, -20; a soft block makes no call at all.
        ASSERT_EQ(spy.Count("scr_hpup"), soft > 0 ? 0u : 1u) << soft;
        if (soft == 0) { EXPECT_EQ(spy.Calls("scr_hpup")[0].at(0).real(), -20); }
        // Being soft spares the player, not the block: it is removed either way.
        EXPECT_EQ(Live(obj::o_block_1616), 0) << soft;
        CallBuiltin("instance_destroy", {obj::o_player});
        Run(1);
    }
}

TEST_F(BlockDamageTest, RemovalSetsTheUnlockOnceAndPlaysTheBlockSounds) {
    CallSpy spy({"scr_sfx"});
    // Both blocks carry the same unlock id, and the second is removed when the unlock is already
    // set.
    for (int i = 0; i < 2; ++i) {
        ZMObjectBase* block = Target(obj::o_blockgrid16, 1, 0, 100 + 40 * i, 100);
        SetInstanceValue(block, "unlockid", 6);
        SetInstanceValue(block, "iDestroy", 1);
        Step(block);
    }
    std::vector<double> sounds;
    for (const CallSpy::Args& a : spy.Calls("scr_sfx")) sounds.push_back(a.at(0).real());
    // Sound 83 goes with each removal, 36 only with an unlock that was not set before: the first
    // block plays 83 and 36, the second 83 alone.
    EXPECT_EQ(sounds, (std::vector<double>{83, 36, 83}));
    EXPECT_EQ(Unlock(6), 1);
    // An unlock id past the stage's row grows it; a negative one writes nothing.
    ZMObjectBase* far = Target(obj::o_block_1616, 0, 0, 200, 100);
    SetInstanceValue(far, "unlockid", 40);
    SetInstanceValue(far, "iDestroy", 1);
    Step(far);
    EXPECT_EQ(Unlock(40), 1);
    ZMObjectBase* negative = Target(obj::o_block_1616, 0, 0, 260, 100);
    SetInstanceValue(negative, "unlockid", -2);
    SetInstanceValue(negative, "iDestroy", 1);
    Step(negative);
    // Covers the last two blocks together: the negative id must not stop the removal.
    EXPECT_EQ(Live(obj::o_block_1616), 0);
}

TEST_F(BlockDamageTest, RemovalRaisesTheEdgesAndDropsTheHandOverAndThePlatform) {
    SetGlobal("player_exists", 0);
    ZMObjectBase* block = Target(obj::o_blockmetal16, 0, 0);
    SetInstanceValue(block, "platform", 1);
    SetInstanceValue(block, "canPlatformSet", 3);
    Step(block);
    const CValue collider = InstanceValue(block, "platform_noplayer");
    // The collider must exist at this point, or finding none after the removal would prove
    // nothing.
    ASSERT_NE(Instance_Find(collider.toInt()), nullptr);
    // Raised by hand so that the removal has something to drop back to 0.
    SetGlobal("canPlatform", 1);
    SetInstanceValue(block, "canPlatformSet", 3);
    SetInstanceValue(block, "iDestroy", 1);
    Step(block);
    EXPECT_EQ(GlobalValue("autoedge").real(), 1);
    EXPECT_EQ(GlobalValue("canPlatform").real(), 0);
    EXPECT_EQ(Live(obj::obj_709), 0);
}

TEST_F(BlockDamageTest, PlayerPlacedBlocksWearAfter300FramesButNotInTheEditorRoom) {
    ZMObjectBase* placed = Target(obj::o_block_1616, 0, 2);
    SetInstanceValue(placed, "createdByPlayer", 1);
    SetInstanceValue(placed, "twoStep", 0);
    // Called without the helper so that the block's own counters run on. No source is present and
    // the kind is 0, so the lost hit point can only be wear: 300 calls cost nothing, the 301st
    // takes one.
    for (int i = 0; i < 300; ++i) Call(placed, "scr_block_step");
    EXPECT_EQ(Number(placed, "hp"), 2);
    Call(placed, "scr_block_step");
    EXPECT_EQ(Number(placed, "hp"), 1);
    Enter(rm::rm_stage_ionVr);
    // A new block is made after the room change instead of using the earlier one again.
    ZMObjectBase* kept = Target(obj::o_block_1616, 0, 2);
    SetInstanceValue(kept, "createdByPlayer", 1);
    // Starting at 0 instead of waiting through a fresh count, the block still loses nothing over
    // 20 steps in this room.
    SetInstanceValue(kept, "createdDestruct", 0);
    for (int i = 0; i < 20; ++i) Call(kept, "scr_block_step");
    EXPECT_EQ(Number(kept, "hp"), 2);
}

TEST_F(BlockDamageTest, FarBelowTheRoomBlocksGoAndALostContainerVanishesWithoutEffects) {
    ZMObjectBase* deep = Target(obj::o_block_1616, 0, 0, 100, 216 + 65);
    SetInstanceValue(deep, "explosion", 1);
    // Puts the block, at 281, inside the view's height, so its removal must follow from the room's
    // height of 216 and not from the view.
    SetGlobal("view_yh", 400);
    Step(deep);
    EXPECT_EQ(Live(obj::o_block_1616), 0);
    ZMObjectBase* lost = Target(obj::o_block_16161, 0, 0, 100, 216 + 101);
    SetInstanceValue(lost, "dropcoin", 2);
    // Still in its warm-up, so the check for a lost container must come before the full step.
    // Being removed this way skips the two coins it carries.
    SetInstanceValue(lost, "twoStep", 0);
    Call(lost, "scr_block_step");
    EXPECT_EQ(Live(obj::o_block_16161), 0);
    EXPECT_EQ(Live(obj::o_item_coin), 0);
    EXPECT_EQ(Live(obj::o_fx_explosion), 1) << "only the first block's explosion";
}

TEST_F(BlockDamageTest, ConveyorsCarryRollingBlocksAndTheEndRemovesThemQuietly) {
    struct Case {
        int32_t belt;
        double dx;
    };
    // The two belts push in opposite directions, one pixel per step: the crate goes from 100 to
    // 101 or to 99.
    for (const Case& c : {Case{obj::o_block_6416_fbr, 1}, Case{obj::o_block_6416_fb, -1}}) {
        ZMObjectBase* crate = Target(obj::o_block_woodbox, 0, 5);
        // A block at rest has bottom 1, as Target sets it. The crate has to be loose for the belt
        // to carry it.
        SetInstanceValue(crate, "bottom", 0);
        Make(c.belt, 92, 108);
        Step(crate);
        EXPECT_EQ(Get(crate, "x"), 100 + c.dx) << c.belt;
        CallBuiltin("instance_destroy", {obj::obj_184});
        Run(1);
    }
    ZMObjectBase* crate = Target(obj::o_block_woodbox, 0, 5);
    SetInstanceValue(crate, "bottom", 0);
    Make(obj::obj_184, 92, 108);
    // Overlaps the crate and acts as the end of the belt. The crate has 5 hit points left, so it
    // goes by removal, not by damage, and leaves no explosion.
    Make(obj::obj_391, 92, 92);
    Step(crate);
    EXPECT_EQ(Live(obj::o_block_woodbox), 0);
    EXPECT_EQ(Live(obj::o_fx_explosion), 0);
}

}  // namespace
