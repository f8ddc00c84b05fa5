// The statistics push, the ending's counters, the rich presence and the
// platform hooks that do nothing here.
#include <gtest/gtest.h>

#include "tests/game/call_spy.h"
#include "tests/game/services/platform/platform_fixture.h"

namespace {

using Args = std::vector<std::string>;

// Runs the controller's statistics and presence scripts against the double and compares what
// reached it. The controller remembers what it last sent in its setStat and setRichPresence
// arrays, and a push sends just what differs from them. Most tests therefore set the globals,
// empty the recorded calls, run a script and compare the calls, and some also check what was
// remembered. The last two tests call the console and cloud hooks and check that the related
// globals keep their values.
class StatsPresenceTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // After a fatal failure in the base there may be no running game, so no room is entered.
        if (HasFatalFailure()) return;
        Enter(rm::rm_stats);
    }
    // Resets the game's counters and leaves alone what the controller remembers having sent, so a
    // push can still find a difference.
    static void ZeroCounters() {
        for (const char* c : {"stats_kills", "stats_bosskills", "stats_died", "stats_crafting", "stats_loot",
                              "stats_runs", "stats_ngp", "stats_ngpp", "stats_completed", "stats_quests"})
            SetGlobal(c, 0);
    }
    // The script runs as the controller because the remembered values are that instance's own
    // variables.
    void Push() { CallScriptAs(Controller(), "scrUpdateStats"); }
    // Keeps the arguments alone, so each write reads as a name and a number in text, such as
    // "stat_kills" and "5". Other calls, such as the readiness question, are left out.
    static std::vector<Args> Writes(const PlatformDouble& d) {
        std::vector<Args> out;
        for (const auto& c : d.CallsOf("steam_set_stat_int")) out.push_back(c.args);
        return out;
    }
};

TEST_F(StatsPresenceTest, TheFirstPushAfterAControllerSendsOnlyTheCraftingCounter) {
    ZeroCounters();
    PlatformDouble& store = SteamOn();
    Enter(rm::rm_saveslot);
    // With the counters at zero, the single write is the crafting counter's 0. It is remembered
    // once sent, which is why the next push sends nothing.
    EXPECT_EQ(Writes(store), (std::vector<Args>{{"stat_crafting", "0"}}));
    store.ClearCalls();
    Push();
    EXPECT_TRUE(Writes(store).empty());
    // A counter that falls is sent lower.
    SetGlobal("stats_kills", 5);
    Push();
    SetGlobal("stats_kills", 3);
    Push();
    EXPECT_EQ(Writes(store), (std::vector<Args>{{"stat_kills", "5"}, {"stat_kills", "3"}}));
}

TEST_F(StatsPresenceTest, NothingIsSentOrRememberedUntilTheStatisticsAreReady) {
    PlatformDouble& store = SteamOn();
    store.statsReady = false;
    SetGlobal("stats_loot", 12);
    // A copy taken before the push, to show that a refused push leaves the memory as it was.
    const CValue before = InstanceValue(Controller(), "setStat");
    Push();
    EXPECT_TRUE(Writes(store).empty());
    // Had the refused push stored 12 here, the later one would see no change and the counter would
    // not be sent.
    EXPECT_EQ(Item(InstanceValue(Controller(), "setStat"), 5).real(), Item(before, 5).real());
    store.statsReady = true;
    Push();
    // Reading a missing key through operator[] gives 0, so a write that did not happen fails the
    // comparison.
    EXPECT_EQ(store.stats["stat_loot"], 12);
    // Offline the readiness is not even asked.
    SetGlobal("steam", 0);
    store.ClearCalls();
    // 13 differs from the 12 sent before, so there is something to send. An empty call list then
    // shows that the steam flag is tested before the readiness is asked.
    SetGlobal("stats_loot", 13);
    Push();
    EXPECT_TRUE(store.Calls().empty());
}

TEST_F(StatsPresenceTest, AStatisticGoesToTheStoreOnlyWhenBothPlatformsAreOn) {
    PlatformDouble& store = SteamOn();
    SetGlobal("epicStore", 1);
    CallScript("scrSetStats", {"stat_loot", 4});
    // The whole list is compared, so any further extension call made by the script would fail the
    // test too.
    EXPECT_EQ(store.Functions(), (std::vector<std::string>{"steam_set_stat_int"}));
    SetGlobal("steam", 0);
    store.ClearCalls();
    CallScript("scrSetStats", {"stat_loot", 5});
    EXPECT_TRUE(store.Calls().empty()) << "the Epic path answers through the engine's stub";
    SetGlobal("epicStore", 0);
}

TEST_F(StatsPresenceTest, AnEndingSendsTheRunCountersOfItsMode) {
    struct Case {
        double hardmode, ngp, ngpp, completed;
        std::vector<Args> writes;
    };
    // stats_ngp is 2 in all the cases but is sent for hardmode 1 alone, so the mode decides and
    // not the value. For hardmode 2 the ngpp counter is sent as 3 in the fourth case and left out
    // at 0 in the fifth. The completed counter is left out at 0 as well.
    const Case cases[] = {
        {0, 2, 2, 0, {{"stat_runs", "4"}}},
        {0, 2, 2, 1, {{"stat_runs", "4"}, {"stat_completed", "1"}}},
        {1, 2, 2, 0, {{"stat_runs", "4"}, {"stat_ngp", "2"}}},
        {2, 2, 3, 0, {{"stat_runs", "4"}, {"stat_ngpp", "3"}}},
        {2, 2, 0, 0, {{"stat_runs", "4"}}},
    };
    PlatformDouble& store = SteamOn();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hardmode " << c.hardmode << " completed " << c.completed);
        SetGlobal("stats_runs", 4);
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("stats_ngp", c.ngp);
        SetGlobal("stats_ngpp", c.ngpp);
        SetGlobal("stats_completed", c.completed);
        store.ClearCalls();
        CallScript("scrStatsSteamEndings");
        // stat_runs is 4 each time and is written each time, so this script does not skip
        // unchanged values as the push does. The order of the writes counts too.
        EXPECT_EQ(Writes(store), c.writes);
    }
    SetGlobal("hardmode", 0);
}

TEST_F(StatsPresenceTest, PresenceFollowsTheStageFlagOncePerChange) {
    PlatformDouble& store = SteamOn();
    ZMObjectBase* control = Controller();
    struct Case {
        double remembered, stage, planet;
        std::map<std::string, std::string> presence;
    };
    // Planets 3 and 6 each have a key of their own that carries the stage name, while 7 and 0 add
    // none. With the stage flag at 0 the menu text is set and the planet is ignored, though it is
    // 3. In each case the remembered flag differs from the stage, since otherwise nothing would be
    // sent.
    const Case cases[] = {
        {0, 1, 3, {{"SectionPlay", "Playing"}, {"PlanetByron", "Heat City"}}},
        {0, 1, 6, {{"SectionPlay", "Playing"}, {"PlanetOutpost", "Heat City"}}},
        {0, 1, 7, {{"SectionPlay", "Playing"}}},
        {0, 1, 0, {{"SectionPlay", "Playing"}}},
        {1, 0, 3, {{"SectionMenu", "Main Menu"}}},
    };
    SetGlobal("stage_name", "Heat City");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " planet " << c.planet);
        CValue remembered = InstanceValue(control, "setRichPresence");
        // Slot 4 holds the stage flag last sent. The array is changed in a local value and has to
        // be written back to the instance.
        remembered[4] = c.remembered;
        SetInstanceValue(control, "setRichPresence", remembered);
        SetGlobal("stage", c.stage);
        SetInstanceValue(control, "planetId", c.planet);
        // A planted key shows that the old presence is removed. If the clearing came after the new
        // keys were set, the map would end up empty.
        store.presence = {{"Old", "key"}};
        store.ClearCalls();
        CallScriptAs(control, "scrUpdateRichPresence");
        EXPECT_EQ(store.presence, c.presence);
        EXPECT_EQ(store.Functions().front(), "steam_clear_rich_presence");
        EXPECT_EQ(Item(InstanceValue(control, "setRichPresence"), 4).real(), c.stage);
        store.ClearCalls();
        CallScriptAs(control, "scrUpdateRichPresence");
        EXPECT_TRUE(store.Calls().empty()) << "the same stage again";
    }
    SetGlobal("steam", 0);
    SetGlobal("stage", 1);
    CValue remembered = InstanceValue(control, "setRichPresence");
    // Stage 1 against a remembered 0 is a change, yet offline nothing is sent and the slot stays
    // 0, so the change is not marked as sent.
    remembered[4] = 0;
    SetInstanceValue(control, "setRichPresence", remembered);
    CallScriptAs(control, "scrUpdateRichPresence");
    EXPECT_TRUE(store.Calls().empty());
    EXPECT_EQ(Item(InstanceValue(control, "setRichPresence"), 4).real(), 0);
    SetGlobal("stage", 0);
}

TEST_F(StatsPresenceTest, TheConsoleAndCloudHooksChangeNothingHere) {
    EXPECT_EQ(S("xbox_DisplayName"), "No Name");
    EXPECT_EQ(G("xbox_Login"), 0);
    EXPECT_EQ(G("xbox_SessionId"), 0);
    EXPECT_EQ(G("xbox_UserSprite"), spr::xbox_user_picture);
    EXPECT_EQ(CallScript("scr_xbox_validUser").real(), 0);
    EXPECT_EQ(CallScript("scr_steamcloud", {"x"}).real(), 0);
    // The kind is checked as well, to tell a returned number 0 from the undefined that the hooks
    // below give.
    EXPECT_EQ(CallScript("scr_steamcloud", {"x"}).kind(), VALUE_REAL);
    EXPECT_TRUE(CallScript("scr_analytics", {1}).isUndefined());
    EXPECT_FALSE(CallScript("scr_switch_users_check").truth());
    for (const char* hook : {"scr_switch_setup", "scr_switch_commit", "scr_switch_unmount", "scr_switch_mount",
                             "scr_switch_performance", "scr_switch_users_open", "scr_xbox_twostep"})
        EXPECT_TRUE(CallScript(hook).isUndefined()) << hook;
    // The Xbox user scripts and the other Xbox library's scripts: no account, no effect.
    for (const char* hook : {"scr_xbox_logout", "scr_xbox_kickback", "scr_xbox_sidekick", "scr_xbox_login",
                             "scr_xbox_step", "scr_xbox_newstep", "scr_vxbox_init", "scr_vxbox_achy",
                             "scr_vxbox_namepic", "scr_vxbox_login", "scr_vxbox_kickback", "scr_vxbox_load",
                             "scr_vbox_events", "scr_vxbox_score", "scr_vxbox__suspend", "scr_vxbox_colog",
                             "scr_vxbox_events"})
        EXPECT_TRUE(CallScript(hook).isUndefined()) << hook;
    EXPECT_EQ(S("xbox_DisplayName"), "No Name") << "after the sign-in and sign-out scripts";
    EXPECT_EQ(G("xbox_Login"), 0);
    const CValue progress = GlobalValue("achievements");
    EXPECT_TRUE(CallScript("scr_achievements_old", {3, 50}).isUndefined());
    EXPECT_EQ(GlobalValue("achievements"), progress) << "the older updater records nothing";
    // Both hooks are passed 1. fastLoad staying at 0 shows that the argument is not stored there.
    CallScript("scr_switch_cpuboost", {1});
    CallScript("scr_switch_fastload", {1});
    EXPECT_EQ(G("switch_id"), -1);
    EXPECT_EQ(G("fastLoad"), 0);
    EXPECT_EQ(G("switch_mounted"), 0);
}

TEST_F(StatsPresenceTest, ASaveAndALoadRunTheSwitchHooksAndNothingChanges) {
    SetGlobal("useBuffer", 1);  // the path whose completion calls the hooks
    CallSpy spy({"scr_switch_commit", "scr_switch_unmount", "scr_switch_cpuboost"});
    CallScript("scr_save");
    // The save is completed over later frames, so the hooks are counted after three of them. Each
    // must have run at least once, and the exact number is left open.
    Run(3);
    EXPECT_GT(spy.Count("scr_switch_commit"), 0u);
    EXPECT_GT(spy.Count("scr_switch_unmount"), 0u);
    EXPECT_GT(spy.Count("scr_switch_cpuboost"), 0u);
    // The save already called the unmount hook, so the spy is emptied to make the next count
    // belong to the load.
    spy.Clear();
    CallScript("scr_load");
    CallScriptAs(Controller(), "scrControlLoad");
    Run(2);
    EXPECT_GT(spy.Count("scr_switch_unmount"), 0u);
    EXPECT_EQ(G("switch_id"), -1);
    EXPECT_EQ(G("fastLoad"), 0);
    EXPECT_EQ(G("switch_mounted"), 0);
    SetGlobal("useBuffer", 0);
}

}  // namespace
