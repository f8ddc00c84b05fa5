// The Outlands room code on the real room: the room's light and weather on
// every start, two enemies kept from the first hard mode up, the chests'
// random rolls, the waypoint lists of the wheelers and crawlers (each with one
// pair more than its points, the crawlers' lists running there and back), and
// the settings every other code gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real room and compares the instances its numbered codes leave behind with literal
// tables. Globals and the spy must be in place before EnterAs, because the codes act while the
// room starts, and instances are looked up only after it. A null from OutlandsPlaced means the
// instance is not there now, while RoomCode_Placed tells whether the room has that code at all.
ZMObjectBase* OutlandsPlaced(int32_t n) { return RoomCode_Instance(n); }

class OutlandsRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(double hardmode) {
        SetGlobal("stage_prev", rm::rm_stage_inside);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_stone);
    }
};

TEST_F(OutlandsRoomCodeTest, EveryStartSetsTheWeatherAndHardModeKeepsTwoEnemies) {
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        // Wrong values go in before every entry, so neither the defaults nor what the pass before
        // left behind can meet the checks below.
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 64);
        SetGlobal("snow", 1);
        EnterAs(hardmode);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
        EXPECT_EQ(GlobalValue("rain").real(), 0);
        EXPECT_EQ(GlobalValue("snow").real(), 0);
        for (int32_t n : {56, 64}) {
            // Without this check a code number the room lacks would also look up as null and pass
            // for difficulty 0.
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(OutlandsPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
}

TEST_F(OutlandsRoomCodeTest, ThePathEnemiesFollowTheirLists) {
    EnterAs(1);
    using Pairs = std::vector<std::pair<double, double>>;
    // Codes 42 and 44 expect the points of 41 and 43 in reverse, so each list is written once and
    // read backwards through rbegin: 41 starts at 824, 704 and 42 ends there.
    const Pairs w41 = {{824, 704}, {704, 704}, {696, 712}, {696, 760}, {704, 768},
                       {712, 768}, {712, 784}, {488, 784}, {488, 640}};
    const Pairs w43 = {{488, 608}, {488, 600}, {480, 592}, {408, 592}, {408, 544}};
    const struct {
        int32_t n;
        bool thereAndBack;
        Pairs pairs;
    } lists[] = {
        {16, false, {{904, 608}, {912, 616}, {912, 632}, {904, 640}, {856, 640}, {848, 632}, {848, 616}, {856, 608}}},
        {40, false, {{480, 432}, {488, 440}, {488, 456}, {480, 464}, {432, 464}, {424, 456}, {424, 440}, {432, 432}}},
        {41, true, w41},
        {42, true, Pairs(w41.rbegin(), w41.rend())},
        {43, true, w43},
        {44, true, Pairs(w43.rbegin(), w43.rend())},
        {45, true, {{408, 512}, {360, 512}}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.n);
        ZMObjectBase* it = OutlandsPlaced(l.n);
        ASSERT_NE(it, nullptr);
        // points equals the index of the last pair: code 45 has two pairs and expects 1, code 41
        // has nine and expects 8.
        EXPECT_EQ(Number(it, "points"), double(l.pairs.size()) - 1);
        if (l.thereAndBack) { EXPECT_EQ(Number(it, "mode"), 1); }
        const CValue cpo = InstanceValue(it, "cpo");
        // Both asserts guard the indexing below: cpo must be an array, and as long as the expected
        // list, before its pairs are read.
        ASSERT_TRUE(cpo.isArray());
        ASSERT_EQ(cpo.length(), static_cast<int32_t>(l.pairs.size()));
        for (size_t i = 0; i < l.pairs.size(); ++i) {
            const CValue point = cpo[static_cast<int32_t>(i)];
            EXPECT_EQ(point[0].real(), l.pairs[i].first) << "pair " << i;
            EXPECT_EQ(point[1].real(), l.pairs[i].second) << "pair " << i;
        }
    }
}

TEST_F(OutlandsRoomCodeTest, TheCodesGiveTheirSettings) {
    // The spy must stand before EnterAs, since the rolls are made as the room starts. Its fixed
    // answer of 58 makes the random ids of codes 26 and 27 predictable.
    CallSpy spy({"scr_inv_get_drop_random"});
    spy.Answer("scr_inv_get_drop_random", [](const CallSpy::Args&) { return CValue(58); });
    EnterAs(1);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {
        {0, "destination", rm::rm_stage_inside},
        {5, "lid", 1}, {19, "lid", 2}, {20, "lid", 7}, {24, "lid", 3}, {25, "lid", 4},
        {26, "lid", 5}, {26, "myid", 58}, {27, "lid", 6}, {27, "myid", 58},
        {53, "myid", 15}, {53, "lid", 8}, {54, "myid", 14}, {54, "lid", 9}, {68, "lid", 10},
        {70, "lid", 11}, {70, "sBig", 1},
        {55, "bottom", 2},
        {31, "lvlup", 1}, {31, "tid", 3}, {32, "tid", 1}, {33, "tid", 2}, {66, "tid", 4},
        {23, "unlockid", 1}, {38, "unlockid", 1}, {30, "unlockid", 2}, {34, "unlockid", 2},
        {36, "unlockid", 3}, {36, "spawn", 2}, {37, "unlockid", 3},
        {57, "unlockid", 4}, {58, "unlockid", 4}, {58, "spawn", 3},
        {59, "myid", 3}, {60, "myid", 4}, {61, "myid", 2}, {62, "myid", 1},
        {63, "unlockid", 5}, {65, "unlockid", 5},
        {69, "artifactId", 2}, {69, "unlockid", 6},
        {35, "ladderkill", 1}, {72, "ladderkill", 1},
    };
    const struct {
        int32_t n, x, y;
    } targets[] = {{2, 815, 132}, {71, 815, 132}, {3, 25, 432}, {17, 25, 432}, {18, 30, 502},
                   {28, 1240, 800}, {29, 560, 100}, {39, 900, 430}};
    // Each target becomes two rows, so the eight entries add sixteen; codes 2 and 71 share one
    // spot, as do 3 and 17.
    for (const auto& t : targets) {
        settings.push_back({t.n, "tarx", double(t.x)});
        settings.push_back({t.n, "tary", double(t.y)});
    }
    for (int32_t n : {1, 21, 22}) settings.push_back({n, "destroyable", 1});
    for (int32_t n : {4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 46, 47, 48, 49, 50, 51, 52, 67})
        settings.push_back({n, "bottom", 3});
    for (int32_t n : {59, 60, 61, 62}) settings.push_back({n, "unlockid", 4});
    for (const Setting& s : settings) {
        ZMObjectBase* it = OutlandsPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // One roll each for codes 26 and 27; the ids 15 and 14 of codes 53 and 54 are fixed values and
    // must not add a call.
    EXPECT_EQ(spy.Count("scr_inv_get_drop_random"), 2u);
}

}  // namespace
