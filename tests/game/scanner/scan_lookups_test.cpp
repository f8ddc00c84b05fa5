// The scanner's lookups: scan ids of objects, progress, tags and the tag words,
// code names, and the encyclopedia's categories with their counts and shares.
#include <gtest/gtest.h>

#include <string>

#include "game/editor/editor_scan_tables.h"
#include "game/editor/scan_table.h"
#include "tests/game/scanner/scanner_fixture.h"

namespace {

// Calls the scanner's lookup scripts directly and checks their answers against known rows of the
// object table, where the row index is the scan id. Lookups made for an instance read that
// instance's objName table and scanMax limit, so the tests change those variables to see which
// calls read them and which rebuild them. Progress, category counts and shares come from the
// global iScanDone array instead, which SetDone fills by id. A second fixture further down
// replaces that array with a short one and runs a real scan over it.
class ScanLookupsTest : public ScannerTest {
protected:
    // Gives the object stored at a scan id in the instance's table, so the table must have been
    // set up on that instance first.
    static CValue Row(ZMObjectBase* instance, int32_t id) {
        const CValue names = InstanceValue(instance, "objName");
        return names[id];
    }
};

TEST_F(ScanLookupsTest, ObjectsFindTheirScanIdAndProgress) {
    ZMObjectBase* asker = Terminal(200);
    // The object sits in rows 106 and 116, and the highest matching row wins.
    EXPECT_EQ(CallScriptAs(asker, "scrScanGetIdExt", {obj::o_enemy_psiorb}).real(), 116) << "the last of its two rows";
    EXPECT_EQ(CallScriptAs(asker, "scrScanGetIdExt", {obj::o_player}).real(), -1);
    // An object without a scan id has progress 0, so callers need no check of their own for -1.
    EXPECT_EQ(CallScriptAs(asker, "scrScanGetProgress", {obj::o_player}).real(), 0);
    SetDone(kTerminalId, 5);
    EXPECT_EQ(CallScriptAs(asker, "scrScanGetProgress", {obj::objStageTerminalOff}).real(), 5);
    // Without an argument the lookup uses the caller's own object, here the terminal and below the
    // orb.
    EXPECT_EQ(CallScriptAs(asker, "scrScanGetId").real(), kTerminalId);
    ZMObjectBase* orb = Place(obj::o_enemy_psiorb, 300, kStand);
    EXPECT_EQ(CallScriptAs(orb, "scrScanGetId").real(), 116);
}

TEST_F(ScanLookupsTest, OnlyTheOwnIdLookupRebuildsTheCallersTable) {
    ZMObjectBase* asker = Terminal(200);
    // Called once before the edit, so anything a first lookup sets up is done before row 1 is
    // changed.
    CallScriptAs(asker, "scrScanGetIdExt", {obj::objStageTerminalOff});
    CValue names = InstanceValue(asker, "objName");
    // A number no lookup would write serves as a marker: while it stays in row 1 the table was
    // left alone, and once the container is back the table was rebuilt. The cooldown works the
    // same way, going from 3 back to 60.
    names[1] = 12345;
    SetInstanceValue(asker, "objName", names);
    SetInstanceValue(asker, "editCooldown", 3);
    CallScriptAs(asker, "scrScanGetIdExt", {obj::objStageTerminalOff});
    CallScriptAs(asker, "scrScanGetProgress", {obj::objStageTerminalOff});
    EXPECT_EQ(Row(asker, 1).real(), 12345);
    CallScriptAs(asker, "scrScanGetId");
    EXPECT_EQ(Row(asker, 1).real(), obj::o_block_container);
    EXPECT_EQ(InstanceValue(asker, "editCooldown").real(), 60);
}

// An object's scan id through the table every caller shares and through a
// caller's own copy of it, compared row by row: the same answers for objects
// with one row or two, none, the empty rows' marker, rows past the caller's
// scan limit, a number that is not whole, one within the comparison's
// tolerance, and a text.
TEST_F(ScanLookupsTest, ScanIdsAreTheSameThroughTheSharedTableAndACallersCopy) {
    struct Case {
        const char* what;
        CValue object;
        int32_t scanMax;
        int32_t expected;
    };
    // The limit is exclusive, so a row counts when its index is below scanMax. With 116 the orb's
    // row 116 drops out and 106 answers; with 106 both are out and the result is -1. The marker
    // for empty rows is matched like an object, giving 219 under 220 and 200 under 210. The text
    // is the orb's code name, which still finds nothing.
    const Case cases[] = {
        {"two rows", obj::o_enemy_psiorb, 220, 116},
        {"two rows, the last past the limit", obj::o_enemy_psiorb, 116, 106},
        {"two rows, both past the limit", obj::o_enemy_psiorb, 106, -1},
        {"one row", obj::o_block_container, 220, 1},
        {"the last row with an object", obj::objLaser, 216, 215},
        {"the last row with an object, past the limit", obj::objLaser, 215, -1},
        {"no row", obj::o_player, 220, -1},
        {"empty rows", scan_table::kNoObject, 220, 219},
        {"empty rows below a lower limit", scan_table::kNoObject, 210, 200},
        {"no limit", obj::o_block_container, 0, -1},
        {"not whole", CValue(obj::o_enemy_psiorb) + CValue(0.5), 220, -1},
        {"within the tolerance", CValue(obj::o_enemy_psiorb) + CValue(1e-9), 220, 116},
        {"a text", CValue("PS10RB"), 220, -1},
    };
    ZMObjectBase* shared = Terminal(200);
    ZMObjectBase* owner = Terminal(300);
    CallScriptAs(shared, "scr_editor_init");
    CallScriptAs(owner, "scr_editor_init");
    CValue copy = InstanceValue(owner, "objName");
    copy[0] = Row(owner, 0);  // the caller's own copy, row for row the same
    SetInstanceValue(owner, "objName", copy);
    // These two checks keep the comparison meaningful: if the write to row 0 had not detached the
    // copy, both callers would go through the shared table and the loop would compare it with
    // itself.
    ASSERT_TRUE(EditorScanTables_AreSharedNames(InstanceValue(shared, "objName")));
    ASSERT_FALSE(EditorScanTables_AreSharedNames(InstanceValue(owner, "objName")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (ZMObjectBase* asker : {shared, owner}) {
            // The limit belongs to the instance, so it has to be set on both callers for each
            // case.
            SetInstanceValue(asker, "scanMax", c.scanMax);
            EXPECT_EQ(CallScriptAs(asker, "scrScanGetIdExt", {c.object}).real(), c.expected)
                << (asker == shared ? "shared" : "own copy");
        }
    }
}

TEST_F(ScanLookupsTest, TagsAreJoinedAndTheTagWordsAreAFreshArrayEachTime) {
    CallBuiltin("asset_add_tags", {obj::o_stage_neon_aqua, CValue("Enemy"), 0});
    CallBuiltin("asset_add_tags", {obj::o_stage_neon_aqua, CValue("Flying"), 0});
    // The second argument is put between the tags, which come out in the order they were added; an
    // object without tags gives an empty text.
    EXPECT_EQ(std::string(CallScript("scrGetTags", {obj::o_stage_neon_aqua, "#"}).text()), "Enemy#Flying");
    EXPECT_EQ(std::string(CallScript("scrGetTags", {obj::o_stage_neon_aqua, " - "}).text()), "Enemy - Flying");
    EXPECT_EQ(std::string(CallScript("scrGetTags", {obj::o_player, "#"}).text()), "");
    CValue words = CallScript("scrWikiGetTags");
    ASSERT_EQ(words.length(), 89);
    const auto word = [](const CValue& list, int32_t i) { return std::string(CValue(list[i]).text()); };
    EXPECT_EQ(word(words, 0), "None");
    EXPECT_EQ(word(words, 5), "Obstacle");
    EXPECT_EQ(word(words, 79), "usable");
    EXPECT_EQ(word(words, 88), "Shield");
    // Changes the returned array and asks again: a list shared between calls would now start with
    // the changed word.
    words[0] = "changed";
    EXPECT_EQ(word(CallScript("scrWikiGetTags"), 0), "None");
}

TEST_F(ScanLookupsTest, CodeNamesComeFromTheTableWithAFallback) {
    ZMObjectBase* asker = Terminal(200);
    // Fills the caller's objName table, from which the lambda below takes the object for each id.
    CallScriptAs(asker, "scr_editor_init");
    const auto name = [&](int32_t id) {
        return std::string(CallScript("scrObjectGetName", {Row(asker, id)}).text());
    };
    EXPECT_EQ(name(90), "???");
    EXPECT_EQ(name(4), "???");
    EXPECT_EQ(name(0), "???") << "an empty row";
    EXPECT_EQ(std::string(CallScript("scrObjectGetName").text()), "???");
    EXPECT_EQ(name(106), "PS10RB");
    EXPECT_EQ(name(116), "PS10RB");
    EXPECT_EQ(name(143), "ST0PP3R");
    EXPECT_EQ(name(144), "ST0PP3R");
    // Rows 143 and 144 hold different objects under one code name, unlike 106 and 116, which hold
    // the same object twice. A name therefore does not identify a row.
    EXPECT_NE(Row(asker, 143).real(), Row(asker, 144).real());
    EXPECT_EQ(name(198), "VANTOR");
    EXPECT_EQ(name(1), "Container");
    EXPECT_EQ(std::string(CallScript("scrObjectGetName", {obj::o_enemy_mirrorbug}).text()), "BUG") << "off the table";
}

TEST_F(ScanLookupsTest, CategoriesTotalsCountsAndShares) {
    // The ids sit on both sides of each boundary: 40 and 41, 90 and 91, 180 and 181, 200 and 201.
    // Ids below 1 fall into category 1 and those past 220 into category 5.
    const struct {
        double id;
        double category;
    } ids[] = {{0, 1}, {-1, 1}, {40, 1}, {41, 2}, {90, 2}, {91, 3}, {180, 3}, {181, 4}, {200, 4}, {201, 5}, {221, 5}};
    for (const auto& c : ids) EXPECT_EQ(CallScript("scrWikiGetCategory", {c.id}).real(), c.category) << c.id;
    // Totals can be smaller than the id range: category 1 runs to id 40 but counts 31. Indexes 0
    // and 6 lie outside the five categories and give 0.
    const double totals[] = {0, 31, 50, 82, 18, 14, 0};
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(CallScript("scrWikiGetCategoryTotal", {k}).real(), totals[k]) << k;
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(CallScript("scrWikiGetUnlocks", {k}).real(), 0) << k;
    for (int32_t id = 41; id <= 90; ++id) SetDone(id, 2);
    // Progress counts scanned ids and does not add up their values: fifty ids set to 2 give 50,
    // not 100.
    EXPECT_EQ(CallScript("scrWikiGetProgress", {2}).real(), 50);
    EXPECT_EQ(CallScript("scrWikiGetUnlocks", {2}).real(), 1);
    for (int32_t id = 1; id <= 32; ++id) SetDone(id, 2);
    // The share is not capped at 1, as 32 scanned ids over a total of 31 show.
    EXPECT_DOUBLE_EQ(CallScript("scrWikiGetUnlocks", {1}).real(), 32.0 / 31.0);
    // An unknown category gives 0 although it has no total to divide by.
    EXPECT_EQ(CallScript("scrWikiGetUnlocks", {7}).real(), 0);
    // The 50 ids of category 2 and the 32 of category 1 make 82.
    EXPECT_EQ(CallScript("scrScanGetTotal").real(), 82);
    SetDone(220, 2);
    EXPECT_EQ(CallScript("scrScanGetTotal").real(), 82) << "id 220 is not counted";
}

}  // namespace

namespace {

class ScanProgressArrayTest : public ScannerTest {};

// The scan progress array as an older or damaged save leaves it: short, or with
// ids from a table that are no scan ids.
TEST_F(ScanProgressArrayTest, ReadsPastTheEndAreZeroAndAScanPadsAShortArray) {
    CValue shortArray;
    // Counts down so that the first write, at index 49, already gives the array its 50 entries. Id
    // 201 then lies past the end.
    for (int32_t i = 49; i >= 0; --i) shortArray[i] = 0;
    SetGlobal("iScanDone", shortArray);
    EXPECT_EQ(CallScript("scrEditorCanCraft", {201}).real(), 0);
    EXPECT_EQ(CallScript("scrScanGetTotal").real(), 0);
    // One below the range, one past the last id 220, one not whole, and one too large for a 32-bit
    // integer: all must read as not scanned.
    for (double bad : {-1.0, 221.0, 3.5, 1e30}) EXPECT_EQ(CallScript("scrEditorCanCraft", {bad}).real(), 0) << bad;
    ZMObjectBase* t = Terminal();
    CallSpy spy({"scr_stage_getid"});
    AnswerStage(spy, 5);
    // Eighty steps fill the bar and the next one records. Id 76 is past the 50 entries, so
    // recording has to lengthen the array to 221, with zeros in the gap.
    Step(t, 81);
    const CValue done = GlobalValue("iScanDone");
    ASSERT_EQ(done.length(), 221);
    EXPECT_EQ(CValue(done[kTerminalId]).real(), 5);
    EXPECT_EQ(CValue(done[220]).real(), 0);
}

}  // namespace
