// The Moontrap room code on the real room: the arrival kept by the way in, and
// the settings the codes give (exits, chest, pads, spawner, terminal, lasers,
// platforms, teleporter pair, link groups, key panel), the same on every entry.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real Moontrap from different rooms and hard modes and checks what the codes left
// behind: which arrival remains, which values the instances hold and where the teleporters lead.
// MoontrapEnter writes the globals and then loads the room, and this lookup finds the instances by
// code number afterwards. Instances belong to the entry just made, so they are looked up anew
// after each one.
ZMObjectBase* MoontrapPlaced(int32_t n) { return RoomCode_Instance(n); }

class MoontrapRoomCodeTest : public UtilityTest {
protected:
    // The hard mode is written on every call, even when it is left at 0, so a test that enters
    // more than once never carries over the value of its last entry.
    void MoontrapEnter(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionTower);
    }
};

TEST_F(MoontrapRoomCodeTest, TheOrbitLiftKeepsItsOwnArrivalAndEveryOtherWayTheFirst) {
    const struct {
        const char* what;
        int32_t from;
        bool first, lift;
    } arrivals[] = {
        {"from the Orbit Lift", rm::rm_stage_ionLiftMoon, false, true},
        {"from Moon Portal", rm::rm_stage_ionToggle, true, false},
        {"a load", rm::rm_saveslot, true, false},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        MoontrapEnter(a.from);
        // Both codes must belong to the room before a null below can count as an arrival that was
        // not kept.
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(7));
        EXPECT_EQ(MoontrapPlaced(0) != nullptr, a.first);
        EXPECT_EQ(MoontrapPlaced(7) != nullptr, a.lift);
    }
}

TEST_F(MoontrapRoomCodeTest, EveryEntryGetsTheSameSettings) {
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    // Codes with the same unlockid work as a group and have to change together: 10 and 27 share 1;
    // 29, 30 and 35 share 2; the key door 31 and its panel 36 share 3; 37 to 39 share 4. Arrivals
    // 0 and 7 are left out, since each entry keeps only one of them.
    const Setting settings[] = {
        {1, "destination", rm::rm_stage_ionToggle}, {6, "destination", rm::rm_stage_ionLiftMoon},
        {2, "lid", 1}, {2, "sBig", 1}, {3, "moveDist", 0}, {5, "moveDist", 0}, {4, "ienemy", obj::o_enemy_fly},
        {8, "tid", 1}, {9, "onOff", 1}, {32, "onOff", 1}, {33, "onOff", 1},
        {10, "unlockid", 1}, {27, "unlockid", 1},
        {26, "tarx", 2300}, {26, "tary", 400}, {28, "tarx", 2000}, {28, "tary", 1104},
        {29, "unlockid", 2}, {35, "unlockid", 2}, {30, "unlockid", 2}, {30, "onOff", 1},
        {31, "unlockid", 3}, {36, "keyReq", 3}, {36, "unlockid", 3}, {36, "harvesterReq", 3},
        {37, "unlockid", 4}, {38, "unlockid", 4}, {39, "unlockid", 4},
    };
    // The numbers skipped between 11 and 41 belong to codes in the settings table.
    const int32_t platforms[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 34, 40, 41};
    const struct {
        int32_t from;
        // The two entries differ in both the way in and the hard mode, so a setting that hung on
        // either would fail in one of them.
        double hardmode;
    } entries[] = {{rm::rm_stage_ionToggle, 0}, {rm::rm_stage_ionLiftMoon, 2}};
    for (const auto& e : entries) {
        SCOPED_TRACE(testing::Message() << "from " << e.from << " hardmode " << e.hardmode);
        SetGlobal("darkness", 0.7);
        SetGlobal("rain", 1);
        MoontrapEnter(e.from, e.hardmode);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        for (const Setting& s : settings) {
            ASSERT_NE(MoontrapPlaced(s.n), nullptr) << s.n;
            EXPECT_EQ(Number(MoontrapPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
        for (int32_t n : platforms) {
            ASSERT_NE(MoontrapPlaced(n), nullptr) << n;
            EXPECT_EQ(Number(MoontrapPlaced(n), "platform"), 1) << "code " << n;
        }
    }
}

TEST_F(MoontrapRoomCodeTest, EachTeleporterStandsWhereTheOtherSendsThePlayer) {
    MoontrapEnter(rm::rm_stage_ionToggle);
    const struct {
        // Both directions are checked, as each teleporter has its own target.
        int32_t from, to;
    } pairs[] = {{26, 28}, {28, 26}};
    for (const auto& p : pairs) {
        ZMObjectBase* from = MoontrapPlaced(p.from);
        ASSERT_NE(from, nullptr);
        // The target need not match the other pad's position exactly; it must only lie nearer to
        // that pad than to any other teleporter. For code 26 the point is 2300, 400, and the
        // nearest one there has to be code 28.
        const CValue nearest = CallBuiltin(
            "instance_nearest", {InstanceValue(from, "tarx"), InstanceValue(from, "tary"), obj::o_stage_telemin});
        ASSERT_NE(MoontrapPlaced(p.to), nullptr);
        EXPECT_EQ(nearest.toInt(), RoomCode_Record(p.to)->id) << "teleporter " << p.from << " leads to " << p.to;
    }
}

}  // namespace
