// The Path of Fire room code on the real room: one arrival kept by whether the
// player came from the Spike Canyon, the room's light and rain on every start,
// the settings every code gives (exits, chests, falling pieces, fire pillars,
// pads, the hatch and its block, the scan marker), and the ladder pieces'
// sprites, given by pre-create codes and kept through their create event.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* PathOfFirePlaced(int32_t n) { return RoomCode_Instance(n); }

class PathOfFireRoomCodeTest : public UtilityTest {
protected:
    void EnterFrom(int32_t room) {
        SetGlobal("stage_prev", room);
        Enter(rm::rm_stage_ionBypath);
    }
};

TEST_F(PathOfFireRoomCodeTest, OneArrivalStaysAndEveryStartSetsTheLight) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept, removed;
    } arrivals[] = {
        {"from the Spike Canyon", rm::rm_stage_ionByup, 56, 0},
        {"from the Byron Portal", rm::rm_stage_ionByron, 0, 56},
        {"a load", rm::rm_saveslot, 0, 56},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 64);
        EnterFrom(a.from);
        ASSERT_TRUE(RoomCode_Placed(a.kept) && RoomCode_Placed(a.removed));
        EXPECT_NE(PathOfFirePlaced(a.kept), nullptr);
        EXPECT_EQ(PathOfFirePlaced(a.removed), nullptr);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    }
}

TEST_F(PathOfFireRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_ionByron);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {
        {1, "destination", rm::rm_stage_ionByup},
        {14, "destination", rm::rm_stage_ionByron},
        {2, "lid", 1},
        {4, "lid", 3},
        {4, "myid", 60},
        {4, "myStrength", 2},
        {5, "lid", 2},
        {5, "myid", 28},
        {23, "lid", 4},
        {71, "lid", 5},
        {76, "lid", 6},
        {41, "moveDist", 256},
        {42, "moveDist", 64},
        {42, "moveDir", -1},
        {43, "moveDist", 64},
        {52, "unlockid", 1},
        {52, "spawn", 3},
        {57, "ladderkill", 1},
        {77, "corrX", 16},
        {77, "scanOb", obj::o_block_6416},
        {77, "platform", 1},
    };
    for (int32_t n : {3, 6, 7, 9, 22, 50, 51, 78}) settings.push_back({n, "iFall", 1});
    for (int32_t n : {10, 11, 12, 13}) settings.push_back({n, "iRepeat", 1});
    // The still pads get a travel distance of 0, not their object's default.
    for (int32_t n : {8, 53, 54, 55}) settings.push_back({n, "moveDist", 0});
    for (const Setting& s : settings) {
        ZMObjectBase* it = PathOfFirePlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    EXPECT_EQ(InstanceValue(PathOfFirePlaced(52), "showMsg"), CallScript("scr_text", {367}));
}

TEST_F(PathOfFireRoomCodeTest, TheLadderPiecesGetTheirSpritesBeforeCreate) {
    EnterFrom(rm::rm_stage_ionByron);
    const std::vector<int32_t> blinking = {15, 16, 18, 19, 20, 24, 25, 27, 28, 30, 31, 32, 34, 35, 36, 38,
                                           39, 44, 46, 48, 58, 59, 61, 62, 63, 65, 66, 67, 69, 70, 73};
    const std::vector<int32_t> plain = {17, 21, 26, 29, 33, 37, 40, 45, 47, 49, 60, 64, 68, 72, 74, 75};
    for (const auto& group : {std::make_pair(&blinking, spr::spr_1413), std::make_pair(&plain, spr::spr_127)}) {
        for (int32_t n : *group.first) {
            const RoomPlacedInstance* placed = RoomCode_Record(n);
            ASSERT_NE(placed, nullptr) << n;
            EXPECT_GE(placed->preCreateCode, 0) << n;
            ZMObjectBase* piece = PathOfFirePlaced(n);
            ASSERT_NE(piece, nullptr) << n;
            EXPECT_EQ(Get(piece, "sprite_index"), group.second) << "the create event kept the sprite of code " << n;
        }
    }
}

}  // namespace
