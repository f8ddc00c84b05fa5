// The Steam Ravine room code on the real room: exactly one arrival kept by
// whether the player came from Excavation, no darkness, rain or snow on every
// start, the enemies of difficulty 1 and 2, and the settings every code gives:
// exits, the blocks the ladders clear, terminals, one-way and breakable blocks,
// the mover and the moving pads, doors and switches by flag, the folded ladder,
// teleporters, loot, the lasers and the uplink counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Runs the real ravine room and checks what its numbered codes did: which instances stayed, which
// settings they hold, and how the hatch reacts later to a story flag. EnterFrom writes the
// previous room and the difficulty before the room starts, as the codes choose by them. SetFlag is
// used the other way round, after entry, and writes into the row of stage_unlock picked by
// kSteamRavineStage.
constexpr int32_t kSteamRavineStage = 29;

ZMObjectBase* SteamRavinePlaced(int32_t n) { return RoomCode_Instance(n); }

class SteamRavineRoomCodeTest : public UtilityTest {
protected:
    void EnterFrom(int32_t room, double hardmode = 0) {
        SetGlobal("stage_prev", room);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_fall);
    }
    static void SetFlag(int32_t flag) {
        CValue unlock = GlobalValue("stage_unlock");
        // The row is reused if the table reaches it, which keeps its other flags; a table of
        // length 29 ends at index 28, so an empty value is used instead. Row and table are both
        // stored back afterwards, so the new flag reaches the global.
        CValue row = unlock.isArray() && unlock.length() > kSteamRavineStage ? CValue(unlock[kSteamRavineStage]) : CValue();
        row[flag] = 1;
        unlock[kSteamRavineStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(SteamRavineRoomCodeTest, ExactlyOneArrivalStaysAndEveryStartIsClear) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept, removed;
    } arrivals[] = {
        {"from Excavation", rm::rm_stage_underground, 40, 0},
        {"from The Descent", rm::rm_stage_descent, 0, 40},
        {"a load", rm::rm_saveslot, 0, 40},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        SetGlobal("darkness", 0.7);
        SetGlobal("rain", 64);
        SetGlobal("snow", 1);
        EnterFrom(a.from);
        // Both codes must belong to the room, or the null expected for the removed one would prove
        // nothing.
        ASSERT_TRUE(RoomCode_Placed(a.kept) && RoomCode_Placed(a.removed));
        EXPECT_NE(SteamRavinePlaced(a.kept), nullptr);
        EXPECT_EQ(SteamRavinePlaced(a.removed), nullptr);
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        for (const char* global : {"darkness", "rain", "snow"}) {
            // The kind is checked too, because a value of another type could also read as 0
            // through real().
            EXPECT_EQ(GlobalValue(global).kind(), uint32_t(VALUE_REAL)) << global;
            EXPECT_EQ(GlobalValue(global).real(), 0) << global;
        }
    }
}

TEST_F(SteamRavineRoomCodeTest, TheHardModeEnemiesComeByTheirLevel) {
    const struct {
        double hardmode;
        // The levels add up: codes 41, 42, 46 and 49 come at 1 and stay at 2, where 43 and 50 join
        // them.
        std::vector<int32_t> kept, removed;
    } levels[] = {
        {0, {}, {41, 42, 43, 46, 49, 50}},
        {1, {41, 42, 46, 49}, {43, 50}},
        {2, {41, 42, 43, 46, 49, 50}, {}},
    };
    for (const auto& l : levels) {
        SCOPED_TRACE(l.hardmode);
        EnterFrom(rm::rm_stage_descent, l.hardmode);
        for (int32_t n : l.kept) EXPECT_NE(SteamRavinePlaced(n), nullptr) << "code " << n;
        for (int32_t n : l.removed) {
            EXPECT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(SteamRavinePlaced(n), nullptr) << "code " << n;
        }
    }
}

TEST_F(SteamRavineRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_descent);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {
        {17, "destination", rm::rm_stage_descent},
        {29, "destination", rm::rm_stage_underground},
        {2, "tid", 1},
        {13, "tid", 2},
        {37, "tid", 3},
        {37, "lvlup", 1},
        {56, "tid", 4},
        {4, "mo_dist_max", 120},
        {4, "bottom", 1},
        {4, "move", 1},
        {4, "dir", -1},
        {6, "lid", 1},
        {27, "lid", 2},
        {27, "myid", 41},
        {52, "lid", 3},
        {52, "myid", 33},
        {52, "myStrength", 4},
        {53, "lid", 4},
        {53, "myid", 19},
        {54, "lid", 5},
        {54, "sBig", 1},
        {55, "lid", 6},
        {1, "ladderkill", 1},
        {8, "ladderkill", 1},
        {18, "unlockid", 1},
        {18, "spawn", 2},
        {18, "hide", 1},
        {22, "moveDir", 1},
        {23, "moveDir", -1},
        {24, "moveDir", 1},
        {59, "unlockid", 6},
        {60, "unlockid", 6},
        {60, "iTerminal", 1},
    };
    // Doors and switches by the flag that links them.
    const struct {
        // Each flag fans out into one unlockid row per code, so flag 3 gives three rows, for codes
        // 10, 12 and 20. Codes 18, 59 and 60 have their flags in the table above.
        int32_t flag;
        std::vector<int32_t> codes;
    } flags[] = {{1, {28}}, {2, {19, 25}}, {3, {10, 12, 20}}, {4, {9, 11, 21}}, {5, {26, 51}}};
    for (const auto& f : flags)
        for (int32_t n : f.codes) settings.push_back({n, "unlockid", double(f.flag)});
    // The teleporters and their targets.
    const struct {
        int32_t n;
        double x, y;
    } targets[] = {{15, 752, 704}, {16, 820, 200}, {38, 80, 880}, {39, 147, 1248},
                   {44, 120, 1200}, {45, 160, 620}, {47, 630, 360}};
    for (const auto& t : targets) {
        settings.push_back({t.n, "tarx", t.x});
        settings.push_back({t.n, "tary", t.y});
    }
    for (int32_t n : {3, 5, 7, 14, 32, 33, 34, 35, 36, 48}) settings.push_back({n, "platform", 1});
    // The three pads share one distance; their directions, 1, -1 and 1, stand in the table above.
    for (int32_t n : {22, 23, 24}) settings.push_back({n, "moveDist", 80});
    for (int32_t n : {30, 31}) settings.push_back({n, "destroyable", 1});
    for (int32_t n : {57, 58, 59}) settings.push_back({n, "onOff", 1});
    for (const Setting& s : settings) {
        ZMObjectBase* it = SteamRavinePlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

TEST_F(SteamRavineRoomCodeTest, TheHiddenLadderUnfoldsUnderItsHatchOnlyByFlagOne) {
    EnterFrom(rm::rm_stage_descent);
    ASSERT_NE(SteamRavinePlaced(18), nullptr);
    // The hatch's x is kept as a number, so the later counts do not need the hatch instance
    // itself.
    const double hatchX = Get(SteamRavinePlaced(18), "x");
    // Counts afresh on every call, walking the live ladder instances by index and turning each id
    // into an object. Matching x exactly leaves out ladders that stand elsewhere in the room.
    const auto piecesUnderTheHatch = [hatchX] {
        int pieces = 0;
        for (int i = 0; i < InstanceCount(obj::o_stage_ladder); ++i) {
            ZMObjectBase* piece = Instance_Find(CallBuiltin("instance_find", {obj::o_stage_ladder, i}).toInt());
            if (piece != nullptr && Get(piece, "x") == hatchX) ++pieces;
        }
        return pieces;
    };
    // Waiting without the flag comes first, to show that time alone does not unfold the ladder.
    Run(60);
    EXPECT_EQ(piecesUnderTheHatch(), 0) << "the hidden hatch stays shut without its flag";
    // The flag is set in the running room with no new entry, so the hatch has to notice it while
    // it waits. Code 18 carries unlockid 1 and spawn 2, which agree with this flag and with the
    // two pieces expected.
    SetFlag(1);
    Run(150);
    EXPECT_EQ(piecesUnderTheHatch(), 2);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
