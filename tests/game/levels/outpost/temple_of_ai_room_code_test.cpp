// The Temple of Ai room code on the real room: the arrival kept by the way in,
// the exits, links, platforms and the enemy counter the codes set, and the enemy
// gates' lists for each phase of the fight.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real Temple of Ai from a chosen room and checks the kept arrival, the values set on
// the instances and what each enemy gate brings in each phase. Gates are codes 15 to 27, and each
// holds a list indexed by phase, with 0 for nothing. The gate test compares those lists entry by
// entry and then sums them up per phase as sets of gates. Nothing is fought here: the lists are
// read right after the entry.
ZMObjectBase* TemplePlaced(int32_t n) { return RoomCode_Instance(n); }

class TempleOfAiRoomCodeTest : public UtilityTest {
protected:
    void TempleEnter(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionFinale);
    }
    // Entry p of gate n's phase list (0 where the list has none).
    static double TemplePhase(int32_t n, int32_t p) {
        // The gate must exist, so callers check it for null first. A phase that is no array also
        // reads as 0, and entry 5 needs a list of at least six.
        const CValue list = InstanceValue(TemplePlaced(n), "phase");
        return list.isArray() && list.length() > p ? CValue(list[p]).real() : 0;
    }
};

TEST_F(TempleOfAiRoomCodeTest, HarvesterOneKeepsItsOwnArrivalAndEveryOtherWayTheFirst) {
    const struct {
        const char* what;
        int32_t from;
        bool first, harvester;
    } arrivals[] = {
        {"from Harvester I", rm::rm_stage_ionOutrap, false, true},
        {"from the Orbit Lift", rm::rm_stage_ionLiftMoon, true, false},
        {"a load", rm::rm_saveslot, true, false},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        TempleEnter(a.from);
        // Tells an arrival that was removed from a code the room doesn't have, as both give null
        // below.
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(7));
        EXPECT_EQ(TemplePlaced(0) != nullptr, a.first);
        EXPECT_EQ(TemplePlaced(7) != nullptr, a.harvester);
    }
}

TEST_F(TempleOfAiRoomCodeTest, TheCodesGiveTheirSettings) {
    // Both globals start at values other than the expected 0.8 and 0, so the entry itself has to
    // set them.
    SetGlobal("darkness", 0);
    SetGlobal("rain", 1);
    TempleEnter(rm::rm_stage_ionLiftMoon);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "lockUnlid", 1}, {1, "destination", rm::rm_stage_ionLiftMoon}, {2, "destination", rm::rm_stage_ionOutrap},
        {3, "unlockid", 1},  {4, "unlockid", 1},  {5, "unlockid", 1},  {6, "unlockid", 1},
        {8, "platform", 1},  {9, "platform", 1},  {10, "platform", 1}, {11, "platform", 1},
        {12, "platform", 1}, {13, "platform", 1},
        {14, "iObject", obj::enemy_parent}, {14, "iEnemies", 1}, {14, "iChangeAmount", -2},
    };
    for (const auto& s : settings) {
        ASSERT_NE(TemplePlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(TemplePlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

TEST_F(TempleOfAiRoomCodeTest, EachGateBringsItsListsObjectsPhaseByPhase) {
    TempleEnter(rm::rm_stage_ionLiftMoon);
    using Lists = int32_t[5];
    // Each list starts at phase 1, so its index is one less than the phase. A 0 means the gate
    // brings nothing then: list e stays empty for two phases and starts in phase 3.
    const Lists a = {obj::obj_26, obj::obj_51, obj::obj_532, obj::obj_550, obj::obj_74};
    const Lists b = {obj::o_enemy_drone, obj::o_enemy_v1, obj::obj_550, obj::obj_74, obj::wildfire_enemy};
    const Lists c = {obj::o_enemy_drone, obj::o_enemy_v1, obj::obj_32, obj::o_enemy_v2, obj::o_enemy_v3};
    const Lists d = {obj::o_enemy_fly, obj::o_enemy_ram, obj::o_enemy_bird, obj::obj_539, obj::o_enemy_spimax};
    const Lists e = {0, 0, obj::o_enemy_kamika, obj::obj_531, obj::obj_532};
    const Lists f = {0, obj::o_enemy_kamika, obj::o_enemy_psiorb, obj::o_enemy_kamika, obj::o_enemy_kamika};
    const Lists g = {0, 0, 0, 0, obj::o_enemy_spimax};
    const struct {
        int32_t n;
        // A reference, because a C array member can't be initialised from another array; it also
        // lets two gates share one list.
        const Lists& list;
    } gates[] = {{15, a}, {17, a}, {16, b}, {24, b}, {18, c}, {19, c}, {20, d},
                 {21, d}, {22, e}, {23, e}, {25, f}, {26, f}, {27, g}};
    for (const auto& gate : gates) {
        ASSERT_NE(TemplePlaced(gate.n), nullptr) << gate.n;
        // Entry 0 has no place in the lists above, so it is checked on its own.
        EXPECT_EQ(TemplePhase(gate.n, 0), 0) << "gate " << gate.n << " has nothing before the fight";
        // For gate 22 in phase 3 this compares entry 3 with e[2], which is o_enemy_kamika.
        for (int32_t p = 1; p <= 5; ++p)
            EXPECT_EQ(TemplePhase(gate.n, p), gate.list[p - 1]) << "gate " << gate.n << " phase " << p;
    }
    // Who brings anything in the first and in the last phase.
    const struct {
        int32_t phase;
        // Written out by hand and not worked out from the lists, so a wrong 0 in a list shows up
        // here too. In phase 1 only the gates of lists a to d bring anything, eight in all; by
        // phase 5 all thirteen do.
        std::set<int32_t> gates;
    } phases[] = {{1, {15, 16, 17, 18, 19, 20, 21, 24}},
                  {5, {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}}};
    for (const auto& ph : phases) {
        std::set<int32_t> bringing;
        // No null check is needed here, as the gates table above covers every code from 15 to 27
        // and a missing one has already ended the test.
        for (int32_t n = 15; n <= 27; ++n)
            if (TemplePhase(n, ph.phase) != 0) bringing.insert(n);
        EXPECT_EQ(bringing, ph.gates) << "phase " << ph.phase;
    }
}

}  // namespace
