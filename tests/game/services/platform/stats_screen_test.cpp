// The statistics screen: the local counters offline with no store call, the
// store's higher counters taken with the service on, the German labels, and
// the one re-send of every complete achievement per opening.
#include <gtest/gtest.h>

#include "tests/game/call_spy.h"
#include "tests/game/services/platform/platform_fixture.h"

namespace {

// The tests drive the real screen in three steps: globals and the store double are prepared,
// rm_stats is entered, and then frames are run. What the screen did is read from its draw calls,
// its instance variables or the double's call record.
class StatsScreenTest : public PlatformTest {
protected:
    static ZMObjectBase* Screen() { return FirstInstance(obj::objStats); }
    // Keeps the text argument of the draws made by this one instance, in call order, so that a
    // label or value can be found by its position.
    static std::vector<std::string> Drawn(const CallSpy& spy, ZMObjectBase* screen) {
        std::vector<std::string> out;
        for (const CallSpy::Args& a : spy.CallsBy("draw_text_pixel", screen)) out.push_back(a[0].text());
        return out;
    }
};

TEST_F(StatsScreenTest, OfflineItShowsTheLocalCountersAndAsksTheStoreNothing) {
    PlatformDouble& store = Bind(PlatformDouble::Mode::Stub);
    SetGlobal("stats_kills", 41);
    SetGlobal("stats_quests", 3);
    SetAch(6, 100);
    CallSpy spy({"draw_text_pixel"});
    Enter(rm::rm_stats);
    ZMObjectBase* screen = Screen();
    ASSERT_NE(screen, nullptr);
    Run(1);
    const auto drawn = Drawn(spy, screen);
    // A row takes two draws, the label and then its value, so row n starts at index 2n: "Quests:"
    // is row 9, at 18 and 19. The size is asserted first because those indexes are read below.
    ASSERT_GE(drawn.size(), 20u);
    EXPECT_EQ(drawn[0], "Kills:");
    EXPECT_EQ(drawn[1], "41");
    EXPECT_EQ(drawn[18], "Quests:");
    EXPECT_EQ(drawn[19], "3");
    const auto first = spy.CallsBy("draw_text_pixel", screen);
    // Call 1 is the value beside "Kills:", expected at x 220 and y 79.
    EXPECT_EQ(first[1][1].real(), 148 + 72);
    EXPECT_EQ(first[1][2].real(), 70 + 9);
    // 130 frames take the screen past its send at frame 120. Achievement 6 is logged as sent, yet
    // the store sees nothing beyond the start-up questions.
    Run(130);
    for (const std::string& f : store.Functions()) EXPECT_TRUE(f == "steam_init" || f == "steam_initialised") << f;
    EXPECT_TRUE(Logged("(=) STATS UPDATE ACHIEVEMENT: 6"));
}

TEST_F(StatsScreenTest, TheStoresHigherCountersAreTakenAndCompleteAchievementsResentOnce) {
    PlatformDouble& store = SteamOn();
    store.stats["stat_died"] = 9;
    store.stats["stat_kills"] = 2;
    store.statsReady = false;  // the controller's push would send the lower local counters first
    SetGlobal("stats_died", 4);
    SetGlobal("stats_kills", 5);
    ClearAch();
    SetAch(2, 100);
    // 99.5 already counts as complete, and 150 does too: both are expected in the send below.
    SetAch(23, 99.5);
    SetAch(9, 150);
    Enter(rm::rm_stats);
    // The larger side wins for each counter: the store's 9 over the local 4, but the local 5 over
    // the store's 2.
    EXPECT_EQ(G("stats_died"), 9);
    EXPECT_EQ(G("stats_kills"), 5);
    // The screen's own list must hold the raised value as well, which shows that the compare ran
    // before the list was filled.
    EXPECT_EQ(Item(InstanceValue(Screen(), "stats"), 3).real(), 9);
    // Drops whatever entering the room has sent, so that the counts below belong to the screen's
    // alarm.
    store.unlocked.clear();
    store.ClearCalls();
    Run(119);
    EXPECT_EQ(store.Count("steam_set_achievement"), 0u);
    Run(1);
    EXPECT_EQ(store.unlocked, (std::set<std::string>{"van_ach2", "van_ach23", "van_ach9"}));
    EXPECT_EQ(store.Count("steam_set_achievement"), 3u);
    // Completed after the send. Two further spans of 120 frames must not pick it up.
    SetAch(5, 100);
    Run(240);
    EXPECT_EQ(store.Count("steam_set_achievement"), 3u) << "later alarms send nothing";
}

TEST_F(StatsScreenTest, GermanLabelsReplaceAllTen) {
    SetGlobal("language", 1);
    Enter(rm::rm_stats);
    const CValue names = InstanceValue(Screen(), "statNames");
    const char* german[] = {"", "Kills:", "Bosskills:", "Gestorben:", "Hergestellt:", "Loot:", "Runs:",
                            "NG+ Runs:", "NG++ Runs:", "100% Runs:", "Quests:"};
    // Ids start at 1 and slot 0 is a filler, hence 11 entries for ten labels.
    ASSERT_EQ(names.length(), 11);
    for (int32_t id = 0; id <= 10; ++id) EXPECT_STREQ(Item(names, id).text(), german[id]) << id;
    SetGlobal("language", 0);
}

}  // namespace
