// The story screen's set-up: the ending chosen by bosses, karma and
// harvesters, the run counters, the mode raise with its pop-up and label, the
// record note, the statistics values, the clocks and the save, and what the
// intro story room leaves alone.
#include <gtest/gtest.h>

#include "tests/game/story/story_screen_fixture.h"

namespace {

using StoryScreenSetUpTest = StoryScreenTest;

// Opens a story room with prepared globals and reads what the screen's creation made of them,
// without running further frames. The globals must be set before Open, since the set-up reads them
// while the room starts. Opening also changes several of them, so the loops write mode, clocks or
// counters again in each round. The last outro room chooses an ending and counts the run, the two
// earlier ones raise the mode without either, and the intro room leaves mode and clocks alone.
TEST_F(StoryScreenSetUpTest, TheEndingParagraphsAndPicturesFollowBossesKarmaAndHarvesters) {
    struct Case {
        int bosses, destroyed, disabled, karma;
        int choice[3];
        int text[3];
    };
    // The first choice is 3 at 22 bosses, else 2 with six harvesters destroyed, else 1. The second
    // is 3 for karma above 8, 1 for -8 and below, and 2 between. The third is 3 for six destroyed
    // or 22 bosses, 2 for two destroyed and two disabled, else 1. Its texts do not run in order:
    // choice 2 shows 422 and choice 3 shows 421.
    const Case cases[] = {
        {22, 6, 0, 0, {3, 2, 3}, {428, 424, 421}},   // bosses win over harvesters
        {21, 6, 0, 9, {2, 3, 3}, {427, 425, 421}},
        {0, 0, 0, 8, {1, 2, 1}, {426, 424, 420}},    // karma 8 is not above 8
        {0, 2, 2, -8, {1, 1, 2}, {426, 423, 422}},   // karma -8 is not above -8
        {0, 1, 5, -7, {1, 2, 1}, {426, 424, 420}},
        {0, 2, 1, 10, {1, 3, 1}, {426, 425, 420}},   // two destroyed need two disabled
        {0, 6, 0, -10, {2, 1, 3}, {427, 423, 421}},  // six destroyed whatever the disabled count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bosses " << c.bosses << " destroyed " << c.destroyed << " disabled "
                                        << c.disabled << " karma " << c.karma);
        m_bosses = c.bosses;
        m_destroyed = c.destroyed;
        m_disabled = c.disabled;
        SetGlobal("player_karma", c.karma);
        // The global keeps the highest choice so far, so without this reset an earlier row's 3
        // would hide a later row's 1.
        SetGlobal("ending", Zeros(3));
        Open(rm::rm_outro3);
        EXPECT_EQ(V("storyString1"), c.choice[0]);
        EXPECT_EQ(V("storyString2"), c.choice[1]);
        EXPECT_EQ(V("storyString3"), c.choice[2]);
        const std::string text = TextOf(c.text[0]) + "##" + TextOf(c.text[1]) + "##" + TextOf(c.text[2]);
        EXPECT_EQ(S("typofull3"), text);
        // The length includes the two "##" separators, as the typewriter runs over the joined
        // text.
        EXPECT_EQ(V("typolett3"), double(text.size()));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(At("ending", i), c.choice[i]) << "picture " << i + 1;
    }
}

TEST_F(StoryScreenSetUpTest, TheBestEndingChoicesNeverFall) {
    SetGlobal("ending", Zeros(3));
    // Stored are 3, 0 and 2, the run gives 1, 3 and 1, and each entry keeps the larger one: 3, 3
    // and 2.
    SetAt("ending", 0, 3);
    SetAt("ending", 2, 2);
    SetGlobal("player_karma", 9);
    Open(rm::rm_outro3);  // choices 1, 3 and 1
    EXPECT_EQ(At("ending", 0), 3);
    EXPECT_EQ(At("ending", 1), 3);
    EXPECT_EQ(At("ending", 2), 2);
}

TEST_F(StoryScreenSetUpTest, TheModeIsRaisedOnceWithItsPopupAndTheFinishedRunIsLabelled) {
    struct Case {
        int mode, hardcore;
        const char* unlocked;  // nullptr: the text of `unlockedText`
        int unlockedText;
        int next;
        const char* label;
    };
    // The label names the finished mode while `next` is the mode after the raise. Mode 2 is the
    // highest and stays at 2, with a fixed line in place of a text number. A label without the tag
    // keeps its trailing space.
    const Case cases[] = {
        {0, 0, nullptr, 379, 1, "Normal "},
        {0, 1, nullptr, 379, 1, "Normal "},  // mode 0 has no tag
        {1, 0, nullptr, 380, 2, "NG+ "},
        {1, 1, nullptr, 380, 2, "NG+ (Hardmode)"},
        {2, 1, "ALL MODES COMPLETE - CONGRATULATIONS", 0, 2, "NG++ (Hardmode)"},
    };
    m_progress = 87;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " hardcore " << c.hardcore);
        SetGlobal("hardmode", c.mode);
        SetGlobal("hardcore", c.hardcore);
        // Starting at 5 tells a counter that moved (6) from one left alone (5), and writing it in
        // each round undoes the previous row's count.
        for (const char* name : {"stats_runs", "stats_ngp", "stats_ngpp"}) SetGlobal(name, 5);
        Open(rm::rm_outro3);
        EXPECT_EQ(G("hardmode"), c.next);
        // The raise overwrites the global, so the screen keeps the finished mode in a variable of
        // its own.
        EXPECT_EQ(V("hardmodeInit"), c.mode);
        EXPECT_EQ(S("tModus"), c.label);
        // Hardcore is cleared by the set-up, yet the label above still carries its tag, so the
        // label has to be built before the clearing.
        EXPECT_EQ(G("hardcore"), 0);
        const std::string unlocked = c.unlocked ? std::string(c.unlocked) : TextOf(c.unlockedText);
        const auto popups = Popups();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].first, "87% COMPLETED##" + unlocked);
        EXPECT_EQ(popups[0].second, 16777215);
        // The counters and the achievement take the finished run's mode.
        EXPECT_EQ(G("stats_runs"), 6);
        EXPECT_EQ(G("stats_ngp"), c.mode == 1 ? 6 : 5);
        EXPECT_EQ(G("stats_ngpp"), c.mode == 2 ? 6 : 5);
        // The story object's own reports (the controller's rules report too).
        const auto achievements = m_spy->CallsBy("scr_achievements", m_story);
        // A run finished in mode 0 reports nothing; modes 1 and 2 report once each.
        ASSERT_EQ(achievements.size(), c.mode > 0 ? 1u : 0u);
        if (c.mode > 0) {
            EXPECT_EQ(achievements[0][0].real(), 10);
            EXPECT_EQ(achievements[0][1].real(), 100);
        }
    }
}

TEST_F(StoryScreenSetUpTest, TheRecordNoteLabelsTheTimeOfTheFinishedMode) {
    struct Case {
        int language;
        double time, best, progress, completeBest;
        const char* note;
    };
    // A best time of 0 means none yet, so whatever time comes is a record. A time of 1000 against
    // 900 is no plain record, but at 100 percent it is compared with the complete best as well:
    // 1200 or 0 gives the 100% note, 999 gives none.
    const Case cases[] = {
        {0, 901, 0, 50, 0, " NEW RECORD!"},
        {1, 901, 0, 50, 0, " NEUER REKORD!"},
        {0, 300, 0, 50, 0, " NEW RECORD!"},  // labelled, though too short to be stored
        {0, 800, 900, 50, 0, " NEW RECORD!"},
        {0, 1000, 900, 50, 0, ""},
        {0, 1000, 900, 100, 0, " 100% RECORD!"},
        {1, 1000, 900, 100, 1200, " 100% REKORD!"},
        {0, 1000, 900, 100, 999, ""},
        {0, 1000, 900, 99, 0, ""},  // 99 percent is not complete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << " best " << c.best << " progress " << c.progress
                                        << " complete best " << c.completeBest << " language " << c.language);
        SetGlobal("language", c.language);
        // Opening raises the mode to 2 and zeroes the clocks, so both are written again for each
        // row.
        SetGlobal("hardmode", 1);
        SetAt("time_mode", 1, c.time);
        SetAt("time_best", 1, c.best);
        // Entry 3 follows the three modes and holds the best time of a complete run, which is why
        // time_best is one longer than time_mode.
        SetAt("time_best", 3, c.completeBest);
        m_progress = c.progress;
        Open(rm::rm_outro3);
        // The clock text comes from the game's own formatter, so the test fixes the note and not
        // the time format.
        const std::string clock = Text(CallScript("scr_time_decode", {c.time, 0}));
        EXPECT_EQ(S("tTrans"), clock + c.note);
        // The note only labels the time.
        EXPECT_EQ(At("time_best", 1), c.best);
        EXPECT_EQ(At("time_best", 3), c.completeBest);
    }
}

TEST_F(StoryScreenSetUpTest, TheRunResultsAreKeptThenTheClocksAndTheSlotAreReset) {
    SetGlobal("hardmode", 1);
    // The recomputed value is 64, so a completed count of 1 can come only from the old 100, read
    // before it is overwritten.
    SetGlobal("progress", 100);  // the percentage from before the screen counts the complete run
    SetGlobal("player_key", 3);
    SetGlobal("player_karma", -4);
    for (int stage : {78, 89, 103}) SetFlag("stage_drop", stage, 1, 1);
    SetAt("time_mode", 0, 1200);
    SetAt("time_mode", 1, 3600);
    SetAt("time_mode", 2, 7);
    m_progress = 64;
    m_disabled = 4;
    m_destroyed = 2;
    Open(rm::rm_outro3);
    EXPECT_EQ(G("stats_completed"), 1);
    EXPECT_EQ(G("progress"), 64);
    EXPECT_EQ(V("progressTemp"), 64);
    EXPECT_EQ(V("tProgress"), 64);
    EXPECT_EQ(V("tHeal"), 3);
    EXPECT_EQ(V("tCores"), 3);
    EXPECT_EQ(V("tKarma"), -4);
    // The fixture answers scrGetHarvesters with the disabled count for argument 0 and the
    // destroyed count otherwise; different numbers reveal a swap.
    EXPECT_EQ(V("tHarvSave"), 4);
    EXPECT_EQ(V("tHarvKill"), 2);
    EXPECT_EQ(V("tQuests"), 0);
    // These three are compared with the game's own scripts, so the test needs no fixed totals for
    // bosses, kodama or artifacts.
    EXPECT_EQ(V("tBoss"), CallScript("scrBossGetPercent").real());
    EXPECT_EQ(V("tKodi"), CallScript("scrGetKodama", {2}).real());
    EXPECT_EQ(V("tGear"), CallScript("scrInvArtifactsGetAll").real());
    // The screen must keep the times apart from the global clocks, which read 0 by now while these
    // still show the run.
    const CValue kept = InstanceValue(m_story, "tMode");
    ASSERT_TRUE(kept.isArray());
    EXPECT_EQ(CValue(kept[0]).real(), 1200);
    EXPECT_EQ(CValue(kept[1]).real(), 3600);
    EXPECT_EQ(CValue(kept[2]).real(), 7);
    for (int m = 0; m < 3; ++m) EXPECT_EQ(At("time_mode", m), 0) << m;
    // The options save comes before the mode raise; the slot is reset and then saved.
    std::vector<std::string> order;
    // Unrelated calls in between are dropped, but the order and the number of these five are both
    // checked. The pop-up marks the moment of the mode raise.
    for (const std::string& name : m_spy->Order())
        if (name == "scr_save_options" || name == "scrStatsSteamEndings" || name == "scr_ini_modereset" ||
            name == "scr_save" || name == "scr_popup")
            order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"scrStatsSteamEndings", "scr_save_options", "scr_popup",
                                               "scr_ini_modereset", "scr_save"}));
}

TEST_F(StoryScreenSetUpTest, EveryRoomPreparesTheTextsAndCounters) {
    // The order of the rooms matters: the background checks after the loop read the screen opened
    // last, which must be the one of rm_outro3.
    for (int32_t room : {rm::rm_story, rm::rm_outro3}) {
        SCOPED_TRACE(room);
        Open(room);
        EXPECT_EQ(S("typofull"), TextOf(232));
        EXPECT_EQ(S("typofull2"), TextOf(233));
        EXPECT_EQ(V("typolett"), double(TextOf(232).size()));
        EXPECT_EQ(S("tobecontinued"), TextOf(235));
        EXPECT_EQ(S("txDisabled"), TextOf(476));
        EXPECT_EQ(S("txDestroyed"), TextOf(477));
        EXPECT_EQ(V("countDown"), 16 * 60);
        EXPECT_EQ(V("blendOutWait"), 8 * 60);
        EXPECT_EQ(V("imlast"), 12);
        EXPECT_EQ(V("bgtype"), spr::spr_3941);
        EXPECT_EQ(V("layerMax"), 21);
    }
    // The final outro room animates its "bg_lx5" background; the intro room has none.
    EXPECT_GE(V("layerAnim"), 0);
    EXPECT_EQ(CallBuiltin("layer_background_get_sprite", {InstanceValue(m_story, "layerAnim")}).real(),
              spr::spr_bg_lx5);
}

TEST_F(StoryScreenSetUpTest, TheIntroStoryRoomOnlyRecomputesTheProgress) {
    // Mode, hardcore and clock get values that a finished run would change, so an end-of-run step
    // taken here by mistake would show.
    SetGlobal("hardmode", 1);
    SetGlobal("hardcore", 1);
    SetAt("time_mode", 1, 500);
    m_progress = 12;
    Open(rm::rm_story);
    EXPECT_EQ(G("progress"), 12);
    EXPECT_EQ(G("hardmode"), 1);
    EXPECT_EQ(G("hardcore"), 1);
    EXPECT_EQ(G("stats_runs"), 0);
    EXPECT_EQ(At("time_mode", 1), 500);
    EXPECT_TRUE(Popups().empty());
    for (const char* name : {"scr_save", "scr_save_options", "scr_ini_modereset"})
        EXPECT_EQ(m_spy->Count(name), 0u) << name;
    EXPECT_EQ(m_spy->CountBy("scr_achievements", m_story), 0u) << "the controller's rules may report";
    // Text 234 is what the closing text holds when no ending has been chosen.
    EXPECT_EQ(S("typofull3"), TextOf(234));
}

TEST_F(StoryScreenSetUpTest, TheFirstOutroRoomsCloseTheRunWithoutChoosingAnEndingAndHideTheirAltLayers) {
    for (int32_t room : {rm::rm_outro, rm::rm_outro2}) {
        SCOPED_TRACE(room);
        SetGlobal("hardmode", 1);
        // In the last outro room 22 bosses already give choice 3, so a first choice of 1 here
        // shows that the boss count is not used.
        m_bosses = 23;
        Open(room);
        EXPECT_EQ(V("storyString1"), 1);
        EXPECT_EQ(S("typofull3"), TextOf(234));
        EXPECT_EQ(G("stats_runs"), 0);
        EXPECT_EQ(G("hardmode"), 2);
        EXPECT_EQ(m_spy->CountBy("scr_achievements", m_story), 1u);
        EXPECT_EQ(m_spy->Count("scr_save"), 1u);
        for (const char* name : {"bg_alt1", "bg_alt2", "bg_alt3", "bg_alt4", "bg_alt5", "bg_alt6"}) {
            const CValue layer = CallBuiltin("layer_get_id", {name});
            // A layer or background that does not exist would otherwise pass for a hidden one, so
            // both ids are checked first.
            ASSERT_GE(layer.real(), 0) << name;
            const CValue element = CallBuiltin("layer_background_get_id", {layer});
            ASSERT_GE(element.real(), 0) << name;
            EXPECT_FALSE(CallBuiltin("layer_background_get_visible", {element}).truth()) << name;
        }
    }
}

}  // namespace
