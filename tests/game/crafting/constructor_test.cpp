// The constructor: the upgrade table, the scanning progress and the built
// flags, and the page that lists, selects, builds and filters the upgrades.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/code/exception.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Fixture for the upgrade page. The tests steer it through three things: m_share, which feeds the
// scanning progress; row 94 of stage_drop, whose entry n is the built flag of upgrade n; and rido,
// the cursor that picks a position in the current list.
class ConstructorTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"draw_sprite", "draw_sprite_ext", "draw_text_pixel", "scrWikiGetUnlocks"};
    }
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        CValue table;
        // The table ends up with rows 0 to 130 of entries 0 to 20, all 0, so row 94 exists and no
        // upgrade counts as built when a test begins.
        for (int32_t s = 130; s >= 0; --s) {
            CValue row;
            for (int32_t e = 20; e >= 0; --e) row[e] = 0;
            table[s] = row;
        }
        SetGlobal("stage_drop", table);
        for (const char* name : {"mouseactive", "mousex", "mousey", "move_press", "move_switch", "control_input",
                                 "console", "switch_os", "blink3", "stage_flash"})
            SetGlobal(name, 0);
        SetGlobal("control_gptype", 3);
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_xw2", 192);
        SetGlobal("rido", 1);
        SetInstanceValue(m_control, "conFilter", 0);
        // AnswersShares is virtual and is asked here rather than in a constructor, so the override
        // of a derived fixture already takes effect.
        if (AnswersShares())
            m_spy->Answer("scrWikiGetUnlocks", [this](const CallSpy::Args& a) {
                // The lambda reads m_share at the time of the call, so a test may change the
                // shares between two calls. A category outside 1 to 5 gets 0 instead of an index
                // past the array.
                const int32_t c = a[0].toInt();
                return CValue(c >= 1 && c <= 5 ? m_share[static_cast<size_t>(c)] : 0);
            });
    }
    // Entry k of the result is the number of categories that have reached k quarters; entry 0
    // stays 0.
    std::vector<double> Progress() {
        const CValue p = Inv("scrConstructorGetArray");
        std::vector<double> out;
        for (int32_t k = 0; k < p.length(); ++k) out.push_back(El(p, k).real());
        return out;
    }
    static void Build(int32_t id) {
        CValue all = GlobalValue("stage_drop");
        CValue row = all[94];
        // The row goes back into the table and the table back into the global, so the flag arrives
        // whether indexing yields a copy or a reference.
        row[id] = 1;
        all[94] = row;
        SetGlobal("stage_drop", all);
    }
    static double BuiltFlag(int32_t id) { return El(El(GlobalValue("stage_drop"), 94), id).real(); }
    void Page() {
        // Recorded calls are dropped first, so the draw and sound checks after a Page see that one
        // frame only. An engine exception becomes a test failure with its message.
        ClearCalls();
        try {
            Inv("scrConstructorDraw");
        } catch (const ZMTSKException& e) {
            ADD_FAILURE() << e.Message();
        }
    }
    // The names drawn in list rows (left-aligned texts below the header).
    std::vector<std::string> RowNames() const {
        // The lower bound of 56 is exclusive because the header description sits exactly at y = 56
        // and must not be taken for a row.
        std::vector<std::string> out;
        for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel"))
            if (a[7].real() == 1 && a[2].real() > 32 + 24 && a[2].real() < 200) out.push_back(Text(a[0]));
        return out;
    }
    // The header texts: name (y = Y + 8) and description (Y + 24, left).
    std::vector<std::string> Header() const {
        std::vector<std::string> out;
        for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel"))
            if (a[7].real() == 1 && (a[2].real() == 40 || a[2].real() == 56)) out.push_back(Text(a[0]));
        return out;
    }
    // The frames are grouped by function, draw_sprite before draw_sprite_ext, so the order matches
    // the drawing order only within each function.
    std::vector<double> Frames(int32_t sprite) const {
        std::vector<double> out;
        for (const char* fn : {"draw_sprite", "draw_sprite_ext"})
            for (const CallSpy::Args& a : m_spy->Calls(fn))
                if (a[0].real() == sprite) out.push_back(a[1].real());
        return out;
    }
    // The categories' shares are the test's own (m_share) unless a test scans for them.
    virtual bool AnswersShares() const { return true; }
    // Indexed by category number 1 to 5; index 0 is unused.
    std::array<double, 6> m_share{};
};

// The constructor over the encyclopedia's real shares of scanned ids.
class ConstructorScansTest : public ConstructorTest {
protected:
    bool AnswersShares() const override { return false; }
};

// The shares come from iScanDone here: 7 / 31 is about 0.226 and 8 / 31 about 0.258, so the eighth
// id crosses the quarter that upgrade 1 needs. move_press stays at 1, so the next frame after that
// scan builds it.
TEST_F(ConstructorScansTest, EightScannedEnvironmentIdsBuildTheFirstUpgrade) {
    CValue done = GlobalValue("iScanDone");
    for (int32_t id = 1; id <= 7; ++id) done[id] = 3;
    SetGlobal("iScanDone", done);
    Page();
    SetGlobal("move_press", 1);
    Page();
    EXPECT_EQ(BuiltFlag(1), 0) << "7 of 31 is short of a quarter";
    done[8] = 3;
    SetGlobal("iScanDone", done);
    Page();
    EXPECT_EQ(BuiltFlag(1), 1);
}

TEST_F(ConstructorTest, ProgressCountsCategoriesByQuarters) {
    EXPECT_EQ(Progress(), (std::vector<double>{0, 0, 0, 0, 0}));
    m_share = {0, 0.25, 0, 0, 0, 0};
    EXPECT_EQ(Progress(), (std::vector<double>{0, 1, 0, 0, 0})) << "exactly a quarter counts";
    // 0.2499999 still reaches the first quarter, and the complete category counts at all four
    // levels, which gives 2, 1, 1, 1. In the next case 0.24 is too far below to count.
    m_share = {0, 0.2499999, 0, 0, 0, 1};
    EXPECT_EQ(Progress(), (std::vector<double>{0, 2, 1, 1, 1})) << "within the epsilon, and complete";
    m_share = {0, 0.6, 0.5, 0.8, 0.1, 0.24};
    EXPECT_EQ(Progress(), (std::vector<double>{0, 3, 3, 1, 0}));
}

TEST_F(ConstructorTest, TheTableAndFilters) {
    // The script returns the highest upgrade number, 13, while iConstructorTotal also counts entry
    // 0 and is 14.
    EXPECT_EQ(Inv("scrConstructorInit").real(), 13);
    EXPECT_EQ(Number(m_control, "iConstructorTotal"), 14);
    EXPECT_EQ(Number(m_control, "listEnd"), 1);
    const CValue table = InstanceValue(m_control, "iConstructor");
    EXPECT_EQ(Text(El(El(table, 6), 0)), "Sentinel Respawn");
    EXPECT_EQ(Text(El(El(table, 13), 5)), "Craft up to 3 Defenders");
    EXPECT_EQ(El(El(table, 8), 3).real(), 2);
    // A stale list end must not survive the init, so a wrong value is planted and has to come back
    // as 1.
    SetInstanceValue(m_control, "listEnd", 9);
    EXPECT_EQ(Inv("scrConstructorInit").real(), 13);
    EXPECT_EQ(Number(m_control, "listEnd"), 1);
    const CValue filters = Inv("scrConstructorGetFilter");
    ASSERT_EQ(filters.length(), 8);
    EXPECT_EQ(Text(El(filters, 0)), "All");
    EXPECT_EQ(Text(El(filters, 1)), "Craftable");
    // The filter array has eight entries but only the first two carry a name; the others hold the
    // number 0.
    for (int32_t i = 2; i < 8; ++i) EXPECT_EQ(El(filters, i).real(), 0);
}

TEST_F(ConstructorTest, StatusReadsTheBuiltFlag) {
    for (int id = 1; id <= 13; ++id) EXPECT_EQ(CallScript("scrConstructorGetStatus", {id}).real(), 0);
    Build(11);
    EXPECT_EQ(CallScript("scrConstructorGetStatus", {11}).real(), 1);
    // The fraction is cut off, not rounded: 11.7 reads flag 11, whereas 12 is not built and would
    // give 0.
    EXPECT_EQ(CallScript("scrConstructorGetStatus", {11.7}).real(), 1);
}

// The header is drawn before the list is filled. In the first frame it still sees the list end of
// 1 from the init, and only the second frame sees 13 and draws sprite 1478.
TEST_F(ConstructorTest, TheFirstFrameBuildsTheTableAndListsAll) {
    Page();
    EXPECT_EQ(Number(m_control, "iConstructorTotal"), 14);
    EXPECT_EQ(Number(m_control, "listEnd"), 13);
    EXPECT_EQ(RowNames().size(), 5u) << "five visible rows";
    EXPECT_EQ(RowNames().front(), "Environment Library");
    EXPECT_EQ(Frames(spr::spr_1478), (std::vector<double>{})) << "the list end was 1 when the header drew";
    Page();
    EXPECT_EQ(Frames(spr::spr_1478), (std::vector<double>{0, 1}));
}

// Five rows are visible and the window follows the cursor: at 7 it shows upgrades 3 to 7, at 5 it
// is back at 1 to 5.
TEST_F(ConstructorTest, TheListScrollsWithTheCursor) {
    Page();
    SetGlobal("rido", 7);
    Page();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Jet Tank Blueprint", "Vantor Detector", "Parry Reflector",
                                                    "Sentinel Respawn", "Sentinel Heal Mod"}));
    SetGlobal("rido", 5);
    Page();
    EXPECT_EQ(RowNames().front(), "Environment Library");
    EXPECT_EQ(RowNames().back(), "Parry Reflector");
}

TEST_F(ConstructorTest, CraftableWithNothingBuildable) {
    SetInstanceValue(m_control, "conFilter", 1);
    Page();
    EXPECT_TRUE(RowNames().empty());
    EXPECT_EQ(Frames(spr::spr_1250), (std::vector<double>{0}));
    EXPECT_EQ(Frames(spr::spr_1331), (std::vector<double>{0}));
    EXPECT_EQ(Header(), (std::vector<std::string>{"???"}));
}

TEST_F(ConstructorTest, CraftableListsWhatCanBeBuilt) {
    // All five categories are at one quarter and none at two, so progress is 0, 5, 0, 0, 0.
    // Upgrade 1 would qualify too but is already built, which leaves 5 and 6.
    m_share = {0, 0.25, 0.25, 0.25, 0.25, 0.25};
    Build(1);
    SetInstanceValue(m_control, "conFilter", 1);
    SetGlobal("rido", 2);
    Page();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Parry Reflector", "Sentinel Respawn"}));
    EXPECT_EQ(Frames(spr::spr_1331), (std::vector<double>{6}));
    // The cursor counts positions in the filtered list, so position 2 is upgrade 6 and not upgrade
    // 2. The description is recorded before the name.
    EXPECT_EQ(Header(), (std::vector<std::string>{"Sentinel Durability +2", "Sentinel Respawn"}));
    EXPECT_EQ(Frames(spr::spr_1250), (std::vector<double>{0, 2}));
}

TEST_F(ConstructorTest, ConfirmBuildsOnce) {
    m_share = {0, 0.25, 0, 0, 0, 0};
    Page();
    SetGlobal("move_press", 1);
    Page();
    EXPECT_EQ(BuiltFlag(1), 1);
    EXPECT_EQ(G("stage_flash"), 0.1);
    EXPECT_EQ(Sounds(), (std::vector<double>{110}));
    // move_press is still 1 here, so only the built flag keeps the page from building and sounding
    // again.
    Page();
    EXPECT_TRUE(Sounds().empty()) << "built already";
    SetGlobal("rido", 2);
    Page();
    EXPECT_EQ(BuiltFlag(2), 0) << "short on a level";
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(ConstructorTest, TheSwitchChangesTheFilterFromTheNextFrame) {
    Page();
    SetGlobal("move_switch", 1);
    Page();
    // The filter and the list end change within the frame, but the text drawn in it still shows
    // the old choice.
    EXPECT_EQ(Number(m_control, "conFilter"), 1);
    EXPECT_EQ(Number(m_control, "listEnd"), 1);
    bool all = false;
    for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel")) all |= Text(a[0]) == "FILTER: All";
    EXPECT_TRUE(all) << "this frame still names the old filter";
    // Released so that the next frame shows the new filter without switching once more.
    SetGlobal("move_switch", 0);
    Page();
    bool craftable = false;
    for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel")) craftable |= Text(a[0]) == "FILTER: Craftable";
    EXPECT_TRUE(craftable);
}

TEST_F(ConstructorTest, TheMouseUsesOpenIntervals) {
    Page();
    SetGlobal("mouseactive", 1);
    // Row 2 lies at rowY = 64 + 44 = 108.
    struct Case {
        double x, y, rido;
    };
    // Points on an edge miss: x = 100 and 256, y = 99 and 118. Points just inside, such as 101 and
    // 117.5, select row 2.
    for (const Case& c : {Case{150, 108, 2}, Case{150, 99, 1}, Case{150, 118, 1}, Case{100, 108, 1},
                          Case{256, 108, 1}, Case{101, 117.5, 2}}) {
        // A miss leaves the cursor where it was, so each case starts from 1 to keep an earlier hit
        // from showing through.
        SetGlobal("rido", 1);
        SetGlobal("mousex", c.x);
        SetGlobal("mousey", c.y);
        Page();
        EXPECT_EQ(G("rido"), c.rido) << c.x << ", " << c.y;
    }
}

}  // namespace
