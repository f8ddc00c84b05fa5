// Achievement progress: only a rise of a locked achievement counts, a value
// above 99 unlocks it (the game's own pop-up offline, the store's unlock with
// the service on); the reset modes; the progress keys of the options file,
// damaged ones included; the texts.
#include <gtest/gtest.h>

#include "tests/game/services/platform/platform_fixture.h"

namespace {

// Plants progress in the achievement table, runs the scr_achievements scripts and reads back the
// table, the pop-up count, the log and the calls the store double recorded. The set-up enters the
// stats room and empties the table, so a test starts from no progress. Entry 0 of the table counts
// changes and entries 1 to 23 hold progress, which is why a test often checks both. The globals
// steam and epicStore choose the unlock path, so a test that sets epicStore has to put it back.
class AchievementProgressTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // A fatal failure in the base set-up returns only from that function; without this check
        // the room change would run on a half-built fixture.
        if (HasFatalFailure()) return;
        Enter(rm::rm_stats);
        ClearAch();
    }
    static int32_t Popups() { return InstanceCount(obj::objAchievementPopup); }
};

TEST_F(AchievementProgressTest, OnlyARiseOfALockedAchievementIsRecordedAndAboveNinetyNineUnlocks) {
    struct Case {
        int32_t id;
        double before, value;
        double after;
        // counted expects entry 0 to go from 0 to 1, unlocks expects one more pop-up instance than
        // before the call.
        bool counted, unlocks;
    };
    const Case cases[] = {
        {5, 40, 40, 40, false, false},      // no rise
        {5, 40, 30, 40, false, false},      // a fall
        {19, 75, 125, 125, true, true},     // above 100 is kept
        {3, 0, 99.5, 99.5, true, true},     // above 99 completes
        {3, 0, 99, 99, true, false},
        {12, 100, 150, 100, false, false},  // already unlocked
        {7, 0, -5, 0, false, false},
        {0, 0, 100, 0, false, false},       // entry 0 is the change counter
        {24, 0, 100, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " from " << c.before << " to " << c.value);
        ClearAch();
        SetAch(c.id, c.before);
        // An achievement marked as shown gets no pop-up, so the flags of 3 and 19, the ids that
        // unlock below, must be 0 for the count to rise.
        SetAt("achievementShown", 3, 0);
        SetAt("achievementShown", 19, 0);
        const int32_t popups = Popups();
        CallScript("scr_achievements", {c.id, c.value});
        // For id 0 the entry is the change counter itself, which the next check covers.
        if (c.id != 0) {
            EXPECT_EQ(Ach(c.id), c.after);
        }
        EXPECT_EQ(Ach(0), c.counted ? 1 : 0);
        EXPECT_EQ(Popups(), popups + (c.unlocks ? 1 : 0));
    }
}

TEST_F(AchievementProgressTest, ThePopUpComesOncePerAchievementOfflineAndNeverWithTheStoreOn) {
    // The flag holds back only the pop-up: progress of achievement 8 still rises to 100.
    SetAt("achievementShown", 8, 1);
    const int32_t popups = Popups();
    CallScript("scr_achievements", {8, 100});
    EXPECT_EQ(Popups(), popups) << "already shown";
    EXPECT_EQ(Ach(8), 100);
    CallScript("scr_achievements", {9, 100});
    ASSERT_EQ(Popups(), popups + 1);
    ZMObjectBase* popup = FirstInstance(obj::objAchievementPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(InstanceValue(popup, "myAch").real(), 9);

    PlatformDouble& store = SteamOn();
    CallScript("scr_achievements", {19, 125});
    EXPECT_EQ(Popups(), popups + 1);
    // The whole call list is compared, so an additional store call would fail here as well as a
    // missing one.
    EXPECT_EQ(store.Functions(), (std::vector<std::string>{"steam_set_achievement"}));
    EXPECT_EQ(store.CallsOf("steam_set_achievement")[0].args, (std::vector<std::string>{"van_ach19"}));
    EXPECT_EQ(store.unlocked.count("van_ach19"), 1u);

    SetGlobal("steam", 0);
    SetGlobal("epicStore", 1);
    // Drops the unlock of achievement 19, so that the empty list below speaks for the Epic path
    // alone.
    store.ClearCalls();
    CallScript("scr_achievements", {4, 100});
    EXPECT_EQ(Popups(), popups + 1) << "the Epic path shows no pop-up of the game's";
    EXPECT_TRUE(store.Calls().empty());
    EXPECT_EQ(Ach(4), 100);
    SetGlobal("epicStore", 0);
}

TEST_F(AchievementProgressTest, EveryResetModeButOneClearsTheTableAndItsCounter) {
    // Mode 1 is the one left out; it reads the options file and has its own test.
    for (double mode : {0.0, 2.0, -1.0}) {
        SetAch(4, 50);
        SetAch(23, 100);
        // The counter is planted too, because the loop below starts at entry 0 and would otherwise
        // pass without a reset.
        SetAch(0, 7);
        CallScript("scr_achievements_reset", {mode});
        for (int32_t n = 0; n <= 23; ++n) EXPECT_EQ(Ach(n), 0) << "mode " << mode << " entry " << n;
    }
    SetAch(4, 50);
    CallScript("scr_achievements_reset");
    EXPECT_EQ(Ach(4), 0) << "no mode clears too";
}

TEST_F(AchievementProgressTest, TheOptionsFileGivesTheProgressAndDamagedKeysReadAsZeroWithALine) {
    // Neither value has a key in the text below, so both must fall to 0: the reset replaces the
    // table and does not keep the higher value.
    SetAch(6, 80);
    SetAch(0, 3);
    // The last two achievements have keys out of sequence: ccheck21a feeds entry 22 and ccheck21b
    // entry 23. The keys ccheck22 to ccheck24 hold 1 as decoys, so reading them by number would
    // give 1 where 50 and 100 are expected. The text must stay open until the reset has read it.
    CallBuiltin("ini_open_from_string",
                {"[opt]\nccheck1=\"12.5\"\nccheck21=\"100\"\nccheck21a=\"50\"\nccheck21b=\"100\"\n"
                 "ccheck22=\"1\"\nccheck23=\"1\"\nccheck24=\"1\"\nccheck19=\"350\"\n"
                 "ccheck2=\"-4\"\nccheck3=\"1e999\"\nccheck4=\"nan\"\nccheck5=\"lots\"\nccheck7=\"1e300\"\n"});
    ClearLog();
    CallScript("scr_achievements_reset", {1});
    CallBuiltin("ini_close");
    EXPECT_EQ(Ach(1), 12.5);
    EXPECT_EQ(Ach(21), 100);
    EXPECT_EQ(Ach(22), 50);
    EXPECT_EQ(Ach(23), 100) << "ccheck21b holds achievement 23";
    // A value above 100 is valid progress, unlike the 1e300 of ccheck7, which counts as damaged.
    EXPECT_EQ(Ach(19), 350);
    EXPECT_EQ(Ach(6), 0) << "a missing key reads 0, a lower value too";
    EXPECT_EQ(Ach(0), 0);
    for (int32_t n : {2, 3, 4, 5, 7}) EXPECT_EQ(Ach(n), 0) << "damaged ccheck" << n;
    EXPECT_TRUE(Logged("(=) OPTIONS: ccheck2 holds no achievement progress; it reads as 0"));
    EXPECT_TRUE(Logged("(=) OPTIONS: ccheck7 holds no achievement progress; it reads as 0"));
    EXPECT_EQ(GlobalValue("achievements").length(), 25);
}

TEST_F(AchievementProgressTest, TheSnapshotCopiesTheTableAndTheTextsHaveTwentyFourRows) {
    ZMObjectBase* control = Controller();
    ASSERT_NE(control, nullptr);
    // The counter is not carried over: the snapshot has 0 in entry 0 although the table holds 9.
    SetAch(0, 9);
    SetAch(23, 75);
    CallScriptAs(control, "scr_achievements_init");
    const CValue ach = InstanceValue(control, "ach");
    EXPECT_EQ(ach.length(), 24);
    EXPECT_EQ(Item(ach, 0).real(), 0);
    EXPECT_EQ(Item(ach, 23).real(), 75);

    // The second pass shows that running the script again rebuilds the 24 rows and does not add to
    // them.
    for (int pass = 0; pass < 2; ++pass) {
        CallScriptAs(control, "scr_achievements_text");
        const CValue texts = InstanceValue(control, "achText");
        ASSERT_EQ(texts.length(), 24);
        EXPECT_STREQ(Item(texts, 0, 0).text(), "");
        EXPECT_STREQ(Item(texts, 0, 1).text(), "");
        EXPECT_STREQ(Item(texts, 23, 0).text(), "Wanderer");
        EXPECT_STREQ(Item(texts, 23, 1).text(), "Find all hidden cities.");
        EXPECT_STREQ(Item(texts, 9, 0).text(), "Good Soul");
    }
}

}  // namespace
