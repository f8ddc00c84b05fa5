// Lance blocks: counted sniper hits open them, a resting shot counts every 5
// frames, points grow back, and a stage whose flag is set opens them at once
// with the husk in the next frame.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/utility_fixture.h"

namespace {

constexpr int kStage = 3;

// The counting tests call scr_lanceblock directly, one call per frame, so hits fall on exact
// frames. The flag test uses whole steps instead, because the husk has to appear there.
class LanceBlockTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage_id", kStage);
        SetUnlock(0);
    }
    // The changed row goes back into the table and the table back into the global, so the write
    // lands even if reading an array yields a copy.
    static void SetUnlock(double value) {
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kStage];
        row[2] = value;
        table[kStage] = row;
        SetGlobal("stage_unlock", table);
    }
    static double Unlock() {
        const CValue table = GlobalValue("stage_unlock");
        const CValue row = table[kStage];
        return row[2].real();
    }
    // The block gets a known sprite and mask, so that a shot made at the same 100, 100 overlaps
    // it. Its unlockid of 2 is the cell that SetUnlock and Unlock use; the two must stay equal.
    static ZMObjectBase* Lance(int32_t object) {
        ZMObjectBase* l = Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, object}).toInt());
        Set(l, "sprite_index", spr::spr_block);
        Set(l, "mask_index", spr::spr_block);
        SetInstanceValue(l, "unlockid", 2);
        return l;
    }
    // Steps the block `frames` times, with a sniper shot inside it on the
    // frames that `hits` marks with 'x'.
    static void Shoot(ZMObjectBase* l, const std::string& hits) {
        for (char c : hits) {
            // The shot exists only around this one call, so each 'x' is a single frame of contact
            // and '.' is a frame without any.
            ZMObjectBase* shot = c == 'x' ? Make(obj::o_bullet_sniper, 100, 100) : nullptr;
            Call(l, "scr_lanceblock");
            if (shot) CallBuiltin("instance_destroy", {Get(shot, "id")});
        }
    }
};

TEST_F(LanceBlockTest, CountedHitsOpenAFullBlock) {
    struct Case {
        int32_t object;
        int hits;
    };
    for (const Case& c : {Case{obj::o_stage_lanceblock, 4}, Case{obj::o_stage_lancebtwo, 3}}) {
        ZMObjectBase* lance = Lance(c.object);
        std::string pattern;
        // Hits stand five frames apart, the rate at which they count. For four hits this gives
        // three groups, 15 frames, and the block must still be closed after them.
        for (int i = 0; i < c.hits - 1; ++i) pattern += "x....";
        Shoot(lance, pattern);
        EXPECT_EQ(Number(lance, "done"), 0) << c.object;
        Shoot(lance, "x");
        EXPECT_EQ(Number(lance, "done"), 1) << c.object;
        EXPECT_EQ(Unlock(), 0) << "written by the next step";
        Shoot(lance, ".");
        EXPECT_EQ(Unlock(), 1);
        // The flag is cleared because a set flag would open the next case's block without any
        // hits.
        SetUnlock(0);
        CallBuiltin("instance_destroy", {Get(lance, "id")});
    }
}

TEST_F(LanceBlockTest, AShotStayingInsideCountsEveryFifthFrame) {
    ZMObjectBase* lance = Lance(obj::o_stage_lanceblock);
    // This shot is left in place for all 16 calls, unlike the ones made by Shoot.
    Make(obj::o_bullet_sniper, 100, 100);
    std::string trace;
    for (int i = 0; i < 16; ++i) {
        Call(lance, "scr_lanceblock");
        trace += std::to_string(static_cast<int>(Number(lance, "hp")));
    }
    // Hits count at calls 1, 6, 11 and 16. The first three bring hp to 2, 1 and 0; the fourth
    // finds hp at 0 and opens the block, which is why done is read only after the last call.
    EXPECT_EQ(trace, "2222211111000000");
    EXPECT_EQ(Number(lance, "done"), 1);
}

TEST_F(LanceBlockTest, PointsGrowBackSoSpreadHitsNeverOpenIt) {
    for (auto [object, gap] : {std::pair{obj::o_stage_lanceblock, 31}, std::pair{obj::o_stage_lancebtwo, 41}}) {
        ZMObjectBase* lance = Lance(object);
        std::string pattern;
        // One hit is followed by gap - 1 empty frames, so hits come every 31 or 41 frames. Twenty
        // of them are far more than the four or three that open a block, so only regrown points
        // can keep it closed.
        for (int i = 0; i < 20; ++i) pattern += "x" + std::string(gap - 1, '.');
        Shoot(lance, pattern);
        EXPECT_EQ(Number(lance, "done"), 0) << object;
        CallBuiltin("instance_destroy", {Get(lance, "id")});
    }
}

TEST_F(LanceBlockTest, ASetFlagOpensItInTheFirstFrameAndTheHuskFollows) {
    SetUnlock(1);
    ZMObjectBase* lance = Lance(obj::o_stage_lanceblock);
    Run(1);
    EXPECT_EQ(Number(lance, "done"), 1);
    // The husk must not be there yet: the first step opens the block and the second one makes the
    // husk.
    EXPECT_EQ(Live(obj::obj_245), 0);
    Run(1);
    ASSERT_EQ(Live(obj::obj_245), 1);
    ZMObjectBase* husk = FirstInstance(obj::obj_245);
    EXPECT_EQ(Get(husk, "sprite_index"), spr::spr_block);
    EXPECT_EQ(Get(husk, "image_speed"), 0);
    EXPECT_EQ(Get(husk, "image_index"), 0);
    // Three more steps show that the open block does not make a husk again on every step.
    Run(3);
    EXPECT_EQ(Live(obj::obj_245), 1);
}

}  // namespace
