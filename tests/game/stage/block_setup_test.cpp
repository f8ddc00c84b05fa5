// The block set-up: each object's settings, the defaults of an object without
// settings, the entrance room's loose blocks, the upright 64 px block, hard
// mode's bigger blast, the mirrored crumbling block and the scanner entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Sets up one block at a time through scr_block_init and reads back the variables it leaves on the
// instance. SetUp fixes the random seed and the two globals the set-up depends on here, and a test
// that needs another hard mode, room or angle changes it before it calls Block. Creating the
// instance already runs the set-up once through its Create event, so the call inside Block is the
// second run on the same instance, and the checks see the result of that one.
class BlockSetupTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this test the
        // calls below would run on a game that never started.
        if (HasFatalFailure()) return;
        // The set-up draws random values (timer, damage frame, coins, mirroring). A fixed seed
        // makes each run draw the same ones, so the range and count checks cannot pass one time
        // and fail the next.
        CallBuiltin("random_set_seed", {4044});
        SetGlobal("hardmode", 0);
        // DefaultsAndTheDrawsOfTheSetUp expects this 2 again in the block's blockset.
        SetGlobal("blocktype", 2);
    }
    // An instance of the object with its own sprite, set up.
    static ZMObjectBase* Block(int32_t object, double angle = 0) {
        // The fractions are there for the rounding check: 40.4 must go down to 40 and 60.6 up to
        // 61.
        ZMObjectBase* block = Instance_Find(CallBuiltin("instance_create_depth", {40.4, 60.6, 0, object}).toInt());
        // The angle can only be set once the instance exists, and by then Create has run with
        // angle 0. The explicit set-up below is therefore the run that sees the wanted angle.
        Set(block, "image_angle", angle);
        Call(block, "scr_block_init");
        return block;
    }
};

// Walks a table with one row per object. The checks are EXPECTs, so one wrong setting does not
// hide the rows after it, and each message carries the object's number because the line alone
// would not tell which row failed.
TEST_F(BlockSetupTest, EachObjectGetsItsSettingsAndFullHitPoints) {
    struct Case {
        int32_t object;
        // The columns follow the order of the initializers below, all plain numbers, so a swapped
        // pair would still compile. In this table each row with canMove 1 has bottom 0, but not
        // the other way round: o_blocksand16, o_blocksnow16 and o_block_charge have bottom 0 and
        // canMove 0.
        double sprite, hpmax, destroyable, explode, bottom, canMove, platform, autoedgeVar;
    };
    const Case cases[] = {
        {obj::objBlockIon128, spr::spr_1563, 5, 0, 0, 1, 0, 0, 0},
        {obj::obj_24, spr::spr_1268, 5, 0, 0, 1, 0, 0, 0},
        {obj::obj_298, spr::spr_705, 5, 0, 0, 1, 0, 0, 0},
        {obj::obj_475, spr::spr_233, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_1616, spr::spr_95, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_spike, spr::spr_152, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_round16, spr::spr_100, 5, 1, 1, 0, 1, 0, 0},
        {obj::o_block_1616_switch, spr::spr_112, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_fall, spr::spr_173, 4, 2, 0, 1, 0, 0, 0},
        {obj::o_block_16162, spr::spr_113, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_16161, spr::spr_104, 5, 1, 1, 0, 1, 0, 0},
        {obj::o_block_1616nocol, spr::spr_105, 5, 1, 1, 0, 1, 0, 0},
        {obj::o_block_16explo, spr::spr_110, 5, 1, 3, 0, 1, 0, 0},
        {obj::o_block_woodbox, spr::spr_103, 5, 1, 1, 0, 1, 0, 0},
        {obj::o_block_woodexplo, spr::spr_102, 5, 1, 3, 0, 1, 0, 0},
        {obj::o_block_6416, spr::spr_116, 6, 0, 0, 1, 0, 0, 0},
        {obj::o_blockmetal_6416, spr::spr_118, 6, 0, 0, 1, 0, 0, 0},
        {obj::o_blockmetal_1664, spr::spr_121, 6, 0, 0, 1, 0, 0, 0},
        {obj::o_blockmetal16, spr::spr_187, 12, 0, 0, 1, 0, 0, 1},
        {obj::o_block_4816, spr::spr_145, 6, 0, 0, 1, 0, 0, 0},
        {obj::o_block_6416e, spr::spr_131, 6, 0, 0, 1, 0, 0, 0},
        {obj::o_block_6416m, spr::spr_136, 6, 0, 0, 1, 0, 0, 0},
        {obj::o_block_1664, spr::spr_133, 6, 0, 0, 1, 0, 0, 0},
        {obj::o_block_6416_fb, spr::spr_139, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_6416_fbr, spr::spr_141, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_64161, spr::spr_135, 9, 1, 0, 1, 0, 0, 0},
        {obj::o_block_64163, spr::spr_116, 12, 0, 0, 1, 0, 0, 0},
        {obj::o_block_64162, spr::spr_136, 12, 0, 0, 1, 0, 0, 0},
        {obj::o_block_128ftb, spr::spr_96, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_16ftb, spr::spr_97, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_16eftb, spr::spr_98, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_16iftb, spr::spr_99, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_desert, spr::spr_160, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_blocksand6416, spr::spr_171, 12, 1, 0, 1, 0, 0, 1},
        {obj::o_blocknature16, spr::spr_166, 12, 0, 0, 1, 0, 0, 1},
        {obj::o_blockpurple16, spr::spr_170, 12, 0, 0, 1, 0, 0, 1},
        {obj::o_blockmetal64, spr::spr_197, 12, 0, 0, 1, 0, 0, 0},
        {obj::o_blockmetal48, spr::spr_196, 12, 0, 0, 1, 0, 0, 0},
        {obj::o_blockcastle16, spr::spr_182, 12, 0, 0, 1, 0, 0, 1},
        {obj::o_blockstone16, spr::spr_177, 12, 0, 0, 1, 0, 0, 1},
        {obj::o_blocksand16, spr::spr_171, 1, 1, 0, 0, 0, 0, 1},
        {obj::o_blockvr16, spr::spr_188, 4, 0, 0, 1, 0, 0, 1},
        {obj::o_blockvred16, spr::spr_189, 1, 1, 0, 1, 0, 0, 1},
        {obj::o_blockice16, spr::spr_175, 12, 0, 0, 1, 0, 0, 1},
        {obj::o_blockglas16, spr::spr_174, 6, 1, 0, 1, 0, 0, 1},
        {obj::o_blocksnow16, spr::spr_179, 2, 1, 0, 0, 0, 0, 1},
        {obj::o_blocktech16, spr::spr_184, 6, 1, 0, 1, 0, 0, 1},
        {obj::o_blockcyber16, spr::spr_186, 12, 0, 0, 1, 0, 0, 1},
        {obj::o_block_charge, spr::spr_106, 8, 5, 3, 0, 0, 0, 0},
        {obj::o_block_chaspa, spr::spr_107, 1, 0, 0, 1, 0, 1, 0},
        {obj::o_blockgrid16, spr::spr_183, 2, 1, 0, 1, 0, 0, 1},
        {obj::o_block_container, spr::spr_90, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_blockzug, spr::spr_194, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_block_zapfen, spr::spr_164, 8, 1, 0, 1, 0, 0, 0},
        {obj::o_block_64164, spr::spr_91, 12, 0, 0, 1, 0, 0, 0},
        {obj::o_block_setup, spr::spr_89, 5, 0, 0, 1, 0, 0, 0},
        {obj::o_supercar, spr::spr_520, 5, 0, 0, 1, 0, 0, 0},
        {obj::objBlockTechfly, spr::spr_820, 5, 0, 0, 1, 0, 1, 0},
        // No settings: its own sprite, 5 hit points, held in place, unbreakable.
        {obj::obj_690, -1, 5, 0, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ZMObjectBase* block = Block(c.object);
        const std::string at = "object " + std::to_string(c.object);
        // A fresh block starts at full hit points, so hp and hpmax are both held against the one
        // hpmax column.
        EXPECT_EQ(Number(block, "hp"), c.hpmax) << at;
        EXPECT_EQ(Number(block, "hpmax"), c.hpmax) << at;
        EXPECT_EQ(Number(block, "sprite"), c.sprite) << at;
        // The collision mask is set to the same sprite as the picture. For obj_690 both are -1,
        // which in GameMaker means no sprite and no mask of its own.
        EXPECT_EQ(Get(block, "mask_index"), c.sprite) << at;
        EXPECT_EQ(Number(block, "destroyable"), c.destroyable) << at;
        // destroyableSet holds the same number as destroyable right after the set-up, so one
        // column serves both.
        EXPECT_EQ(Number(block, "destroyableSet"), c.destroyable) << at;
        EXPECT_EQ(Number(block, "explode"), c.explode) << at;
        EXPECT_EQ(Number(block, "bottom"), c.bottom) << at;
        EXPECT_EQ(Number(block, "canMove"), c.canMove) << at;
        EXPECT_EQ(Number(block, "platform"), c.platform) << at;
        EXPECT_EQ(Number(block, "autoedgeVar"), c.autoedgeVar) << at;
        // autoedge_update starts out equal to autoedgeVar, so only the blocks with a 1 in the last
        // column begin with an update pending.
        EXPECT_EQ(Number(block, "autoedge_update"), c.autoedgeVar) << at;
        // The block's scan id (the set-up block is never scanned).
        const double scanId =
            c.object == obj::o_block_setup ? -1 : CallScriptAs(block, "scrScanGetIdExt", {c.object}).real();
        // The expected id comes from the same script the set-up uses, so this proves that the
        // block stores the answer, not that the scan table is right. The container row below is
        // the one place where a literal id is pinned.
        EXPECT_EQ(Number(block, "canScanThis"), scanId) << at;
        if (c.object == obj::o_block_container) {
            EXPECT_EQ(scanId, 1) << "the first row of the scan table";
        }
        // The coin count is drawn per block, so only the set of possible results is checked.
        const double coins = Number(block, "dropcoin");
        EXPECT_TRUE(coins == 0 || coins == 1 || coins == 2) << at;
        EXPECT_EQ(Get(block, "image_speed"), 0) << at;
    }
    // A script error may leave the variables above untouched, so the whole run over the table must
    // also end with an empty error text.
    EXPECT_EQ(Errors(), "");
}

// Sets up the object without settings 40 times. The random values are checked on each of the 40,
// the fixed defaults on the first one only.
TEST_F(BlockSetupTest, DefaultsAndTheDrawsOfTheSetUp) {
    std::vector<double> timers;
    for (int i = 0; i < 40; ++i) {
        ZMObjectBase* block = Block(obj::obj_690);
        timers.push_back(Number(block, "setTimer"));
        const double img = Number(block, "destroimg");
        EXPECT_TRUE(img == 1 || img == 2);
        // From here on the values do not depend on a draw, so one block is enough.
        if (i > 0) continue;
        EXPECT_EQ(Get(block, "x"), 40) << "rounded to whole pixels";
        EXPECT_EQ(Get(block, "y"), 61);
        // 40.4 has no exact binary form, hence the tolerance instead of an exact comparison.
        EXPECT_NEAR(Number(block, "xx"), 40.4, 1e-4) << "the position before rounding";
        // Reading a variable that was never set is an error in the scripts, so the set-up has to
        // give each of these some value even where the value itself is not checked below.
        for (const char* name : {"mo_dist_max", "updowa", "mylight", "platform_noplayer", "waterBlock", "imspd",
                                 "initcd", "createdDestruct", "blockset", "unlockmin", "dir", "fallDistance"})
            EXPECT_FALSE(InstanceValue(block, name).isUndefined()) << name;
        EXPECT_EQ(Number(block, "mo_dist_max"), 120);
        EXPECT_EQ(Number(block, "updowa"), 60);
        // -1 stands for no collision instance yet; the block step later stores the id of the one
        // it makes here.
        EXPECT_EQ(Number(block, "platform_noplayer"), -1);
        EXPECT_EQ(Number(block, "blockset"), 2);
        // The counter behind the rest schedule starts at 0, which is why a new block takes its
        // first full step on the fourth call.
        EXPECT_EQ(Number(block, "twoStep"), 0);
        EXPECT_EQ(Number(block, "stop_update"), 0) << "the freeze set-up ran";
        EXPECT_EQ(Number(block, "haveScanned"), 0) << "the scanner set-up ran";
    }
    for (double t : timers) {
        // Both ends are allowed: 120 and 240 are valid draws.
        EXPECT_GE(t, 120);
        EXPECT_LE(t, 240);
        // The cast drops any fraction, so 150 equals itself and 150.5 would fail. The timer has to
        // be a whole number of frames.
        EXPECT_EQ(t, static_cast<int>(t));
    }
}

TEST_F(BlockSetupTest, AnUpright64PixelBlockTakesTheTallSprite) {
    struct Case {
        double angle;
        // outAngle is the angle after the set-up, which differs from the one passed in when the
        // sprite is swapped.
        double sprite, outAngle, spw, sph;
    };
    // At 90 or 270 the 64 by 16 block becomes the 16 by 64 sprite and its angle goes back to 0;
    // keeping the angle would turn the tall sprite flat again. At 180 the block is still lying, so
    // it keeps spr_116 and its angle.
    for (const Case& c : {Case{90, spr::spr_132, 0, 16, 64}, Case{270, spr::spr_132, 0, 16, 64},
                          Case{180, spr::spr_116, 180, 64, 16}, Case{0, spr::spr_116, 0, 64, 16}}) {
        ZMObjectBase* block = Block(obj::o_block_6416, c.angle);
        EXPECT_EQ(Number(block, "sprite"), c.sprite) << c.angle;
        EXPECT_EQ(Get(block, "sprite_index"), c.sprite) << c.angle;
        EXPECT_EQ(Get(block, "mask_index"), c.sprite) << c.angle;
        EXPECT_EQ(Get(block, "image_angle"), c.outAngle) << c.angle;
        // spw and sph are the stored width and height and must change with the sprite: angle 90
        // gives 16 and 64, angle 180 gives 64 and 16.
        EXPECT_EQ(Number(block, "spw"), c.spw) << c.angle;
        EXPECT_EQ(Number(block, "sph"), c.sph) << c.angle;
    }
}

TEST_F(BlockSetupTest, HardModeBigBlastCrumblingMirrorAndTheSetupBlockScan) {
    for (double hard : {0.0, 1.0}) {
        // Set before Block, because the set-up reads hard mode once and stores the outcome in
        // explode.
        SetGlobal("hardmode", hard);
        EXPECT_EQ(Number(Block(obj::o_block_1616nocol), "explode"), hard > 0 ? 3 : 1);
    }
    // Counts how many of 40 crumbling blocks come out mirrored. A fair draw gives about 20, and
    // the strict bounds below accept 6 to 34, so they catch a draw that is stuck or badly skewed
    // without depending on the exact sequence.
    int mirrored = 0;
    for (int i = 0; i < 40; ++i) {
        const double scale = Get(Block(obj::o_block_fall), "image_xscale");
        EXPECT_TRUE(scale == 1 || scale == -1);
        mirrored += scale < 0 ? 1 : 0;
        // The plain block is the control: it must never be mirrored.
        EXPECT_EQ(Get(Block(obj::o_block_1616), "image_xscale"), 1);
    }
    EXPECT_GT(mirrored, 5);
    EXPECT_LT(mirrored, 35);
    // The scanner's entry of the object, except for the set-up block.
    CallSpy spy({"scrScanGetIdExt"});
    // The made-up id 7 shows that canScanThis is taken from the script's answer.
    spy.Answer("scrScanGetIdExt", [](const CallSpy::Args&) { return CValue(7); });
    EXPECT_EQ(Number(Block(obj::o_block_1616), "canScanThis"), 7);
    // The script answers 7 for this block as well, and is called for it, yet the block ends up
    // with -1.
    EXPECT_EQ(Number(Block(obj::o_block_setup), "canScanThis"), -1);
    // Two blocks with two set-ups each make 4 calls. This is an ASSERT because the next line reads
    // index 3, which would be out of range with fewer calls.
    ASSERT_EQ(spy.Count("scrScanGetIdExt"), 4u) << "each block's Create and the call here";
    // Index 3 is the last call, the explicit set-up of the second block, and its argument is the
    // block's object.
    EXPECT_EQ(spy.Calls("scrScanGetIdExt")[3].at(0).real(), obj::o_block_setup);
}

TEST_F(BlockSetupTest, InTheEntranceRoomLooseBlocksFallAndNothingFloats) {
    // The room has to be entered before the blocks are made, since the set-up looks at the current
    // room.
    Enter(rm::rm_stage_entrance);
    struct Case {
        int32_t object;
        double bottom;
    };
    // obj_690 and o_block_6416 have bottom 1 in the settings table and drop to 0 here, while
    // o_blockmetal16 and o_block_fall keep their 1. The last two are 0 in any room and must stay
    // so.
    for (const Case& c : {Case{obj::obj_690, 0}, Case{obj::o_block_6416, 0}, Case{obj::o_blockmetal16, 1},
                          Case{obj::o_block_fall, 1}, Case{obj::o_block_16161, 0}, Case{obj::o_block_woodbox, 0}}) {
        ZMObjectBase* block = Block(c.object);
        EXPECT_EQ(Number(block, "bottom"), c.bottom) << c.object;
        EXPECT_EQ(Number(block, "canswim"), 0) << c.object;
    }
}

}  // namespace
