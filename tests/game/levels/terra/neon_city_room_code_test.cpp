// The Neon City room code on the real room: the arrivals and the newcomers'
// sign by the room the player comes from, the world-map marker moved on from
// Drone Tunnel, the two triggers retired by progress, the lamp's radius set
// before its create event, and the settings the codes give (exits, the
// market's stands, the townsfolk, links, lifts, targets, pick-ups, weather).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Each test changes the globals behind one rule, enters the city and checks the instances left,
// looked up by code number, or the globals that the entry wrote. A null from NeonCityPlaced means
// that the instance is gone, and RoomCode_Placed confirms that the room does place it. Marks and
// flags stay set between entries, so the loops clear each one before trying the next. The lamp is
// checked through a call spy, because the value of interest is an argument passed while the room
// is being entered.
constexpr int32_t kNeonCityStage = 94;

ZMObjectBase* NeonCityPlaced(int32_t n) { return RoomCode_Instance(n); }

class NeonCityRoomCodeTest : public UtilityTest {
protected:
    // Changes one element and writes the array back, keeping the others. Call it before EnterAs,
    // as the room's code reads the mark during the entry.
    static void NeonCityMark(const char* array, int32_t index, const CValue& value) {
        CValue a = GlobalValue(array);
        a[index] = value;
        SetGlobal(array, a);
    }
    static void NeonCityFlag(int32_t k, double value) {
        CValue unlock = GlobalValue("stage_unlock");
        // Row 94 is read only if the array is longer than 94; otherwise an empty value takes its
        // place and the writes below fill it in. An existing row keeps its other elements, among
        // them the flags for the city's other links.
        CValue row = unlock.isArray() && unlock.length() > kNeonCityStage ? CValue(unlock[kNeonCityStage]) : CValue();
        row[k] = value;
        unlock[kNeonCityStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
    // Sets the previous room and nothing else, so a global changed by a test still holds at its
    // next entry.
    void EnterAs(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionCity);
    }
};

TEST_F(NeonCityRoomCodeTest, TheArrivalsAndTheSignFollowTheRoomThePlayerComesFrom) {
    // Codes 35 and 44 belong to one way in each, while 0 serves both Drone Tunnel and a load. The
    // sign, code 50, stays for the load alone, so that row is the one that keeps two of the four.
    const struct {
        const char* what;
        int32_t from;
        bool kept0, kept35, kept44, kept50;
    } cases[] = {
        {"from Exo Prison", rm::rm_stage_ionLaser, false, false, true, false},
        {"from the Betaverse", rm::rm_stage_ionVr, false, true, false, false},
        {"from Drone Tunnel", rm::rm_stage_ionLadders, true, false, false, false},
        {"a load", rm::rm_saveslot, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        for (int32_t n : {0, 35, 44, 50}) ASSERT_TRUE(RoomCode_Placed(n)) << n;
        EXPECT_EQ(NeonCityPlaced(0) != nullptr, c.kept0);
        EXPECT_EQ(NeonCityPlaced(35) != nullptr, c.kept35);
        EXPECT_EQ(NeonCityPlaced(44) != nullptr, c.kept44);
        EXPECT_EQ(NeonCityPlaced(50) != nullptr, c.kept50);
    }
}

TEST_F(NeonCityRoomCodeTest, AMarkerLeftAtDroneTunnelMovesOnToTheCity) {
    // All rows arrive from Drone Tunnel, so the marker's id alone decides. Id 84 at (10, 20)
    // becomes 94 at (2800, 500), while 80 and -1 keep both their id and their position.
    const struct {
        double id, x, y;
        double expectId, expectX, expectY;
    } cases[] = {
        {84, 10, 20, 94, 2800, 500},
        {80, 10, 20, 80, 10, 20},
        {-1, 10, 20, -1, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        SetGlobal("mapTargetId", c.id);
        SetGlobal("mapTargetX", c.x);
        SetGlobal("mapTargetY", c.y);
        EnterAs(rm::rm_stage_ionLadders);
        EXPECT_EQ(GlobalValue("mapTargetId").real(), c.expectId);
        EXPECT_EQ(GlobalValue("mapTargetX").real(), c.expectX);
        EXPECT_EQ(GlobalValue("mapTargetY").real(), c.expectY);
    }
}

TEST_F(NeonCityRoomCodeTest, TheArtifactTriggerGoesOnceAnyPortalStageIsVisited) {
    EnterAs(rm::rm_stage_ionLadders);
    // The baseline: with no mark set the trigger must be there, or its absence in the loop would
    // prove nothing.
    ASSERT_NE(NeonCityPlaced(46), nullptr) << "no portal stage visited";
    EXPECT_EQ(Number(NeonCityPlaced(46), "trigid"), 464);
    EXPECT_EQ(Number(NeonCityPlaced(46), "artifactReq"), 1);
    // Each stage is marked alone, so any one of the four has to be enough to remove the trigger.
    for (int32_t stage : {95, 79, 100, 98}) {
        SCOPED_TRACE(stage);
        NeonCityMark("stage_visited", stage, 1);
        EnterAs(rm::rm_stage_ionLadders);
        ASSERT_TRUE(RoomCode_Placed(46));
        EXPECT_EQ(NeonCityPlaced(46), nullptr);
        // Without this reset, the first mark would keep the trigger away and the later stages
        // would pass untested.
        NeonCityMark("stage_visited", stage, 0);
    }
}

TEST_F(NeonCityRoomCodeTest, TheInsertTriggerGoesWithTheArtifactOrTheInsertsLink) {
    // Row 94 of the flags holds both the artifacts (element 1) and the city's link 11.
    const struct {
        const char* what;
        int32_t element;
    } cases[] = {{"artifact 1 installed", 1}, {"link 11 set", 11}};
    EnterAs(rm::rm_stage_ionLadders);
    ASSERT_NE(NeonCityPlaced(65), nullptr) << "neither";
    EXPECT_EQ(Number(NeonCityPlaced(65), "trigid"), 500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One element is set at a time and cleared after the check, so each condition must remove
        // trigger 65 without help from the other.
        NeonCityFlag(c.element, 1);
        EnterAs(rm::rm_stage_ionLadders);
        ASSERT_TRUE(RoomCode_Placed(65));
        EXPECT_EQ(NeonCityPlaced(65), nullptr);
        NeonCityFlag(c.element, 0);
    }
}

TEST_F(NeonCityRoomCodeTest, TheCodesGiveTheirSettings) {
    // The spy has to be in place before the room is entered, since the lamp makes its light during
    // the entry.
    CallSpy spy({"scr_light_create_ext"});
    EnterAs(rm::rm_stage_ionLadders);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 144);
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 1);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
    // Several codes share a link: 1, 2, 3, 4, 8 and 9 all use unlockid 12, and 5, 6 and 14 use 11.
    // Changing one number in the room without its partners would break the link, and this table
    // catches that.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {13, "destination", rm::rm_stage_ionLadders}, {43, "destination", rm::rm_stage_ionLaser},
        {1, "myid", 2}, {2, "myid", 3}, {3, "myid", 4}, {4, "myid", 1},
        {1, "unlockid", 12}, {2, "unlockid", 12}, {3, "unlockid", 12}, {4, "unlockid", 12},
        {8, "unlockid", 12}, {9, "unlockid", 12}, {5, "unlockid", 11}, {5, "needPower", 1},
        {6, "unlockid", 11}, {14, "unlockid", 11}, {17, "unlockid", 13}, {15, "unlockid", 15},
        {42, "unlockid", 15}, {23, "unlockid", 0}, {7, "lid", 15}, {41, "lid", 18},
        {28, "lid", 17}, {28, "sBig", 1}, {29, "lid", 14}, {29, "sBig", 1},
        {30, "myid", 61}, {30, "myStrength", 3}, {30, "lid", 16},
        {12, "dialogFirst", 378}, {31, "dialogFirst", 493}, {32, "dialogFirst", 0},
        {33, "dialogFirst", 434}, {34, "dialogFirst", 393}, {20, "hasMenu", 1},
        {18, "platform", 1}, {18, "mo_dist_max", 160}, {18, "move", 2}, {18, "dir", -1}, {18, "bottom", 1},
        {19, "platform", 1}, {19, "mo_dist_max", 280}, {19, "move", 2}, {19, "dir", -1}, {19, "bottom", 1},
        {24, "tarx", 760}, {24, "tary", 320}, {25, "tarx", 2730}, {25, "tary", 520},
        {40, "iQuest", 9}, {63, "scanOb", obj::o_stage_ladder},
    };
    for (const auto& s : settings) {
        // A missing instance ends the test here, before the next line reads through a null
        // pointer.
        ASSERT_NE(NeonCityPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(NeonCityPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    for (int32_t n : {16, 22, 36, 37, 38, 39, 45, 47, 48, 53, 54, 55, 56, 59}) {
        ASSERT_NE(NeonCityPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(NeonCityPlaced(n), "platform"), 1) << n;
    }
    // The market: fixed-price stands and exchange stands.
    const struct {
        int32_t n;
        double price, goods, exchange, rarity;
    } stands[] = {
        {10, 3200, 15, 0, 0}, {26, 400, 10, 0, 0},  {27, 640, 11, 0, 0},  {49, 1600, 4, 0, 0},
        {52, 960, 46, 0, 0},  {61, 3600, 44, 0, 0}, {62, 1500, 56, 0, 0}, {64, 4242, 63, 0, 3},
        {11, 480, 14, 1, 0},  {51, 480, 15, 1, 0},  {57, 480, 3, 1, 0},   {58, 480, 2, 1, 0},
        {60, 480, 13, 1, 0},
    };
    for (const auto& s : stands) {
        ZMObjectBase* stand = NeonCityPlaced(s.n);
        ASSERT_NE(stand, nullptr) << s.n;
        EXPECT_EQ(Number(stand, "object"), s.goods) << s.n;
        EXPECT_EQ(Number(stand, "iExchange"), s.exchange) << s.n;
        EXPECT_EQ(Number(stand, "iRarity"), s.rarity) << s.n;
        // The price is compared for fixed-price stands alone, so the 480 in the exchange rows
        // takes no part in the check.
        if (s.exchange == 0) { EXPECT_EQ(Number(stand, "price"), s.price) << s.n; }
    }
    EXPECT_EQ(std::string(InstanceValue(NeonCityPlaced(66), "noteText").text()).rfind("Are you tired of losing", 0), 0u);
    // The radius is there before the lamp's create event, which sizes its light by it (radius / 80).
    const RoomPlacedInstance* lamp = RoomCode_Record(21);
    ASSERT_NE(lamp, nullptr);
    // An index of 0 or more shows that this placement has code to run before its create event,
    // where the radius must be set.
    EXPECT_GE(lamp->preCreateCode, 0);
    int made = 0;
    for (const CallSpy::Args& a : spy.Calls("scr_light_create_ext")) {
        // Other instances may create lights through the same script, so calls are matched to the
        // lamp by the position in arguments 1 and 2.
        if (a.at(1).real() != lamp->x || a.at(2).real() != lamp->y) continue;
        // Argument 3 is the light's size: a radius of 96 divided by 80 gives 1.2. A radius set
        // after the create event would come too late to reach this call.
        EXPECT_DOUBLE_EQ(a.at(3).real(), 1.2);
        ++made;
    }
    // The check inside the loop is skipped when no call matches, so the count is what makes a
    // missing light fail; it also rejects a second light at the same spot.
    EXPECT_EQ(made, 1);
}

}  // namespace
