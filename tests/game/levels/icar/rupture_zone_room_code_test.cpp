// The Rupture Zone room code on the real room: the light and the snow on every
// start, the snow cap of the middle ledge drawn snowy, the settings the codes
// give (drain, links, movers, pad, teleporters, chests, crates), the two drawn
// chests and the wheeler's path of two fixed points over the rest of its list.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the Rupture Zone room from rm_stage_ionSonic and checks its light and snow, the look of
// the ledge's cap, the coded settings, two chest draws and one wheeler's path. EnterFromSubZero
// fixes the way in, so a test changes only the globals it is about. Instances are looked up by
// code number after the entry. The chest test needs its spy in place before that, and the path
// test also reads the room's own placement record to know where the wheeler began.
ZMObjectBase* RuptureZonePlaced(int32_t n) { return RoomCode_Instance(n); }

// The code numbers of the blocks that make up the cap. They are not one run, because the numbers
// between them belong to other things, such as the chests at 4 and 7.
constexpr int32_t kRuptureZoneSnowCap[] = {0, 1, 2, 3, 5, 6, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 46, 47};

class RuptureZoneRoomCodeTest : public UtilityTest {
protected:
    void EnterFromSubZero() {
        SetGlobal("stage_prev", rm::rm_stage_ionSonic);
        Enter(rm::rm_stage_jump);
    }
};

TEST_F(RuptureZoneRoomCodeTest, EveryStartTurnsTheDarknessOffAndLetsItSnow) {
    for (double darkness : {0.0, 0.8}) {
        SetGlobal("darkness", darkness);
        // Snow is put back to 0 in each pass. The first entry leaves it at 64, so without this the
        // second pass would already start at the expected value.
        SetGlobal("snow", 0);
        EnterFromSubZero();
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 64);
    }
}

TEST_F(RuptureZoneRoomCodeTest, TheMiddleLedgesCapIsDrawnSnowy) {
    EnterFromSubZero();
    // The sprite is read after two frames, not straight after the entry, so that the blocks have
    // had time to take their look.
    Run(2);
    for (int32_t n : kRuptureZoneSnowCap) {
        ZMObjectBase* block = RuptureZonePlaced(n);
        ASSERT_NE(block, nullptr) << n;
        EXPECT_EQ(Get(block, "sprite_index"), spr::spr_176) << "code " << n;
    }
}

TEST_F(RuptureZoneRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFromSubZero();
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {4, "lid", 1},          {7, "lid", 3},           {8, "lid", 5},           {9, "unlockid", 1},
        {10, "lid", 6},         {10, "sBig", 1},         {11, "unlockid", 1},     {12, "unlockid", 2},
        {13, "tarx", 745},      {13, "tary", 455},       {14, "destination", rm::rm_stage_ionSonic},
        {15, "unlockid", 3},    {16, "unlockid", 1},     {17, "unlockid", 2},     {19, "unlockid", 4},
        {20, "mo_dist_max", 224}, {20, "bottom", 1},     {20, "move", 1},         {21, "mo_dist_max", 256},
        {21, "bottom", 1},      {21, "move", 1},         {22, "tarx", 55},        {22, "tary", 600},
        {18, "ladderkill", 1}, {23, "tid", 2},         {24, "lid", 2},          {25, "lid", 4},          {26, "lid", 7},
        {27, "tarx", 1440},     {27, "tary", 600},       {39, "moveDir", -1},     {39, "moveDist", 96},
        {40, "destroyable", 5}, {41, "lid", 8},          {42, "lid", 9},          {42, "myid", 3},
        {43, "unlockid", 5},    {44, "unlockid", 5},     {45, "points", 1},       {48, "sBig", 1},
        {49, "lid", 10},        {50, "lid", 11},         {51, "lid", 12},         {51, "sBig", 1},
        {51, "iKarma", -3},     {52, "destroyable", 1},  {53, "destroyable", 1},
    };
    // Rows with the same number check several variables of one instance: code 20 must have a range
    // of 224, bottom 1 and move 1 at once.
    for (const auto& s : settings) {
        ZMObjectBase* it = RuptureZonePlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The movers set off leftwards.
    for (int32_t n : {20, 21}) EXPECT_EQ(Number(RuptureZonePlaced(n), "dir"), -1) << n;
}

TEST_F(RuptureZoneRoomCodeTest, TwoChestsDrawFromTheirKindOnEachEntry) {
    // The spy must be set up before the entry, or the draws made while the room starts would go
    // unrecorded.
    CallSpy spy({"scr_inv_get_drop"});
    EnterFromSubZero();
    const struct {
        int32_t n;
        // The third argument of the draw call, the only one that differs between the two chests;
        // the first two must be 1 and 2 for both.
        double kind;
    } drawn[] = {{25, 0}, {41, 1}};
    for (const auto& d : drawn) {
        ZMObjectBase* chest = RuptureZonePlaced(d.n);
        ASSERT_NE(chest, nullptr) << d.n;
        const auto calls = spy.CallsBy("scr_inv_get_drop", chest);
        // The count is asserted before calls[0] is read, so a chest that drew nothing ends the
        // test instead of indexing an empty list.
        ASSERT_EQ(calls.size(), 1u) << d.n;
        EXPECT_EQ(calls[0].at(0).real(), 1) << d.n;
        EXPECT_EQ(calls[0].at(1).real(), 2) << d.n;
        EXPECT_EQ(calls[0].at(2).real(), d.kind) << d.n;
        // The real draw picks the item, so the id is only required to be above zero.
        EXPECT_GT(Number(chest, "myid"), 0) << d.n;
    }
}

TEST_F(RuptureZoneRoomCodeTest, TheWheelersPathIsTwoFixedPointsOverItsOwnList) {
    EnterFromSubZero();
    ZMObjectBase* wheeler = RuptureZonePlaced(45);
    ASSERT_NE(wheeler, nullptr);
    const RoomPlacedInstance* placed = RoomCode_Record(45);
    ASSERT_NE(placed, nullptr);
    // The wheeler's own list starts where it was placed. If that x were 208, its own point could
    // pass for the fixed first one, so the test requires them to differ.
    ASSERT_NE(placed->x, 208) << "the wheeler stands off its first point, so its own list shows";
    const CValue cpo = InstanceValue(wheeler, "cpo");
    ASSERT_TRUE(cpo.isArray());
    const struct {
        int32_t i;
        // Points 0 and 1 are the fixed ends of a level path at y 608. Point 2 must still hold the
        // placed position, which shows that the code wrote over the first two entries and did not
        // replace the whole list.
        double x, y;
    } points[] = {{0, 208, 608}, {1, 552, 608}, {2, double(placed->x), double(placed->y)}};
    for (const auto& p : points) {
        const CValue point = cpo[p.i];
        ASSERT_TRUE(point.isArray()) << p.i;
        EXPECT_EQ(CValue(point[0]).real(), p.x) << "point " << p.i;
        EXPECT_EQ(CValue(point[1]).real(), p.y) << "point " << p.i;
    }
}

}  // namespace
