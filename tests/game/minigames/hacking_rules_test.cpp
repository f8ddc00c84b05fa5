// The hacking game's rules: the obstacles a draw gives, and which gate or wall hits
// the player where, with the tunnel's debug line.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/helpers/debug_log.h"
#include "tests/game/minigames/minigame_fixture.h"

namespace {

// The tests set the terminal's variables and call the game's scripts on it directly, so any clock,
// place or wall can be checked without playing up to it.
class HackingRulesTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        if (HasFatalFailure()) return;
        m_terminal = Hacking();
        DebugLog_Set(true);  // the debug lines are made only while the log is on
    }
    void TearDown() override {
        DebugLog_Set(false);
        MiniGameTest::TearDown();
    }
    // Returns 1 for a hit and 0 for none, with the row offset at 0. The kind picks the wall in the
    // flight game (gameType 1); the tunnel (gameType 0) gives the same answer for the kinds tried
    // here.
    double Collide(double kind = 0) {
        return CallScriptAs(m_terminal, "scrMiniGameCollisions", {kind, 0}).real();
    }
    ZMObjectBase* m_terminal = nullptr;
};

TEST_F(HackingRulesTest, ADrawTurnsGateThreeAgainstGateOneAndKeepsEachWallToItsKinds) {
    // The fixed seed makes the 1000 draws repeatable, so the exact set comparisons at the end do
    // not depend on luck.
    CallBuiltin("random_set_seed", {115});
    std::set<double> walls[3];
    std::set<double> shapes[3];
    for (int i = 0; i < 1000; ++i) {
        CallScriptAs(m_terminal, "scrMiniGameRandomize");
        const double s1 = Number(m_terminal, "gameScale1");
        ASSERT_TRUE(s1 == 1 || s1 == -1);
        ASSERT_EQ(Number(m_terminal, "gameScale3"), -s1);
        walls[0].insert(Number(m_terminal, "iObstacle"));
        walls[1].insert(Number(m_terminal, "iObstacle2"));
        walls[2].insert(Number(m_terminal, "iObstacle3"));
        const char* small[] = {"gameObstacle1", "gameObstacle2", "gameObstacle3"};
        const char* big[] = {"gameObstaBig1", "gameObstaBig2", "gameObstaBig3"};
        for (int k = 0; k < 3; ++k) {
            const double shape = Number(m_terminal, small[k]);
            shapes[k].insert(shape);
            // The enlarged sprite must follow the small one: spr_1388 goes with spr_760, spr_1366
            // with spr_44, and the remaining shape, spr_638, with spr_1487.
            const double enlarged = shape == spr::spr_1388 ? spr::spr_760 : shape == spr::spr_1366 ? spr::spr_44
                                                                                                   : spr::spr_1487;
            ASSERT_EQ(Number(m_terminal, big[k]), enlarged) << "gate " << k + 1;
        }
    }
    // Set equality checks both ways: no other kind turned up, and each listed kind did. The first
    // wall never draws 2, the second never 1, the third neither.
    EXPECT_EQ(walls[0], (std::set<double>{1, 3, 4, 5}));
    EXPECT_EQ(walls[1], (std::set<double>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(walls[2], (std::set<double>{3, 4, 5, 6, 7}));
    EXPECT_EQ(shapes[0], (std::set<double>{spr::spr_1388, spr::spr_1366}));
    EXPECT_EQ(shapes[1], (std::set<double>{spr::spr_1366, spr::spr_638}));
    EXPECT_EQ(shapes[2], (std::set<double>{spr::spr_1366, spr::spr_638}));
}

// A gate's shape and scale decide which of the places 0 to 3 are blocked. The reason number also
// tells the gate: spr_638 at scale -1 is reason 6 at gate 1, 12 at gate 2 and 18 at gate 3.
TEST_F(HackingRulesTest, EachTunnelGateBlocksItsPlacesAndNamesItsReason) {
    struct Gate {
        int32_t shape;
        double scale;
        std::set<int> blocked;
        int reason;  // of gate 1; gates 2 and 3 add 6 and 12
    } gates[] = {
        {spr::spr_1388, 1, {0, 3}, 1},     {spr::spr_1388, -1, {1, 2}, 2},   {spr::spr_1366, 1, {0, 1}, 3},
        {spr::spr_1366, -1, {2, 3}, 4},    {spr::spr_638, 1, {0, 1, 2}, 5}, {spr::spr_638, -1, {0, 2, 3}, 6},
    };
    const char* shapeOf[] = {"gameObstacle1", "gameObstacle2", "gameObstacle3"};
    const char* scaleOf[] = {"gameScale1", "gameScale2", "gameScale3"};
    // One clock inside each gate's window; the windows start 32 apart, at 26, 58 and 90.
    const double clockOf[] = {27, 59, 91};
    SetInstanceValue(m_terminal, "gameType", 0);
    CallSpy spy({"scr_debug_message"});
    for (int k = 0; k < 3; ++k) {
        for (const Gate& g : gates) {
            for (int p = 0; p < 4; ++p) {
                // For gate 1 the last entry repeats the scale under test; for gates 2 and 3 it
                // holds gate 1 at scale 1.
                SetAll(m_terminal, {{shapeOf[k], g.shape}, {scaleOf[k], g.scale}, {"playerPosition", p},
                                    {"iPlayDur", clockOf[k]}, {"gameScale1", k == 0 ? g.scale : 1}});
                spy.Clear();
                const bool blocked = g.blocked.count(p) > 0;
                EXPECT_EQ(Collide(7), blocked ? 1 : 0) << "gate " << k + 1 << " shape " << g.shape << " scale " << g.scale
                                                       << " place " << p;
                // Fatal, because the line is read from the first recorded call below.
                ASSERT_EQ(spy.Count("scr_debug_message"), blocked ? 1u : 0u);
                if (!blocked) continue;
                const std::string line = spy.Calls("scr_debug_message")[0].at(0).text();
                EXPECT_EQ(line.rfind("HACKING MINIGAME FAILED - SCALE: ", 0), 0u) << line;
                const std::string reason = " REASON: " + std::to_string(g.reason + 6 * k);
                // The label is compared along with the number, so reason 1 cannot pass for 11.
                EXPECT_EQ(line.substr(line.size() - reason.size()), reason) << line;
            }
        }
    }
}

TEST_F(HackingRulesTest, TheTunnelWindowsHaveStrictBoundsAndNothingHitsOutsideThem) {
    // Gate C upright blocks every place but 3 in every window.
    SetAll(m_terminal, {{"gameType", 0}, {"playerPosition", 0}, {"gameObstacle1", spr::spr_638},
                        {"gameObstacle2", spr::spr_638}, {"gameObstacle3", spr::spr_638}, {"gameScale1", 1},
                        {"gameScale2", 1}, {"gameScale3", 1}});
    // The hits lie strictly between 26 and 33, 58 and 65, and 90 and 97: 26 and 33 miss while 26.1
    // and 32.9 hit.
    const struct {
        double clock;
        double hit;
    } cases[] = {{26, 0},   {26.1, 1}, {32.9, 1}, {33, 0},   {45, 0},  {58, 0}, {58.1, 1}, {65, 0},
                 {90, 0},   {96.9, 1}, {97, 0},   {-0.5, 0}, {0, 0},   {120, 0}};
    for (const auto& c : cases) {
        SetInstanceValue(m_terminal, "iPlayDur", c.clock);
        for (double kind : {0.0, 1.0, 7.0}) EXPECT_EQ(Collide(kind), c.hit) << "clock " << c.clock << " kind " << kind;
    }
}

TEST_F(HackingRulesTest, EachFlightWallLeavesItsRowsOpenWithoutADebugLine) {
    const struct {
        double kind;
        std::set<int> open;
    } walls[] = {
        {1, {10, 11, 12, 13, 14, 15}},
        {2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {3, {8, 9, 10, 11}},
        {4, {7, 8, 9, 10}},
        {5, {9, 10, 11, 12}},
        {6, {3, 4, 5, 11, 12, 13}},
        {7, {0, 1, 2, 7, 8, 9, 10, 14, 15}},
        {8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    // Clock 27 lies in the tunnel's first window, but here the wall kind and the row decide the
    // hit.
    SetAll(m_terminal, {{"gameType", 1}, {"iPlayDur", 27}});
    CallSpy spy({"scr_debug_message"});
    for (const auto& w : walls) {
        for (int row = 0; row <= 15; ++row) {
            SetInstanceValue(m_terminal, "iPlayUp", row);
            EXPECT_EQ(Collide(w.kind), w.open.count(row) ? 0 : 1) << "kind " << w.kind << " row " << row;
        }
    }
    // The offset moves the open rows.
    SetInstanceValue(m_terminal, "iPlayUp", 12);
    // Kind 1 is open from row 10. Offset 2 moves that to 12, so row 12 still passes; offset 3
    // moves it to 13, so row 12 is hit.
    EXPECT_EQ(CallScriptAs(m_terminal, "scrMiniGameCollisions", {1, 2}).real(), 0);
    EXPECT_EQ(CallScriptAs(m_terminal, "scrMiniGameCollisions", {1, 3}).real(), 1);
    EXPECT_EQ(spy.Count("scr_debug_message"), 0u);
}

}  // namespace
