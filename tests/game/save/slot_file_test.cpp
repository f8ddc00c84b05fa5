// The save slot: every key family written and read back with the load's
// corrections, the encoded keys, the defaults of an empty file, the keys a
// save writes in and out of stages and which stages it writes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/game/save/save_fixture.h"

namespace {

// One value of a global: a scalar (i -1), a list entry or a table cell.
struct Value {
    const char* global;
    // Looked at first: when it is negative the global is a scalar and j is ignored.
    int32_t i;
    // Negative with i at 0 or above means list entry i; otherwise the cell is [i][j].
    int32_t j;
    double value;
};

// Most tests set globals, take the ini text that the save script writes, disturb the globals and
// feed a text to the load script, so saving and loading are checked without a slot file on disk.
// Set and Get let one table describe scalars, lists and tables alike.
class SlotFileTest : public SaveTest {
protected:
    // The stage keys of the stages an ini text holds (stvs<s>).
    static std::set<int> Stages(const std::string& text) {
        std::set<int> stages;
        // The prefix has to stand at the start of the key, and the rest is the stage number:
        // stvs40 gives 40. A rest that does not start with a number would make stoi throw.
        for (const auto& [key, value] : Section(text, "gen"))
            if (key.rfind("stvs", 0) == 0) stages.insert(std::stoi(key.substr(4)));
        return stages;
    }
    static void Set(const Value& v);
    static double Get(const Value& v);
    // What a classic save writes into a slot file that already holds a slot.
    std::string SaveOverSlot() {
        // The plin key makes the text count as a slot that already exists, so the save may leave
        // out unchanged stages. The save also marks the stages as written: a second call with no
        // change between gives no stage keys.
        CallBuiltin("ini_open_from_string", {"[gen]\nplin=\"1\"\n"});
        CallScriptAs(Control(), "scr_ini_save");
        return CallBuiltin("ini_close").text();
    }
};

// {"hardmode", -1, -1, 2} is a scalar, {"itemShow", 80, -1, 1} is itemShow[80] and {"invdata", 10,
// 4, 3} is invdata[10][4]. The values must be ones the load leaves alone: player_hp may be -3 but
// not 0, which loads as 1, and iScanDone may be -2 but not -1, which loads as 0. homerun is 1, so
// that homerun_time is kept.
const Value kFamilies[] = {
    {"playIntro", -1, -1, 0},         {"time_total", -1, -1, 1234},    {"minigame_score", -1, -1, 5},
    {"player_died", -1, -1, 6},       {"player_respawn", -1, -1, 7},   {"itemShow", 80, -1, 1},
    {"itemShow", 5, -1, 2},           {"invdata", 10, 4, 3},           {"invdata", 10, 3, 4},
    {"invdata", 10, 2, 44},           {"invdata", 10, 0, 0},           {"player_storage", 82, 1, 6},
    {"player_storage", 3, 0, 5},      {"hardmode", -1, -1, 2},
    {"player_hack", -1, -1, 1},       {"player_relations", 9, -1, 2},  {"stage_tutorial", 69, -1, 1},
    {"upgrade", 8, -1, 3},            {"player_level", -1, -1, 12},    {"player_hp", -1, -1, -3},
    {"player_energy", -1, -1, 40},    {"player_reserve", -1, -1, 8},   {"player_skillpoints", -1, -1, 3},
    {"player_light", -1, -1, 1},      {"player_cryo", -1, -1, 1},      {"player_hpbonus", -1, -1, 2},
    {"player_teleport", 8, -1, 1},    {"player_skills", -1, -1, 4},    {"player_key", -1, -1, 3},
    {"player_karma", -1, -1, -2},     {"jetpack", -1, -1, 1},          {"boots", 1, -1, 1},
    {"casual", -1, -1, 1},            {"noob", -1, -1, 1},             {"hardcore", -1, -1, 1},
    {"player_drone", 0, -1, 1},       {"drone_hp", 1, -1, 3},          {"stage_active", -1, -1, 10},
    {"stage_prev", -1, -1, 11},       {"spawnx", -1, -1, 100.257},     {"spawny", -1, -1, 64},
    {"spawnz", -1, -1, 7},            {"mapTargetId", -1, -1, 5},      {"mapTargetX", -1, -1, 11},
    {"mapTargetY", -1, -1, 12},       {"tutoline", -1, -1, 3},         {"screenshot", -1, -1, 1},
    {"homerun", -1, -1, 1},           {"homerun_time", -1, -1, 300},   {"firemode", -1, -1, 2},
    {"player_stats", 0, -1, 7},       {"quickbar", 8, -1, 2},          {"skill", 88, -1, 1},
    {"souls", 3, -1, 5},              {"stats_fps", -1, -1, 59},       {"stage_boss", 24, -1, 1},
    {"iScanDone", 220, -1, 2},        {"iScanDone", 7, -1, -2},        {"iScanRewards", 4, -1, 1},
    {"iQuest", 20, -1, 3},            {"arena", -1, -1, 1},            {"worldMap", 40, 12, 5},
    {"worldMap", 40, 1, 9},           {"stage_visited", 40, -1, 1},    {"stage_drop", 40, 20, 1},
    {"stage_unlock", 40, 0, 1},       {"stage_uplink", 40, 4, 1},      {"time_mode", 2, -1, 77},
};


// The test of i has to come first, because scalars have a negative j as well and would otherwise
// be taken for lists.
void SlotFileTest::Set(const Value& v) {
    if (v.i < 0) {
        SetGlobal(v.global, v.value);
    } else if (v.j < 0) {
        Put(v.global, v.i, v.value);
    } else {
        Put(v.global, v.i, v.j, v.value);
    }
}

// Chooses by the same signs as Set, so a row is read from the place it was written to.
double SlotFileTest::Get(const Value& v) {
    if (v.i < 0) return GlobalValue(v.global).real();
    if (v.j < 0) return At(v.global, v.i).real();
    return At(v.global, v.i, v.j).real();
}

TEST_F(SlotFileTest, EveryKeyFamilyComesBackAfterAFullReset) {
    Enter(rm::rm_stats);
    for (const Value& v : kFamilies) Set(v);
    const std::string text = Written(Control(), "scr_ini_save");
    const double progress = GlobalValue("progress").real();
    EXPECT_EQ(progress, CallScriptAs(Control(), "scr_get_progress").real()) << "the save works the progress out";
    // Wipes the globals, so that a value found afterwards must have come through the text. Without
    // it a key that is neither written nor read would pass unnoticed.
    CallScriptAs(Control(), "scr_ini_reset");
    ReadText(Control(), "scr_ini_load", text);
    for (const Value& v : kFamilies)
        EXPECT_NEAR(Get(v), v.value, 1e-9) << v.global << "[" << v.i << "][" << v.j << "]";
    EXPECT_EQ(GlobalValue("progress").real(), progress);
    EXPECT_EQ(GlobalValue("player_respawn").real(), 7);
    EXPECT_STREQ(GlobalValue("stage_name").text(), "") << "no stage name is written outside a stage";
}

TEST_F(SlotFileTest, TheLoadCorrectsTheValuesItMustNotTrust) {
    Enter(rm::rm_stats);
    // The upper limit for the quickbar entry below: the 9 stored there loads as 2.
    SetGlobal("healMax", 2);
    Put("quickbar", 4, 9);
    Put("iScanDone", 3, -1);
    Put("skill", 23, 0);
    SetGlobal("player_hp", 0);
    const std::string text = Written(Control(), "scr_ini_save");
    // These three are zeroed after the text was taken, so the 1s found at the end are the work of
    // the load and not left over in memory.
    Put("itemShow", 17, 0);
    SetGlobal("player_headset", 0);
    Put("stage_visited", 0, 0);
    ReadText(Control(), "scr_ini_load", text);
    EXPECT_EQ(GlobalValue("player_hp").real(), 1);
    EXPECT_EQ(At("quickbar", 4).real(), 2) << "limited to healMax";
    EXPECT_EQ(At("iScanDone", 3).real(), 0);
    for (int32_t s : {1, 23, 45, 67}) EXPECT_EQ(At("skill", s).real(), 1) << s;
    EXPECT_EQ(At("itemShow", 17).real(), 1);
    EXPECT_EQ(GlobalValue("player_headset").real(), 1);
    EXPECT_EQ(At("stage_visited", 0).real(), 1);
    // The lower limit: -4 loads as 0. The spawn position stands here under two keys with different
    // values, 12 in sp9x and an encoded 10 in iis1, so the result tells which one was used.
    ReadText(Control(), "scr_ini_load", "[gen]\nspqb4=\"-4\"\nsp9x=\"12\"\niis1=\"OTk5MA==\"\n");
    EXPECT_EQ(At("quickbar", 4).real(), 0);
    EXPECT_EQ(GlobalValue("spawnx").real(), 12) << "sp9x decides over iis1";
}

TEST_F(SlotFileTest, AFireModeOutsideTheFourModesLoadsAsTheScanners) {
    Enter(rm::rm_stats);
    for (const char* stored : {"7", "-1", "1.5", "2"}) {
        // 7 and -1 lie outside the range and 1.5 lies inside it but is not whole; all three fall
        // back to 0. The 2 shows that a valid mode is kept and not reset along with them.
        ReadText(Control(), "scr_ini_load", std::string("[gen]\nfmod=\"") + stored + "\"\n");
        EXPECT_EQ(GlobalValue("firemode").real(), std::string(stored) == "2" ? 2 : 0) << stored;
    }
}

TEST_F(SlotFileTest, EncodedKeysKeepTwoDecimalsAndNeverANegativeValue) {
    Enter(rm::rm_stats);
    struct Case {
        double stored;
        double loaded;
    };
    // 100.257 is rounded to 100.26 and -5 is raised to 0. 12000 shows that values above 10000, the
    // number the encoding subtracts from, still come back unchanged.
    for (const Case& c : {Case{100.257, 100.26}, Case{-5, 0}, Case{12000, 12000}, Case{0, 0}}) {
        SetGlobal("player_respawn", c.stored);
        const std::string text = Written(Control(), "scr_ini_save");
        // 1 is none of the expected results, so a load that left the global alone would fail.
        SetGlobal("player_respawn", 1);
        ReadText(Control(), "scr_ini_load", text);
        EXPECT_NEAR(GlobalValue("player_respawn").real(), c.loaded, 1e-9) << c.stored;
    }
    struct Text {
        const char* encoded;
        double loaded;
    };
    // "9990", "10000", "abc" and a text that is no Base64.
    for (const Text& t : {Text{"OTk5MA==", 10}, Text{"MTAwMDA=", 0}, Text{"YWJj", 0}, Text{"%%%", 0}}) {
        // The load takes the decoded number from 10000: 9990 gives 10 and 10000 gives 0. A text
        // that decodes to no number, or does not decode, gives 0 and not 10000.
        ReadText(Control(), "scr_ini_load", std::string("[gen]\niix2=\"") + t.encoded + "\"\n");
        EXPECT_EQ(GlobalValue("player_respawn").real(), t.loaded) << t.encoded;
    }
    // The unreadable texts above must fall back quietly, without a script error.
    EXPECT_EQ(Errors(), "");
}

TEST_F(SlotFileTest, AnEmptyFileLoadsTheDefaultsOfANewSlot) {
    Enter(rm::rm_stats);
    // These three are moved off their defaults first, so that the 1, 0 and -1 expected below have
    // to come from the load.
    SetGlobal("player_level", 7);
    SetGlobal("time_total", 99);
    Put("worldMap", 40, 1, 3);
    ReadText(Control(), "scr_ini_load", "");
    EXPECT_EQ(GlobalValue("playIntro").real(), 1);
    EXPECT_EQ(GlobalValue("player_level").real(), 1);
    EXPECT_EQ(GlobalValue("player_hp").real(), 20);
    EXPECT_EQ(GlobalValue("stage_next").real(), CallScript("scr_stage_getroom", {0}).real());
    EXPECT_EQ(GlobalValue("stage_active").real(), rm::rm_stage_start);
    EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stage_start);
    // The default of spawnz is a room and not a coordinate.
    EXPECT_EQ(GlobalValue("spawnz").real(), rm::rm_saveslot);
    EXPECT_EQ(GlobalValue("mapTargetId").real(), -1);
    EXPECT_EQ(GlobalValue("time_total").real(), 0);
    EXPECT_EQ(GlobalValue("homerun_time").real(), 5940);
    EXPECT_EQ(At("player_stats", 2).real(), 4);
    EXPECT_EQ(At("invdata", 0, 0).real(), 1);
    // An unset map cell is -1 and not 0, and the 3 put in above must not survive the load.
    EXPECT_EQ(At("worldMap", 40, 1).real(), -1);
    EXPECT_EQ(At("worldMap", 0, 2).real(), -1);
}

TEST_F(SlotFileTest, InsideAStageTheRunningClocksStayAndDronesPayForTheReload) {
    Enter(rm::rm_stage_cave);
    SetGlobal("mouselock", 0);
    // 50 and 40 differ from the 9 and 8 in the text below, so the result shows whether memory or
    // the text won.
    SetGlobal("time_total", 50);
    Put("time_mode", 0, 40);
    // The running 0 is kept in place of the 7 in the text, and then, with no home run on, replaced
    // by 5940.
    SetGlobal("homerun", 0);
    SetGlobal("homerun_time", 0);
    // Two drones, with 3 and 1 hit points. The reload costs each one point: the first is left with
    // 2, the second falls to 0 and is gone.
    const std::string stored = "[gen]\ntcs=\"9\"\ntcsa0=\"8\"\nhmrt=\"7\"\npon0=\"1\"\npoh0=\"3\"\npon1=\"1\"\npoh1=\"1\"\n";
    ReadText(Control(), "scr_ini_load", stored);
    EXPECT_EQ(GlobalValue("time_total").real(), 50);
    EXPECT_EQ(At("time_mode", 0).real(), 40);
    EXPECT_EQ(GlobalValue("homerun_time").real(), 5940) << "0 with no home run becomes the full time";
    EXPECT_EQ(At("player_drone", 0).real(), 1);
    EXPECT_EQ(At("drone_hp", 0).real(), 2);
    EXPECT_EQ(At("player_drone", 1).real(), 0) << "a drone with one hit point is lost";
    EXPECT_EQ(At("drone_hp", 1).real(), 0);
    // The full text is read again, so drone 0 starts from the stored 3 and not from the 2 left by
    // the first load; with btssx set nothing is taken off.
    ReadText(Control(), "scr_ini_load", stored + "btssx=\"1\"\n");
    EXPECT_EQ(At("drone_hp", 0).real(), 3) << "casual mode keeps the drones";
}

TEST_F(SlotFileTest, TheSlotRoomMarksTheSlotUnusedAndOnlyStagesNameTheStage) {
    Enter(rm::rm_saveslot);
    Keys keys = Section(Written(Control(), "scr_ini_save"), "gen");
    EXPECT_EQ(keys["base"], "0.000000");
    EXPECT_EQ(keys["stcr"], "0.000000");
    // Tested with count, because reading an absent key with [] would insert it with an empty text.
    EXPECT_EQ(keys.count("stac"), 0u);
    Enter(rm::rm_stage_cave);
    SetGlobal("mouselock", 0);
    keys = Section(Written(Control(), "scr_ini_save"), "gen");
    EXPECT_EQ(keys["base"], "1.000000");
    // Compared as numbers, since the file holds the id with six decimals.
    EXPECT_EQ(std::stod(keys["stcr"]), GlobalValue("stage_id").real());
    EXPECT_GT(std::stod(keys["stcr"]), 0);
    EXPECT_EQ(keys["stac"], CallScript("scr_stage_get_name", {rm::rm_stage_cave}).text());
}

TEST_F(SlotFileTest, TheBufferPathWritesEveryKeyOfTheSlotAndOfEveryStage) {
    Enter(rm::rm_stage_cave);
    SetGlobal("mouselock", 0);
    // On this path the change check does not thin out the stages, and stage 0, which the classic
    // save leaves out, is written too.
    SetGlobal("useBuffer", 1);
    const Keys keys = Section(Written(Control(), "scr_ini_save"), "gen");
    // 61 keys for each of the 124 stages 0 to 123 make 7564, and with the 1276 other keys 8840. A
    // new key in a save changes one of these numbers: the first for a slot key, the 61 for a stage
    // key.
    EXPECT_EQ(keys.size(), 1276u + 61u * 124u);
    EXPECT_EQ(keys.count("stvs0"), 1u);
    EXPECT_EQ(keys.count("wmp0y12"), 1u);
    SetGlobal("useBuffer", 0);
}

TEST_F(SlotFileTest, AClassicSaveWritesOnlyTheStagesChangedSinceTheLastLoadOrSave) {
    Enter(rm::rm_stats);
    // No load has run yet in this test, so stages 1 to 123 all count as changed and are written
    // even into an existing slot.
    const std::set<int> first = Stages(SaveOverSlot());
    EXPECT_EQ(first.size(), 123u) << "after start-up every stage with a check value";
    EXPECT_EQ(first.count(0), 0u);
    EXPECT_TRUE(Stages(SaveOverSlot()).empty()) << "nothing changed since";
    ReadText(Control(), "scr_ini_load", "");
    // After a load the two check values of a stage agree, which is what makes it count as
    // unchanged. Stage 0 has none and is left out.
    for (int32_t s = 1; s <= 123; ++s) ASSERT_EQ(At("stageChecksumSet", s), At("stageChecksumGet", s)) << s;
    Enter(rm::rm_stage_cave);
    SetGlobal("mouselock", 0);
    const int cave = GlobalValue("stage_id").toInt();
    EXPECT_EQ(Stages(SaveOverSlot()), std::set<int>{cave}) << "the stage entered since";
    // One drop flag raised by exactly the entry mark, and two changes that cancel.
    Enter(rm::rm_stage_cave);
    SetGlobal("mouselock", 0);
    // Adds to the value already there, so the change is exactly 1 whatever the flag held.
    Put("stage_drop", cave, 3, At("stage_drop", cave, 3) + CValue(1));
    // The 1 and the -1 in stage 50 add up to nothing, so a check value that merely summed the
    // flags would miss the change and the stage would not be saved.
    Put("stage_drop", 50, 3, 1);
    Put("stage_drop", 50, 4, -1);
    EXPECT_EQ(Stages(SaveOverSlot()), (std::set<int>{cave, 50}));
    // The save just above has marked the cave and stage 50 as written, so 60 must now stand alone.
    Put("stage_uplink", 60, 2, 1);
    EXPECT_EQ(Stages(SaveOverSlot()), std::set<int>{60}) << "an uplink alone changes the check value";
}

}  // namespace
