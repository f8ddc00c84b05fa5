// The encyclopedia page: the list rows and their scrolling, the selected entry,
// the filters with the counter and the category panel, the mouse's hit box, the
// jump to the newest scan, and the build choice in the editor room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/editor/editor_fixture.h"
#include "tests/game/scanner/scanner_fixture.h"

namespace {

// Draw calls of one page.
struct WikiPage {
    // WikiDrawOnce fills these by position, so the order here must match the order of its return
    // list: draw_text_pixel, draw_sprite, draw_sprite_ext.
    std::vector<CallSpy::Args> texts, sprites, extSprites;
};

// The list rows' code names with their y, in drawing order.
std::vector<std::pair<std::string, double>> WikiRows(const WikiPage& page) {
    // A row is recognised only by its x of exactly 117, so a text the page draws at that x counts
    // as a row whatever it says.
    std::vector<std::pair<std::string, double>> rows;
    for (const CallSpy::Args& a : page.texts)
        if (a.at(1).real() == 117) rows.emplace_back(a.at(0).text(), a.at(2).real());
    return rows;
}

// Text and position must both match exactly; a text one pixel off counts as absent.
bool WikiHasText(const WikiPage& page, const std::string& text, double x, double y) {
    for (const CallSpy::Args& a : page.texts)
        if (std::string(CValue(a.at(0)).text()) == text && a.at(1).real() == x && a.at(2).real() == y) return true;
    return false;
}

// Adds up both kinds of sprite call, so a count holds whether the page uses draw_sprite or
// draw_sprite_ext. Argument 0 is the sprite and argument 1 the frame in both.
int WikiFrames(const WikiPage& page, int32_t sprite, double frame) {
    int n = 0;
    for (const auto* list : {&page.sprites, &page.extSprites})
        for (const CallSpy::Args& a : *list) n += a.at(0).real() == sprite && a.at(1).real() == frame ? 1 : 0;
    return n;
}

class WikiDrawTest : public ScannerTest {
protected:
    void SetUp() override {
        ScannerTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // rest would run on a half-built room.
        if (HasFatalFailure()) return;
        m_drawer = Terminal(300);
        // Filter, mouse and presses start at 0, so a test sees only the input it sets itself.
        for (const char* name : {"wikiFilter", "mouseactive", "move_switch", "move_press", "control_input", "blink3",
                                 "blink4"})
            SetGlobal(name, 0);
        // The cursor counts list positions from 1, not scan ids: 1 is the first row.
        SetGlobal("rido", 1);
        SetGlobal("setview_w", 384);
    }
    // One page drawn by the drawer, with its draw calls.
    static WikiPage WikiDrawOnce(ZMObjectBase* drawer) {
        // The spy lives for one call of the script, so two pages drawn in a row never mix their
        // draw calls.
        CallSpy spy({"draw_text_pixel", "draw_sprite", "draw_sprite_ext"});
        // The script runs as the drawer because it leaves wikiListEnd on that instance, where the
        // tests read it.
        CallScriptAs(drawer, "scrWikiDraw");
        return {spy.Calls("draw_text_pixel"), spy.Calls("draw_sprite"), spy.Calls("draw_sprite_ext")};
    }
    ZMObjectBase* m_drawer = nullptr;
};

TEST_F(WikiDrawTest, OneScannedEntryStandsSelectedInTheFirstRow) {
    SetDone(17, 3);
    const WikiPage page = WikiDrawOnce(m_drawer);
    const auto rows = WikiRows(page);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, "Metal Block");
    EXPECT_EQ(rows[0].second, 54);
    EXPECT_TRUE(WikiHasText(page, "Metal Block", 4, 122)) << "the selected entry's name";
    EXPECT_TRUE(WikiHasText(page, "Environment#Solid", 4, 146)) << "its tags";
    EXPECT_EQ(WikiFrames(page, spr::spr_wiki_row, 1), 1);
    EXPECT_TRUE(WikiHasText(page, "1 / 1", 200, 203)) << "without a filter, every scanned id";
}

TEST_F(WikiDrawTest, AnId220FromASaveIsListedWithThePlaceholder) {
    SetDone(220, 3);
    const WikiPage page = WikiDrawOnce(m_drawer);
    const auto rows = WikiRows(page);
    ASSERT_EQ(rows.size(), 1u);
    // An id without an entry of its own still takes a row and raises no error.
    EXPECT_EQ(rows[0].first, "???");
    EXPECT_EQ(Errors(), "");
}

TEST_F(WikiDrawTest, TheListScrollsPastTheSixthRow) {
    for (int32_t id = 1; id <= 12; ++id) SetDone(id, 3);
    SetGlobal("rido", 9);
    const auto rows = WikiRows(WikiDrawOnce(m_drawer));
    std::vector<double> ys;
    for (const auto& r : rows) ys.push_back(r.second);
    // Seven rows, 22 pixels apart. The selected entry is held in the sixth, at 54 + 5 * 22 = 164,
    // so with rido 9 the first row is position 9 - 5 = 4 and the last 4 + 6 = 10.
    EXPECT_EQ(ys, (std::vector<double>{54, 76, 98, 120, 142, 164, 186})) << "positions 4 to 10";
    EXPECT_EQ(rows[5].first, "Stone Frame") << "the ninth entry, selected, at 164";
    // The end is that of the whole list, not of the seven rows drawn.
    EXPECT_EQ(InstanceValue(m_drawer, "wikiListEnd").real(), 12);
}

TEST_F(WikiDrawTest, FiltersListByCategoryTagAndTheSwitchCyclesThem) {
    SetDone(17, 3);
    SetDone(92, 3);
    SetGlobal("wikiFilter", 3);
    const WikiPage page = WikiDrawOnce(m_drawer);
    const auto rows = WikiRows(page);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, "W4LK3R");
    EXPECT_TRUE(WikiHasText(page, "FILTER: Enemy", 48, 204));
    // With a filter the second number is no longer the count of scanned ids, which would be 2
    // here.
    EXPECT_TRUE(WikiHasText(page, "1 / 82", 200, 203));
    EXPECT_TRUE(WikiHasText(page, "ENEMIES", 316, 48));
    EXPECT_FALSE(WikiHasText(page, "ENVIRONMENT", 316, 48));
    int highlighted = 0;
    for (const CallSpy::Args& a : page.sprites) highlighted += a.at(0).real() == spr::spr_wiki_category_on ? 1 : 0;
    EXPECT_EQ(highlighted, 1);
    // From filter 5 the switch wraps round to 0, which is no filter.
    SetGlobal("wikiFilter", 5);
    SetGlobal("move_switch", 1);
    WikiDrawOnce(m_drawer);
    EXPECT_EQ(GlobalValue("wikiFilter").real(), 0);
    // Two ids are scanned, so the unfiltered list would end at 2; the page that handles the switch
    // does not leave that count yet.
    EXPECT_EQ(InstanceValue(m_drawer, "wikiListEnd").real(), 1);
}

// The filter and quest buttons show the keys of the input in use: on the
// keyboard Alt (the weapon switch, frame 9) and Shift (the dash, frame 1) of
// the keyboard's icons; on a Switch pad its top face button and X.
TEST_F(WikiDrawTest, TheFilterAndQuestButtonsShowTheInputsOwnIcons) {
    struct Case {
        double input, padType;
        int32_t sheet;
        double filterFrame;
    };
    for (const Case& c : {Case{0, 0, spr::spr_851, 9}, Case{2, 2, spr::spr_847, 2}, Case{2, 0, spr::spr_845, 2}}) {
        SCOPED_TRACE(c.sheet);
        // Held at 0 so that the cases differ only in control_input and control_gptype.
        for (const char* name : {"console", "switch_os", "xboxone"}) SetGlobal(name, 0);
        SetGlobal("control_input", c.input);
        SetGlobal("control_gptype", c.padType);
        const WikiPage page = WikiDrawOnce(m_drawer);
        EXPECT_EQ(WikiFrames(page, c.sheet, c.filterFrame), 1);
        EXPECT_EQ(WikiFrames(page, c.sheet, 1), 1);
        // spr_850 belongs to no case here and must stay undrawn in each of them.
        for (int32_t other : {spr::spr_845, spr::spr_847, spr::spr_850, spr::spr_851})
            if (other != c.sheet) {
                EXPECT_EQ(WikiFrames(page, other, 1), 0) << other;
            }
    }
}

TEST_F(WikiDrawTest, TheMouseHitBoxIsOpenAndANewScanPullsTheCursorToIt) {
    SetDone(17, 3);
    SetDone(22, 3);
    SetGlobal("mouseactive", 1);
    // With the view moved by 10, the first probe at 96 is 86 inside the view and misses, while 97
    // is 87 and hits. A test against the raw mousex would already take 96 as past the edge.
    SetGlobal("view_x", 10);
    SetGlobal("mousey", 54);
    SetGlobal("mousex", 10 + 86);
    EXPECT_EQ(WikiFrames(WikiDrawOnce(m_drawer), spr::spr_wiki_row, 6), 0);
    SetGlobal("mousex", 10 + 87);
    EXPECT_EQ(WikiFrames(WikiDrawOnce(m_drawer), spr::spr_wiki_row, 6), 1);
    SetGlobal("mouseactive", 0);
    // A filter is set beforehand so that its clearing by the jump can be seen.
    SetGlobal("wikiFilter", 1);
    SetGlobal("canJumpToWiki", 150);
    // Id 22 stands second after 17 in the unfiltered list, so the jump must turn the id into
    // position 2. No press is set; drawing the page is enough.
    SetGlobal("iScanLast", 22);
    SetGlobal("rido", 1);
    WikiDrawOnce(m_drawer);
    EXPECT_EQ(GlobalValue("wikiFilter").real(), 0);
    EXPECT_EQ(GlobalValue("rido").real(), 2);
}

// Needs the editor room and its player, so it builds on EditorTest and has to set the page's
// globals itself.
class WikiBuildChoiceTest : public EditorTest {};

TEST_F(WikiBuildChoiceTest, InTheEditorRoomAConfirmChoosesOnlyABuildableEntry) {
    ZMObjectBase* player = EnterEditor(rm::rm_stage_ionByCity, 600);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* drawer = Place(obj::objStageTerminalOff, 300, kEditorStand);
    Scanned(17);
    Scanned(32);  // not buildable
    // Both start at 5, a value the successful choice does not produce (17 and 0), so a refused
    // confirm shows as unchanged and an accepted one as changed.
    SetInstanceValue(player, "editSelect", 5);
    SetGlobal("inventory", 5);
    SetGlobal("edit", 0);
    SetGlobal("wikiFilter", 0);
    SetGlobal("move_press", 1);
    // Position 2 is id 32. The press stays at 1 for both calls, so only the selected entry makes
    // the difference.
    SetGlobal("rido", 2);
    CallScriptAs(drawer, "scrWikiDraw");
    EXPECT_EQ(InstanceValue(player, "editSelect").real(), 5);
    EXPECT_EQ(GlobalValue("inventory").real(), 5);
    SetGlobal("rido", 1);
    CallScriptAs(drawer, "scrWikiDraw");
    // The player receives the scan id 17, not the list position 1.
    EXPECT_EQ(InstanceValue(player, "editSelect").real(), 17);
    EXPECT_EQ(GlobalValue("inventory").real(), 0);
    EXPECT_EQ(GlobalValue("edit").real(), 1);
    EXPECT_EQ(GlobalValue("firemode").real(), 0);
}

}  // namespace
