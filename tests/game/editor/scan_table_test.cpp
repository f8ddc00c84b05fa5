// The scannable object table every caller shares, and which scan ids the
// editor may build and scroll to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/instance.h"
#include "engine/value/gc.h"
#include "tests/game/editor/editor_fixture.h"

namespace {

// Checks the tables that scr_editor_init gives to its caller and the scripts that pick ids from
// them. Every caller gets the same content in objName, objSprite and objDesc, and a change made by
// one must not reach another. At and Tables read the arrays through the instance, so the tests see
// what game code would see. The last two tests cover which scanned ids can be built and how
// scrolling moves between them.
class ScanTableTest : public EditorTest {
protected:
    static CValue At(ZMObjectBase* instance, const char* array, int32_t i) {
        const CValue a = InstanceValue(instance, array);
        return a[i];
    }
    // A caller's three tables, row by row.
    struct Tables {
        std::vector<double> names, sprites;
        std::vector<std::string> descs;
        // Compares the three vectors element by element, so one EXPECT_EQ covers the whole table
        // by content and not by identity.
        bool operator==(const Tables&) const = default;
    };
    // objName has two rows more than the other arrays, 222 against 220, hence the two loops.
    static Tables TablesOf(ZMObjectBase* instance) {
        Tables t;
        for (int32_t i = 0; i < 222; ++i) t.names.push_back(At(instance, "objName", i).real());
        for (int32_t i = 0; i < 220; ++i) {
            t.sprites.push_back(At(instance, "objSprite", i).real());
            t.descs.emplace_back(At(instance, "objDesc", i).text());
        }
        return t;
    }
    // A whole collection: the game runs headless, where GC_CollectAll
    // (gc_collect) does nothing.
    static void ScanTableCollectAll() {
        // The old setting is put back afterwards, so the rest of the test runs headless as before.
        const bool headless = GC_IsHeadless();
        GC_SetHeadless(false);
        GC_CollectAll();
        GC_SetHeadless(headless);
    }
};

TEST_F(ScanTableTest, EmptyRowsAndTheTablesEndsOnAScannableInstance) {
    ZMObjectBase* thing = Place(obj::o_stage_locker, 100, kStand);
    ASSERT_NE(thing, nullptr);
    CallScriptAs(thing, "scr_editor_init");
    EXPECT_EQ(InstanceValue(thing, "objName").length(), 222);
    EXPECT_EQ(InstanceValue(thing, "objSprite").length(), 220);
    EXPECT_EQ(InstanceValue(thing, "objDesc").length(), 220);
    for (int32_t empty : {0, 33, 40, 174, 180, 200, 216, 219}) {
        EXPECT_EQ(At(thing, "objName", empty).real(), -4) << empty;
        EXPECT_EQ(At(thing, "objSprite", empty).real(), spr::spr_editor_unknown) << empty;
        EXPECT_EQ(std::string(At(thing, "objDesc", empty).text()), "???") << empty;
    }
    // Rows 220 and 221 exist in objName alone, so the sprite and text arrays must not be read
    // there.
    EXPECT_EQ(At(thing, "objName", 220).real(), -4);
    EXPECT_EQ(At(thing, "objName", 221).real(), -4);
    EXPECT_EQ(At(thing, "objName", 57).real(), obj::o_stage_locker);
    EXPECT_EQ(At(thing, "objSprite", 17).real(), CallBuiltin("object_get_sprite", {obj::o_blockmetal64}).real());
    EXPECT_EQ(At(thing, "objName", 106).real(), At(thing, "objName", 116).real()) << "one object at two rows";
    EXPECT_EQ(InstanceValue(thing, "editMax").real(), 221) << "outside the editor room";
    EXPECT_EQ(InstanceValue(thing, "scanMax").real(), 220);
    EXPECT_EQ(InstanceValue(thing, "editCooldown").real(), 60);
    EXPECT_EQ(InstanceValue(thing, "wikiListEnd").real(), 1);
}

// The table outlives every caller that held it through a collection, and a
// caller that changes its own copy changes no other caller's.
TEST_F(ScanTableTest, TheSharedTableOutlivesItsCallersAndAWriteStaysWithTheWriter) {
    ZMObjectBase* first = Place(obj::o_stage_locker, 100, kStand);
    CallScriptAs(first, "scr_editor_init");
    // Copied into plain vectors, so the expected content does not itself keep the script arrays
    // alive through the collection.
    const Tables built = TablesOf(first);
    EXPECT_EQ(built.descs[57], std::string(CallScript("scrGetTags", {obj::o_stage_locker, "#"}).text()));
    CallBuiltin("instance_destroy", {static_cast<CInstance*>(first)->m_id});
    Run(2);
    // The room's blocks and the player hold it too: nothing does any more.
    InstanceHash_ForEach(
        [](CInstance* holder, void*) {
            // Overwriting the variable with 0 drops the holder's reference. HasVar comes first, so
            // instances that never had the tables do not gain the variables.
            for (const char* name : {"objName", "objSprite", "objDesc"})
                if (holder->HasVar(name)) SetInstanceValue(holder, name, 0);
            // Returning true carries the walk on to the next instance.
            return true;
        },
        nullptr);
    // Collects twice with a frame between, so a table that is only let go during that frame is
    // caught as well.
    ScanTableCollectAll();
    Run(1);
    ScanTableCollectAll();
    ZMObjectBase* second = Place(obj::o_stage_locker, 200, kStand);
    CallScriptAs(second, "scr_editor_init");
    EXPECT_EQ(TablesOf(second), built) << "after its only caller was freed";

    // Changes row 57 and stores the array back on the second instance. The third one asks for its
    // tables after that write and must still get the original row.
    CValue names = InstanceValue(second, "objName");
    names[57] = 12345;
    SetInstanceValue(second, "objName", names);
    ZMObjectBase* third = Place(obj::o_stage_locker, 300, kStand);
    CallScriptAs(third, "scr_editor_init");
    EXPECT_EQ(At(second, "objName", 57).real(), 12345);
    EXPECT_EQ(TablesOf(third), built);
}

TEST_F(ScanTableTest, InTheEditorRoomOnlyThePlayerRebuildsTheLayout) {
    // Written before the room is entered, because the player rebuilds the layout on entry.
    WriteLayout("EditorTerra.ini", "[editor]\r\nobjj1=\"17\"\r\ndept1=\"800\"\r\nxpos1=\"640\"\r\nypos1=\"440\"\r\n");
    ZMObjectBase* player = EnterEditor(rm::rm_stage_ionStart, 600);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(InstanceValue(player, "editMax").real(), 220);
    ASSERT_EQ(InstanceCount(obj::o_blockmetal64), 1);
    ZMObjectBase* other = Place(obj::o_stage_locker, 500, kEditorStand);
    // The same script the player ran, now from another instance in the same room. A second load
    // would put another block into the room and raise the count to 2.
    CallScriptAs(other, "scr_editor_init");
    EXPECT_EQ(InstanceValue(other, "editMax").real(), 220);
    EXPECT_EQ(InstanceCount(obj::o_blockmetal64), 1) << "a scannable instance loads no layout";
}

// Tests the edges of the buildable ranges 1 to 31, 41 to 54, 91 to 131, 181 alone and 201 to 211.
// Inside them an id still needs its scan, and the ids next to them stay at 0 even when everything
// is scanned.
TEST_F(ScanTableTest, OnlyScannedIdsOfTheBuildableRangesCanBeBuilt) {
    for (int32_t id : {31, 41, 54, 91, 131, 181, 201, 211, 32, 40, 55, 90, 132, 180, 182, 200, 212})
        EXPECT_EQ(CallScript("scrEditorCanCraft", {id}).real(), 0) << id << " unscanned";
    ScanAll();
    for (int32_t id : {1, 31, 41, 54, 91, 131, 181, 201, 211})
        EXPECT_EQ(CallScript("scrEditorCanCraft", {id}).real(), 1) << id;
    for (int32_t id : {0, 32, 40, 55, 90, 132, 180, 182, 200, 212, -1, 500})
        EXPECT_EQ(CallScript("scrEditorCanCraft", {id}).real(), 0) << id;
}

TEST_F(ScanTableTest, ScrollingMovesUpToTheNextBuildableIdAndWrapsToOne) {
    ZMObjectBase* thing = Place(obj::o_stage_locker, 100, kStand);
    CallScriptAs(thing, "scr_editor_init");
    // Sets the starting id and returns what the script proposes.
    const auto scroll = [&](double from) {
        SetInstanceValue(thing, "editSelect", from);
        return CallScriptAs(thing, "scrEditorScroll").real();
    };
    // With no scanned id to stop at, the search ends at 1, even though 1 itself is not scanned.
    for (double from : {1.0, 50.0, 211.0}) EXPECT_EQ(scroll(from), 1) << "nothing scanned, from " << from;
    ScanAll();
    // Each pair starts at the end of a range and lands on the start of the next: from 31 the ids
    // 32 to 40 are skipped and 41 is returned. 211 is the last buildable id and wraps to 1, and 5
    // to 6 is a plain step.
    for (const auto& [from, to] : {std::pair{211.0, 1.0}, {31.0, 41.0}, {54.0, 91.0}, {131.0, 181.0}, {181.0, 201.0},
                                   {5.0, 6.0}}) {
        EXPECT_EQ(scroll(from), to) << from;
        EXPECT_EQ(InstanceValue(thing, "editSelect").real(), from) << "the caller stores the result";
    }
    // 220 is the limit inside the editor room, where outside it is 221; the wrap must come out the
    // same with both.
    SetInstanceValue(thing, "editMax", 220);
    EXPECT_EQ(scroll(211), 1) << "212-219 are looked at and never chosen";
}

}  // namespace
