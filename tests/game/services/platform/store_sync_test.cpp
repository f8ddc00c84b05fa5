// Progress and counters kept in step with a running store (the double): the
// timer hands over rises, the full send writes every statistic, the compare
// raises what the store holds higher, and a late start-up compares before it
// could send lower values.
#include <gtest/gtest.h>

#include "tests/game/services/platform/platform_fixture.h"

namespace {

// Enters a room with a controller, because the init, timer and option scripts run as that
// instance. The tests then call the scripts directly instead of waiting for alarms, so each store
// call can be tied to one script.
class StoreSyncTest : public PlatformTest {
protected:
    // A fatal failure in the base set-up returns only from that function, so it is checked here
    // before the game is used. The table is cleared before the init script, which makes the
    // timer's starting snapshot an empty table.
    void SetUp() override {
        PlatformTest::SetUp();
        if (HasFatalFailure()) return;
        Enter(rm::rm_stats);
        ClearAch();
        CallScriptAs(Controller(), "scr_achievements_init");
    }
    void Timer() { CallScriptAs(Controller(), "scr_achievements_timer"); }
};

TEST_F(StoreSyncTest, TheTimerWritesARiseTheStoreLacksAndUnlocksEveryCompletedOne) {
    PlatformDouble& store = SteamOn();
    store.stats["stat_ach19"] = 50;
    SetAch(19, 50);
    // Run again so that the snapshot holds 50. The timer then sees just the rise from 50 to 75.
    CallScriptAs(Controller(), "scr_achievements_init");
    CallScript("scr_achievements", {19, 75});
    Timer();
    EXPECT_EQ(store.stats["stat_ach19"], 75);
    // Both sides now stand at 75, so the compare must leave the table as it is.
    CallScript("scrAchievementCompare");
    EXPECT_EQ(Ach(19), 75);

    // Already as high on the store: no write, but the unlock.
    store.stats["stat_ach12"] = 100;
    store.ClearCalls();
    CallScript("scr_achievements", {12, 100});
    // Cleared after the progress call and before the timer, so that the unlock found below can
    // only be the timer's.
    store.unlocked.clear();
    Timer();
    EXPECT_EQ(store.Count("steam_set_stat_int"), 0u);
    EXPECT_EQ(store.unlocked, (std::set<std::string>{"van_ach12"}));
    store.ClearCalls();
    Timer();
    EXPECT_TRUE(store.Calls().empty()) << "nothing rose since";

    // Fractional progress goes to the integer statistic truncated; the table keeps it.
    CallScript("scr_achievements", {17, 49.8});
    Timer();
    // 49.8 is cut to 49, not rounded to 50.
    EXPECT_EQ(store.stats["stat_ach17"], 49);
    EXPECT_EQ(Ach(17), 49.8);
}

TEST_F(StoreSyncTest, OfflineTheTimerKeepsTheSnapshotSoTheRiseGoesOutLater) {
    PlatformDouble& store = Bind();
    SetAch(3, 40);
    // With the store off, the timer must neither call it nor move its snapshot on. If the snapshot
    // took the 40 here, the second run would see no rise and the value would never be sent.
    Timer();
    EXPECT_TRUE(store.Calls().empty());
    SetGlobal("steam", 1);
    Timer();
    EXPECT_EQ(store.stats["stat_ach3"], 40);
}

TEST_F(StoreSyncTest, TheOptionsLoadTakesTheStoresHigherProgressAndTheTimerUnlocksIt) {
    PlatformDouble& store = SteamOn();
    store.stats["stat_ach5"] = 100;
    store.stats["stat_ach6"] = 10;
    // Counted before the load, since progress taken over from the store must not announce itself
    // with a popup.
    const int32_t popups = InstanceCount(obj::objAchievementPopup);
    // The options hold progress for achievement 6 alone, so 5 gets its 100 purely from the store,
    // while 6 has 30 against the store's 10.
    CallBuiltin("ini_open_from_string", {"[opt]\nccheck6=\"30\"\n"});
    CallScriptAs(Controller(), "scr_ini_load_options");
    CallBuiltin("ini_close");
    EXPECT_EQ(Ach(5), 100);
    EXPECT_EQ(Ach(6), 30) << "the higher value wins";
    EXPECT_EQ(InstanceCount(obj::objAchievementPopup), popups);
    EXPECT_TRUE(store.unlocked.empty());
    Timer();
    // The load itself unlocks nothing. The timer sees both values as rises: it unlocks 5 and lifts
    // 6 on the store from 10 to 30.
    EXPECT_EQ(store.unlocked.count("van_ach5"), 1u);
    EXPECT_EQ(store.stats["stat_ach5"], 100);
    EXPECT_EQ(store.stats["stat_ach6"], 30);
}

TEST_F(StoreSyncTest, TheFullSendWritesAllTwentyThreeAndTheCompareRaisesOnlyLowerCounters) {
    PlatformDouble& store = SteamOn();
    SetAch(23, 60);
    CallScript("scrAchievementsSend");
    const auto writes = store.CallsOf("steam_set_stat_int");
    // Untouched achievements are written too, as 0, in id order from 1 to 23. The full send can
    // therefore lower a store value, which is why a compare has to come before it.
    ASSERT_EQ(writes.size(), 23u);
    EXPECT_EQ(writes.front().args, (std::vector<std::string>{"stat_ach1", "0"}));
    EXPECT_EQ(writes.back().args, (std::vector<std::string>{"stat_ach23", "60"}));

    store.stats["stat_died"] = 7;
    // Against the store's 7, a local 3 is raised to 7 and a local 9 stays.
    for (double local : {3.0, 9.0}) {
        SetGlobal("stats_died", local);
        CallScript("scrAchievementCompare");
        EXPECT_EQ(G("stats_died"), local < 7 ? 7 : local) << local;
    }
    SetGlobal("steam", 0);
    store.ClearCalls();
    CallScript("scrAchievementsSend");
    CallScript("scrAchievementCompare");
    EXPECT_TRUE(store.Calls().empty());
}

TEST_F(StoreSyncTest, ALateStartUpTakesTheStoresHigherValuesBeforeAnyFullSend) {
    PlatformDouble& store = Bind();
    store.stats["stat_ach4"] = 60;
    SetAch(4, 20);
    SetGlobal("steam", 0);
    // The store already holds 60 when the start-up succeeds here, while the local table has 20.
    Enter(rm::rm_saveslot);  // the controller retries the start-up
    EXPECT_EQ(G("steam"), 1);
    EXPECT_EQ(S("steam_username"), "Vantor Tester");
    EXPECT_TRUE(Logged("STEAM INITIALIZED - APPID: 480 USER: 1234567 NAME: Vantor Tester")) << m_release.Text();
    EXPECT_EQ(Ach(4), 60);
    CallScript("scrAchievementsSend");
    // Had the send run before the compare, it would have written 20 over the store's 60.
    EXPECT_EQ(store.stats["stat_ach4"], 60);
}

}  // namespace
