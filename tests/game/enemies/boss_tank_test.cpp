// The tank boss: its phase table (player high above y 664, near below 80 px,
// far above 80 px, the random draw), the blocks that run on in the same step,
// the debug line of each change, the facing, the head's bob and the tracks
// carried on the body, the freeze, and a room without its markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/helpers/debug_log.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

// Calls the tank's move script by hand, one call per step, and compares its instance variables,
// position and log lines with expected numbers. The fixture replaces irandom with m_draw and parks
// the player far off to the left, so a test first places markers, tank and player, then forces
// phase, phase_set and countdown, and only then drives. A change of phase may run a second phase's
// block within the same call, so tests check the movement of a step along with its final phase.
// Some effects, such as the tank's y and frame, show one step later, which is why several tests
// drive twice before checking.
class TankTest : public BossTest {
protected:
    // The left marker stands on the ground line and the right one on the roof line, so the markers
    // supply both the turning points in x and the two heights the tank runs at.
    static constexpr double kLeft = 100, kRight = 300, kGround = 680, kRoof = 600;

    void SetUp() override {
        BossTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the spies would be installed on a half-built fixture.
        if (HasFatalFailure()) return;
        Spy({"scr_debugmsg", "irandom"});
        // The lambda reads m_draw when the script draws, not when it is installed, so a test can
        // change the draw at any time before Drive.
        m_spy->Answer("irandom", [this](const CallSpy::Args&) { return CValue(m_draw); });
        SetGlobal("player_exists", 1);
        PlayerPoint(-500, kGround);
    }
    // Called by the tests that need it and not by SetUp, because the head and tracks test runs
    // without markers.
    void Markers() {
        m_leftMarker = Marker(obj::o_anker_dirleft, kLeft, kGround);
        m_rightMarker = Marker(obj::o_anker_dirright, kRight, kRoof);
    }
    ZMObjectBase* Tank(double x) {
        ZMObjectBase* tank = Boss(obj::o_enemy_tankboss, x, kGround);
        return tank;
    }
    // Calls the script directly instead of running game frames, so a change in x comes from the
    // script's own blocks.
    static void Drive(ZMObjectBase* tank, int calls = 1) {
        for (int i = 0; i < calls; ++i) Call(tank, "scr_enemy_move_tank");
    }
    double m_draw = 50;
    ZMObjectBase* m_leftMarker = nullptr;
    ZMObjectBase* m_rightMarker = nullptr;
};

TEST_F(TankTest, ThePhaseTable) {
    Markers();
    // Near, Exactly80 and Far become box distances of 40, 80 and 120 px. Exactly80 counts as
    // neither near nor far: phase 1 stays at 1 as it does for Far, while phase 2 at the left
    // marker goes to 5 instead of 3.
    enum Player { Far, Near, Exactly80, HighNear, HighFar };
    struct Case {
        double from;
        double x;  // the tank's x
        Player player;
        double draw, last;
        double to;
        double movedBy;  // x change in the step: a lower phase's block runs on in it
    };
    // Blocks run from high phases to low ones. From 5 at x 4 with a draw of 90 the phase becomes
    // 4, whose block is still to come and drives 2 px right. From 6 at x 396 a change to 7 moves
    // nothing, since 7's block has already been passed. The draw splits between 80 and 81.
    const Case cases[] = {
        {1, 200, Near, 50, 0, 2, 0},           {1, 200, HighNear, 50, 0, 10, 0},
        {1, 200, Far, 50, 0, 1, 0},            {1, 200, Exactly80, 50, 0, 1, 0},
        {2, 150, Far, 50, 0, 2, -2},           {2, kLeft, Far, 50, 0, 3, 0},
        {2, kLeft, Exactly80, 50, 0, 5, 0},    {2, kLeft, HighFar, 50, 0, 5, 0},
        {3, 200, Near, 50, 0, 4, 0},           {3, 200, HighNear, 50, 0, 5, 0},
        {4, 150, Near, 50, 0, 4, 2},           {4, kRight, Far, 50, 0, 1, 0},
        {4, kRight, Exactly80, 50, 0, 10, 0},  {4, kRight, HighFar, 50, 0, 10, 0},
        {5, 50, Far, 50, 0, 5, -2},            {5, kLeft - 96, Far, 90, 0, 4, 2},
        {5, kLeft - 96, Far, 80, 0, 6, 0},     {5, kLeft - 96, HighFar, 90, 0, 6, 0},
        {6, 350, Far, 50, 0, 6, 2},            {6, kRight + 96, HighFar, 80, 0, 7, 0},
        {6, kRight + 96, HighFar, 80, 7, 8, 0},  {6, kRight + 96, HighFar, 81, 0, 8, 0},
        {6, kRight + 96, Far, 50, 0, 8, 0},    {7, kLeft - 96, HighFar, 80, 0, 6, 2},
        {7, kLeft - 96, HighFar, 80, 4, 9, 0}, {7, kLeft - 96, Far, 10, 0, 9, 0},
        {8, 310, Far, 50, 0, 8, -1},           {8, kRight, Far, 50, 0, 1, 0},
        {9, 90, Far, 50, 0, 9, 1},             {9, kLeft, Far, 50, 0, 3, 0},
        {10, kRight + 96, Far, 81, 0, 2, -2},  {10, kRight + 96, Far, 80, 0, 7, -2},
        {10, kRight + 96, HighFar, 90, 0, 7, -2},
    };
    for (const Case& c : cases) {
        ZMObjectBase* tank = Tank(c.x);
        SetInstanceValue(tank, "phase", c.from);
        // phase_set matches phase, so the step starts with no change waiting to be handled.
        SetInstanceValue(tank, "phase_set", c.from);
        SetInstanceValue(tank, "phase_last", c.last);
        // A countdown still running keeps phase 3 from moving on: 9 at the left marker ends at 3
        // here, while with the countdown at 0 the same step goes on to 4.
        SetInstanceValue(tank, "waypoint_cd", 100);
        Set(tank, "y", c.from == 6 || c.from == 7 ? kRoof : kGround);
        // The player by its box distance and height: 40 px, 80 px or 120 px away.
        const double y = c.player == HighNear || c.player == HighFar ? 630 : kGround;
        const double dx = c.player == Near || c.player == HighNear ? 40 : c.player == Exactly80 ? 80 : 120;
        const double tankY = Get(tank, "y");
        if (c.player == HighNear || c.player == HighFar) {
            PlayerPoint(c.x + 8, tankY - (c.player == HighNear ? 40 : 120));
        } else {
            // The 16 covers the tank's box on its right side: for a tank at 200, Near puts the
            // player at 256, which leaves a gap of 40.
            PlayerPoint(c.x + 16 + dx, y);
        }
        m_draw = c.draw;
        Drive(tank);
        EXPECT_EQ(Number(tank, "phase"), c.to) << "from " << c.from << " x " << c.x << " player " << c.player
                                                << " draw " << c.draw << " last " << c.last;
        EXPECT_EQ(Get(tank, "x") - c.x, c.movedBy) << "from " << c.from << " x " << c.x << " player "
                                                    << c.player << " draw " << c.draw;
        // Each case builds a new tank, so the old one has to go before the next is made.
        Kill(obj::o_enemy_tankboss);
    }
}

TEST_F(TankTest, ThePlayerComingLevelStartsTheFightWithModeTwo) {
    Markers();
    ZMObjectBase* tank = Tank(200);
    // 100 px of height difference keeps the tank waiting in phase 0, and 63 px starts it, even
    // with the player 400 px away in x.
    PlayerPoint(600, kGround - 100);
    Drive(tank, 3);
    EXPECT_EQ(Number(tank, "phase"), 0);
    PlayerPoint(600, kGround - 63);
    Drive(tank);
    EXPECT_EQ(Number(tank, "phase"), 1);
    EXPECT_EQ(Number(tank, "mode"), 2);
    EXPECT_EQ(Get(tank, "image_index"), 0);  // the frame follows the mode on the next step
    Drive(tank);
    EXPECT_EQ(Get(tank, "image_index"), 2);
}

TEST_F(TankTest, EachChangeWritesOneLineFromTheStartPhaseToTheFinalText) {
    DebugLog_Set(true);
    Markers();
    ZMObjectBase* tank = Tank(kRight);
    SetInstanceValue(tank, "phase", 4);
    SetInstanceValue(tank, "phase_set", 4);
    PlayerPoint(kRight + 8, kGround - 120);
    Drive(tank);
    EXPECT_EQ(DebugLines(), std::vector<std::string>{"BOSSLOG 4->10: MOVE RIGHT -> OUT OF VIEW"});
    EXPECT_EQ(Number(tank, "phase_last"), 4);
    EXPECT_EQ(Number(tank, "phase_set"), 10);
    EXPECT_EQ(Number(tank, "waypoint_cd"), 360);
    // 9 to 3 and, with the countdown out, on to 4 in one step: one line.
    m_spy->Clear();
    Set(tank, "x", kLeft);
    SetInstanceValue(tank, "phase", 9);
    SetInstanceValue(tank, "phase_set", 9);
    SetInstanceValue(tank, "waypoint_cd", 0);
    PlayerPoint(kLeft + 16 + 120, kGround);
    Drive(tank);
    EXPECT_EQ(DebugLines(), std::vector<std::string>{"BOSSLOG 9->4: MOVE RIGHT ON GROUND"});
    EXPECT_EQ(Get(tank, "x"), kLeft);  // phase 4's block comes before 3's: it drives from the next step
    // The switch is not tied to the tank, so it is turned off here. The checks above are EXPECTs,
    // which do not leave the test early, so this line is reached.
    DebugLog_Set(false);
}

TEST_F(TankTest, UpsideDownItRunsOnTheRightMarkersLineFacingItsWay) {
    Markers();
    ZMObjectBase* tank = Tank(kRight + 96);
    SetInstanceValue(tank, "phase", 10);
    SetInstanceValue(tank, "phase_set", 10);
    // The player stays right of the tank throughout, so facing the player would give 1. The -1
    // below can only come from the drive to the left.
    PlayerPoint(kRight + 300, kGround);
    m_draw = 50;
    Drive(tank);
    EXPECT_EQ(Number(tank, "phase"), 7);
    EXPECT_EQ(Get(tank, "x"), kRight + 94);
    EXPECT_EQ(Get(tank, "y"), kGround);  // the line changes from the next step
    Drive(tank);
    EXPECT_EQ(Get(tank, "y"), kRoof);
    EXPECT_EQ(Get(tank, "image_yscale"), -1);
    Drive(tank);
    EXPECT_EQ(Get(tank, "image_xscale"), -1);  // upside down it faces the way it drives
    Set(tank, "x", 50);
    SetInstanceValue(tank, "phase", 6);
    SetInstanceValue(tank, "phase_set", 6);
    Drive(tank, 2);
    EXPECT_EQ(Get(tank, "image_xscale"), 1);
}

TEST_F(TankTest, UprightItFacesThePlayerOutsideA40PxDeadZone) {
    Markers();
    ZMObjectBase* tank = Tank(200);
    // The tank at 200 keeps facing right with the player 39 px to the left, and 41 px to the left
    // turns it.
    for (double px : {239.0, 161.0, 240.0}) {
        PlayerPoint(px, kGround - 200);
        Drive(tank);
        EXPECT_EQ(Get(tank, "image_xscale"), 1) << px;
    }
    PlayerPoint(159, kGround - 200);
    Drive(tank);
    EXPECT_EQ(Get(tank, "image_xscale"), -1);
}

TEST_F(TankTest, TheHeadAndTracksRideTheBodyAndTheHeadBobs) {
    ZMObjectBase* head = Marker(obj::o_enemy_tankhead, 0, 0);
    ZMObjectBase* tracks = Marker(obj::o_enemy_tankraupe, 0, 0);
    SetInstanceValue(head, "hit", 0);
    ZMObjectBase* tank = Tank(200);
    // No markers: only facing, parts and bookkeeping run, without a runtime error.
    SetInstanceValue(tank, "phase", 1);
    SetInstanceValue(tank, "phase_set", 1);
    SetInstanceValue(tank, "mode", 3);
    // The bob starts at 0, and after one step the head sits 1 px below the body, at 681.
    SetInstanceValue(tank, "waypoint_ty", 0);
    SetInstanceValue(tank, "hit", 1);
    PlayerPoint(100, kGround);
    Drive(tank);
    EXPECT_EQ(Get(head, "x"), 200);
    EXPECT_EQ(Get(head, "y"), kGround + 1);
    EXPECT_EQ(Number(head, "mode"), 3);
    EXPECT_EQ(Number(head, "hit"), 1);
    EXPECT_EQ(Get(tracks, "x"), 200);
    EXPECT_EQ(Get(tracks, "image_xscale"), -1);
    EXPECT_EQ(Number(tracks, "mode"), 3);
    EXPECT_EQ(Get(tank, "image_index"), 3);
    EXPECT_EQ(Errors(), "");
    double low = 0, high = 0;
    int turns = 0;
    double set = Number(tank, "waypoint_set");
    for (int i = 0; i < 400; ++i) {
        Drive(tank);
        const double ty = Number(tank, "waypoint_ty");
        low = std::min(low, ty);
        high = std::max(high, ty);
        if (Number(tank, "waypoint_set") != set) {
            set = Number(tank, "waypoint_set");
            ++turns;
            // The bob found the countdown out at an end and restarted it at 60
            // (the end of the step takes one off).
            EXPECT_EQ(Number(tank, "waypoint_cd"), 59);
        }
    }
    EXPECT_EQ(low, -8);
    EXPECT_EQ(high, 8);
    // A turn needs the countdown of 60 to run out, so 400 steps leave room for about six. Four is
    // a lower bound that does not depend on where the bob started.
    EXPECT_GE(turns, 4);
    EXPECT_EQ(Number(tank, "phase"), 1);
}

TEST_F(TankTest, FrozenItFlashesAndLosesHealthWhereItStands) {
    Markers();
    ZMObjectBase* tank = Tank(200);
    // 400 lies on neither marker's line, and phase 2 would drive 2 px left per step, so unchanged
    // x and y show that both the line and the drive are skipped.
    Set(tank, "y", 400);
    SetInstanceValue(tank, "phase", 2);
    SetInstanceValue(tank, "phase_set", 2);
    SetInstanceValue(tank, "freezed", 60);
    const double hp = Number(tank, "hp");
    Drive(tank, 10);
    EXPECT_EQ(Number(tank, "hit"), 1);
    // Ten steps cost 0.2 in total, about 0.02 each. Repeated subtraction of such fractions is not
    // exact, hence the tolerance.
    EXPECT_NEAR(Number(tank, "hp"), hp - 0.2, 1e-9);
    EXPECT_EQ(Get(tank, "x"), 200);
    EXPECT_EQ(Get(tank, "y"), 400);
    EXPECT_EQ(Number(tank, "phase"), 2);
}

TEST_F(TankTest, WithoutAPlayerNothingChanges) {
    Markers();
    ZMObjectBase* head = Marker(obj::o_enemy_tankhead, 7, 7);
    ZMObjectBase* tank = Tank(200);
    SetGlobal("player_exists", 0);
    // At the tank's own level the player would start the fight, so only player_exists holds it
    // back.
    PlayerPoint(200, kGround);
    Drive(tank, 5);
    EXPECT_EQ(Number(tank, "phase"), 0);
    EXPECT_EQ(Get(head, "x"), 7);
    EXPECT_EQ(Number(tank, "waypoint_cd"), 0);
}

}  // namespace
