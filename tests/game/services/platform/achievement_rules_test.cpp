// The achievement rules over a game state the test sets: each rule's report,
// the factors that keep partial values below 100, the uncapped secret areas,
// the quest record, and the room rule of the Betaverse.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "tests/game/call_spy.h"
#include "tests/game/services/platform/platform_fixture.h"

namespace {

// The state the rules read; every field starts at "nothing done".
struct RulesState {
    // Indexes written as 1 into stage_visited; Reports writes 0 to the others, so nothing is left
    // from an earlier row. The set of bosses works the same way on stage_boss.
    std::set<int32_t> visited;
    std::set<int32_t> bosses;
    int32_t gear = 0;  // equipment rows holding an item
    int32_t teleporters = 0;
    // The level starts at 1, not 0, because level 1 is the value for which the level rule reports
    // nothing.
    double level = 1, minigame = 0, died = 0, ngp = 0, quests = 0;
    double skills[5] = {0, 0, 0, 0, 0};
    double pods = 0, artifacts = 0, scans = 0, beaten = 0, percent = 0;
    int32_t questsDone = 0;
    // The arguments for which scrGetPowerCorePlanet is made to answer 1.
    std::set<int32_t> cores;
};

// Turns a RulesState into what scrUpdateAchievements reads: one part is written to globals, the
// other is given as answers of spied scripts. Reports then collects what the rules passed to
// scr_achievements. That script has no answer set, so its calls are recorded and still reach the
// table, and a test can check the report and the stored progress separately.
class AchievementRulesTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        if (HasFatalFailure()) return;
        // One rule looks at the current room, so the tests start in a room where it reports 0 for
        // achievement 11.
        Enter(rm::rm_stats);
    }
    // Sets the state, runs the rules on the controller from an empty table and
    // answers the last report of each achievement.
    std::map<int32_t, double> Reports(const RulesState& s) {
        // Only a rise is stored, so a higher value from an earlier run would hide the one under
        // test.
        ClearAch();
        CValue visited = GlobalValue("stage_visited"), bosses = GlobalValue("stage_boss");
        for (int32_t i = 0; i < visited.length(); ++i) visited[i] = s.visited.count(i) ? 1 : 0;
        for (int32_t i = 0; i < bosses.length(); ++i) bosses[i] = s.bosses.count(i) ? 1 : 0;
        SetGlobal("stage_visited", visited);
        SetGlobal("stage_boss", bosses);
        CValue inv = GlobalValue("invdata");
        // The order in which gear fills the rows: a gear of 5 fills 2, 1, 3, 4 and 6 and leaves
        // row 7 empty.
        const int32_t rows[] = {2, 1, 3, 4, 6, 7};
        for (int32_t k = 0; k < 6; ++k) {
            CValue row = Item(inv, rows[k]);
            // 0 means an empty slot; 40 + k gives each filled row its own nonzero item.
            row[2] = k < s.gear ? 40 + k : 0;
            inv[rows[k]] = row;
        }
        SetGlobal("invdata", inv);
        CValue teleport = GlobalValue("player_teleport");
        // Teleporters are numbered from 1, so entry 0 is left alone.
        for (int32_t p = 1; p <= 7; ++p) teleport[p] = p <= s.teleporters ? 1 : 0;
        SetGlobal("player_teleport", teleport);
        SetGlobal("player_level", s.level);
        SetGlobal("minigame_score", s.minigame);
        SetGlobal("stats_died", s.died);
        SetGlobal("stats_ngp", s.ngp);
        // Held at 0 so that the New Game+ case rests on stats_ngp alone.
        SetGlobal("stats_ngpp", 0);
        // The rules write this global as well, so a run starts from s.quests and not from what the
        // run before recorded.
        SetGlobal("stats_quests", s.quests);
        CValue skills;
        for (int32_t t = 0; t <= 4; ++t) skills[t] = s.skills[t];
        SetGlobal("skillstotal", skills);

        CallSpy spy({"scr_achievements", "scrGetHealpods", "scrInvArtifactsGetAll", "scrScanGetTotal", "scrBossGetTotal",
                     "scrBossGetPercent", "scrQuestProgress", "scrGetPowerCorePlanet"});
        spy.Answer("scrGetHealpods", [&](const CallSpy::Args&) { return CValue(s.pods); });
        spy.Answer("scrInvArtifactsGetAll", [&](const CallSpy::Args&) { return CValue(s.artifacts); });
        spy.Answer("scrScanGetTotal", [&](const CallSpy::Args&) { return CValue(s.scans); });
        // A positive argument asks for the number of bosses there are, 23; otherwise the answer is
        // the number beaten.
        spy.Answer("scrBossGetTotal",
                   [&](const CallSpy::Args& a) { return CValue(a[0].real() > 0 ? 23.0 : s.beaten); });
        spy.Answer("scrBossGetPercent", [&](const CallSpy::Args&) { return CValue(s.percent); });
        // 2 stands for a finished quest and 1 for an unfinished one, so questsDone = 4 finishes
        // quests 1 to 4.
        spy.Answer("scrQuestProgress",
                   [&](const CallSpy::Args& a) { return CValue(a[0].real() <= s.questsDone ? 2.0 : 1.0); });
        spy.Answer("scrGetPowerCorePlanet",
                   [&](const CallSpy::Args& a) { return CValue(s.cores.count(a[0].toInt()) ? 1.0 : 0.0); });
        CallScriptAs(Controller(), "scrUpdateAchievements");
        std::map<int32_t, double> reports;
        // A later report for the same id overwrites an earlier one.
        for (const CallSpy::Args& a : spy.Calls("scr_achievements")) reports[a[0].toInt()] = a[1].real();
        return reports;
    }
    // An empty result means the rule made no report, which differs from a report of 0.
    static std::optional<double> Of(const std::map<int32_t, double>& r, int32_t id) {
        const auto found = r.find(id);
        return found == r.end() ? std::nullopt : std::optional<double>(found->second);
    }
};

TEST_F(AchievementRulesTest, EachRuleReportsItsValueFromTheState) {
    struct Case {
        const char* what;
        std::function<void(RulesState&)> set;
        int32_t id;
        // Empty where the rule must stay silent, as for one health pod or level 1.
        std::optional<double> report;
        double after;
    };
    // Several rows sit on both sides of a step. 21 skills report 99, which does not unlock because
    // only values above 99 do, and 22 report 100. Two hidden cities give 66 and three give 100,
    // not 99. Secret areas count 25 each without a cap, so 14 of them give 350. With all 23 bosses
    // beaten the report is 100 even though the percentage script answers 90.
    const Case cases[] = {
        {"two hidden cities", [](RulesState& s) { s.visited = {94, 112}; }, 23, 66, 66},
        {"three hidden cities", [](RulesState& s) { s.visited = {94, 109, 112}; }, 23, 100, 100},
        {"three secret areas", [](RulesState& s) { s.visited = {32, 43, 123}; }, 19, 75, 75},
        {"four secret areas", [](RulesState& s) { s.visited = {32, 43, 44, 123}; }, 19, 100, 100},
        {"fourteen secret areas", [](RulesState& s) { s.visited = {32, 43, 44, 45, 49, 50, 53, 54, 55, 56, 57, 72, 80, 123}; },
         19, 350, 350},
        {"one health pod", [](RulesState& s) { s.pods = 1; }, 22, std::nullopt, 0},
        {"two health pods", [](RulesState& s) { s.pods = 2; }, 22, 25, 25},
        {"three health pods", [](RulesState& s) { s.pods = 3; }, 22, 50, 50},
        {"four health pods", [](RulesState& s) { s.pods = 4; }, 22, 100, 100},
        {"21 skills", [](RulesState& s) { s.skills[3] = 21; }, 7, 99, 99},
        {"22 skills", [](RulesState& s) { s.skills[1] = 22; }, 7, 100, 100},
        {"level 1", [](RulesState&) {}, 13, std::nullopt, 0},
        {"level 2", [](RulesState& s) { s.level = 2; }, 13, 6, 6},
        {"level 29", [](RulesState& s) { s.level = 29; }, 13, 96, 96},
        {"all bosses, a lower percentage", [](RulesState& s) { s.beaten = 23; s.percent = 90; }, 16, 100, 100},
        {"half the bosses", [](RulesState& s) { s.beaten = 11; s.percent = 48; }, 16, 48, 48},
        {"five gear slots", [](RulesState& s) { s.gear = 5; }, 17, 83, 83},
        {"three artifacts", [](RulesState& s) { s.artifacts = 3; }, 20, 37.5, 37.5},
        {"ten deaths", [](RulesState& s) { s.died = 10; }, 15, 50, 50},
        {"two teleporters", [](RulesState& s) { s.teleporters = 2; }, 14, 40, 40},
        {"score 9", [](RulesState& s) { s.minigame = 9; }, 12, 90, 90},
        {"two VR stages", [](RulesState& s) { s.visited = {41, 52}; }, 11, 66, 66},
        {"a New Game+", [](RulesState& s) { s.ngp = 1; }, 10, 100, 100},
        {"the arena", [](RulesState& s) { s.visited = {50}; }, 8, 100, 100},
        {"the Terra core", [](RulesState& s) { s.cores = {1}; }, 6, 100, 100},
        {"the Icar core", [](RulesState& s) { s.cores = {5}; }, 2, 100, 100},
        {"boss 14", [](RulesState& s) { s.bosses = {14}; }, 21, 100, 100},
        {"boss 19", [](RulesState& s) { s.bosses = {19}; }, 1, 100, 100},
        {"42 scans", [](RulesState& s) { s.scans = 42; }, 18, 42, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row changes a fresh state, so it holds only what its own function sets.
        RulesState s;
        c.set(s);
        const auto reports = Reports(s);
        EXPECT_EQ(Of(reports, c.id), c.report);
        EXPECT_EQ(Ach(c.id), c.after);
    }
}

TEST_F(AchievementRulesTest, TheQuestRecordRisesWithARunAndAPoorerRunLeavesIt) {
    RulesState s;
    s.questsDone = 10;
    Reports(s);
    EXPECT_EQ(G("stats_quests"), 10);
    EXPECT_EQ(Ach(9), 100);
    // Reports writes s.quests to the global, so the record of 10 has to be handed on here; left at
    // 0, the second run would start without one.
    s.quests = 10;
    s.questsDone = 4;
    const auto later = Reports(s);
    EXPECT_EQ(G("stats_quests"), 10);
    // The report follows the record of 10, not the 4 quests finished in this run.
    EXPECT_EQ(Of(later, 9), 100);
    // With the record back at 0, 3 finished quests become the new record and give 30.
    s.quests = 0;
    s.questsDone = 3;
    Reports(s);
    EXPECT_EQ(G("stats_quests"), 3);
    EXPECT_EQ(Ach(9), 30);
}

TEST_F(AchievementRulesTest, StandingInTheBetaverseUnlocksItWithNoVrStageVisited) {
    RulesState s;
    const auto elsewhere = Reports(s);
    // The rule does report here, with 0; a silent rule would give an empty result and fail.
    EXPECT_EQ(Of(elsewhere, 11), 0);
    Enter(rm::rm_stage_ionVr);
    RemovePlayer();
    // The state is the same as in the first run, so the change from 0 to 100 comes from the room.
    const auto inside = Reports(s);
    EXPECT_EQ(Of(inside, 11), 100);
    EXPECT_EQ(Ach(11), 100);
}

}  // namespace
