// The Icar Portal room code on the real room: exactly one arrival kept by the
// room the player comes from, the light and the snow of ICAR on every start,
// the hard-mode enemies, the exits' rooms, the chests and pick-ups, the link
// groups of the button and the levers, the note and the button hint.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Every test writes the globals that the room start reads, enters the real room and then looks at
// what became of its numbered placements. The order matters: a global set after the entry would
// come too late for the code that runs while the room is built. A lookup that gives null means the
// placement has no live instance, which is how the tests tell that an arrival or an enemy was
// taken out. The settings are read back from the instances by variable name, and the button hint
// is also watched across its first steps.
ZMObjectBase* IcarPortalPlaced(int32_t n) { return RoomCode_Instance(n); }

class IcarPortalRoomCodeTest : public UtilityTest {
protected:
    // Writes the hard mode on each entry, 0 unless told otherwise, so a level set by an earlier
    // entry in the same test does not carry over into the next.
    void IcarPortalFrom(int32_t room, double hardmode = 0) {
        SetGlobal("stage_prev", room);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionIcar);
    }
};

TEST_F(IcarPortalRoomCodeTest, ExactlyOneArrivalStaysByTheRoomLeft) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from the Ice Ravine", rm::rm_stage_ionWind, 18},
        {"from the Frozen Lab", rm::rm_stage_sky, 19},
        {"from the World Gates", rm::rm_stage_ionBiomes, 20},
        {"a load", rm::rm_saveslot, 20},
    };
    // Coming from the Frozen Lab, for example, 19 must be live while 18 and 20 are null. A load
    // keeps 20, the same as coming from the World Gates.
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        IcarPortalFrom(a.from);
        for (int32_t n : {18, 19, 20}) {
            // Must hold for the removed arrivals too: without it, a number the room does not place
            // at all would also give null and pass as removed.
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(IcarPortalPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        // Counts over the whole room, so an arrival placed under some other number would show up
        // here as well.
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
}

TEST_F(IcarPortalRoomCodeTest, EveryStartDimsTheHallAndLetsItSnow) {
    for (int32_t from : {rm::rm_stage_ionBiomes, rm::rm_stage_sky}) {
        SCOPED_TRACE(from);
        // All four start values differ from the ones expected below, so a pass means the entry
        // itself wrote them.
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 128);
        SetGlobal("snow", 0);
        SetGlobal("thunder", 1);
        IcarPortalFrom(from);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.2);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 64) << "the snow of an ICAR stage stays";
        EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 0);
    }
}

TEST_F(IcarPortalRoomCodeTest, TheHardModeEnemiesComeFromLevelOne) {
    // Levels 1 and 2 must both bring the enemies, which pins a threshold and not a match with one
    // level.
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        IcarPortalFrom(rm::rm_stage_ionBiomes, hardmode);
        for (int32_t n : {6, 7, 8}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(IcarPortalPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
    }
}

TEST_F(IcarPortalRoomCodeTest, TheCodesGiveTheirSettings) {
    IcarPortalFrom(rm::rm_stage_ionBiomes);
    // One row per variable, so a placement with several settings comes up more than once: 15 is
    // checked for its link group, its two control types and its hold flag.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {3, "destination", rm::rm_stage_ionBiomes},
        {11, "destination", rm::rm_stage_ionWind},
        {17, "destination", rm::rm_stage_sky},
        {0, "lid", 4},   {1, "lid", 2},   {2, "lid", 1},   {22, "lid", 3},  {22, "myid", 11},
        {21, "lid", 5},  {21, "myid", 4},
        {9, "unlockid", 1},  {13, "unlockid", 1}, {14, "unlockid", 1}, {15, "unlockid", 1},
        {10, "unlockid", 2}, {12, "unlockid", 2}, {23, "unlockid", 2},
        {4, "unlockid", 3},  {5, "unlockid", 3},
        {15, "keytype", 5},  {15, "kbtype", 9},   {15, "showHold", 1},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = IcarPortalPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    EXPECT_EQ(InstanceValue(IcarPortalPlaced(16), "noteText"),
              CValue("A Frost Absorber is needed to use your full PSI#A blueprint has been deposited in the cave nearby"));
}

TEST_F(IcarPortalRoomCodeTest, TheHintRecordsItsKeyboardControlAtItsFirstDraw) {
    IcarPortalFrom(rm::rm_stage_ionBiomes);
    ZMObjectBase* hint = IcarPortalPlaced(15);
    ASSERT_NE(hint, nullptr);
    // Has to be read before any step runs: the hint already shows kbtype 9, yet kbtype_set is
    // still 5. The two steps below bring it to 9.
    EXPECT_EQ(Number(hint, "kbtype_set"), 5) << "the code leaves the recorded control behind the shown one";
    Run(2);
    // Looks the hint up again, because the pointer taken before the steps may be used only if the
    // instance is still there.
    ASSERT_NE(IcarPortalPlaced(15), nullptr);
    EXPECT_EQ(Number(hint, "kbtype_set"), 9);
    EXPECT_EQ(Number(hint, "keytype_set"), 5);
}

}  // namespace
