// The store terminal (its screen's state, the tab titles by language, the
// view margin in which its screen runs, closing on pause or inventory, the
// sprite steps of opening and closing) and its keeper (killed by the first
// overlapping attack, for good when it has an unlock id, again on every hit
// when it has none).
#include <gtest/gtest.h>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/inventory/item_fixture.h"

namespace {

// Places store terminals and keepers in the running game and drives them either by performing a
// single event or by running whole frames. The terminal tests set the globals that its events
// read, such as view, store_open, pause and language, just before the event, so no frame comes
// between. scrStoreDraw is answered with an empty value and merely counted, which tells whether
// the screen ran. The keeper tests need real frames, because the overlap with an attack is found
// there, and read the outcome from sprites, instance counts and the scrKarma calls.
class StoreTerminalTest : public ItemTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"scrStoreDraw", "scrKarma"}; }
    void SetUp() override {
        ItemTest::SetUp();
        if (HasFatalFailure()) return;
        m_spy->Answer("scrStoreDraw", [](const CallSpy::Args&) { return CValue(); });
        RemovePlayer();
        Run(1);
    }
    // instance_create_depth returns an id, which Instance_Find turns into the object. The Create
    // event has run by then, so its variables can be read at once.
    static ZMObjectBase* Place(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // The view from (0, 0) to (640, 360), as the camera leaves it.
    static void View() {
        SetGlobal("view_x", 0);
        // view_xw and view_yh are the right and bottom edges, not a margin; the 64 px are added by
        // the terminal.
        SetGlobal("view_xw", 640);
        SetGlobal("view_y", 0);
        SetGlobal("view_yh", 360);
    }
    static void DrawEnd(ZMObjectBase* store) { Event_Perform(store, store, EVENT_DRAW, EVENT_DRAW_END); }
    static std::string Title(ZMObjectBase* store, int32_t tab) { return Text(InstanceValue(store, "storeName")[tab]); }
};

TEST_F(StoreTerminalTest, TheTabTitlesAndTextsFollowTheLanguage) {
    ZMObjectBase* english = Place(obj::o_stage_store, 100, 100);
    EXPECT_EQ(Title(english, 0), "STORAGE");
    EXPECT_EQ(Title(english, 1), "INVENTORY");
    EXPECT_EQ(Text(InstanceValue(english, "txtClose")), "Close");
    EXPECT_EQ(Text(InstanceValue(english, "txtTake")), "Take");
    EXPECT_EQ(Text(InstanceValue(english, "itex2")), "Item moved to Inventory");
    EXPECT_EQ(Number(english, "display_hMax"), 64);
    EXPECT_EQ(Number(english, "ac_wait"), 10);
    // Compared with a tolerance, since 0.2 has no exact binary form.
    EXPECT_FLOAT_EQ(Get(english, "image_speed"), 0.2);
    SetGlobal("language", 1);
    // A second terminal is placed after the language changes, so the check covers the texts a
    // terminal gets when created.
    ZMObjectBase* german = Place(obj::o_stage_store, 100, 100);
    EXPECT_EQ(Title(german, 0), "LAGER");
    EXPECT_EQ(Title(german, 1), "INVENTAR");
    SetGlobal("language", 0);
}

TEST_F(StoreTerminalTest, TheScreenRunsOnlyWithinSixtyFourPixelsOfTheView) {
    struct Case {
        double x, y;
        bool runs;
    };
    // The test is strict: exactly 64 px out is outside.
    for (const Case& c : {Case{320, 180, true}, Case{-63, 180, true}, Case{-64, 180, false}, Case{703, 180, true},
                          Case{704, 180, false}, Case{320, -64, false}, Case{320, 423, true}, Case{320, 424, false}}) {
        ZMObjectBase* store = Place(obj::o_stage_store, c.x, c.y);
        View();
        SetGlobal("store_open", 1);
        m_spy->Clear();
        DrawEnd(store);
        EXPECT_EQ(m_spy->CountBy("scrStoreDraw", store), c.runs ? 1u : 0u) << c.x << "," << c.y;
        EXPECT_EQ(G("store_open"), 1) << "a terminal out of range leaves the flag alone";
        // Each case removes its terminal, so the next one starts without the earlier ones.
        CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(store)->m_id)});
    }
}

TEST_F(StoreTerminalTest, PauseOrTheInventoryClosesTheScreen) {
    ZMObjectBase* store = Place(obj::o_stage_store, 320, 180);
    for (const char* flag : {"pause", "inventory"}) {
        View();
        // Set again on each pass, because the previous pass closed the screen. The flag under test
        // is reset at the end, so pause and inventory are tried separately.
        SetGlobal("store_open", 1);
        SetGlobal(flag, 1);
        m_spy->Clear();
        DrawEnd(store);
        EXPECT_EQ(G("store_open"), 0) << flag;
        EXPECT_EQ(m_spy->Count("scrStoreDraw"), 0u) << flag;
        SetGlobal(flag, 0);
    }
}

TEST_F(StoreTerminalTest, AnimationEndFinishesOpeningAndClosing) {
    ZMObjectBase* store = Place(obj::o_stage_store, 320, 180);
    struct Case {
        double open;
        int32_t from, to;
    };
    // Just two pairs change the sprite: 281 becomes 283 while open, and 282 becomes 280 while
    // closed. Each of the two stays as it is under the opposite flag.
    for (const Case& c : {Case{1, spr::spr_281, spr::spr_283}, Case{1, spr::spr_283, spr::spr_283},
                          Case{1, spr::spr_282, spr::spr_282}, Case{0, spr::spr_282, spr::spr_280},
                          Case{0, spr::spr_281, spr::spr_281}, Case{0, spr::spr_280, spr::spr_280}}) {
        SetGlobal("store_open", c.open);
        Set(store, "sprite_index", c.from);
        Event_Perform(store, store, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
        EXPECT_EQ(Get(store, "sprite_index"), c.to) << c.open << " " << c.from;
    }
}

TEST_F(StoreTerminalTest, TheKeeperDiesFromTheFirstAttackAndStaysDead) {
    ZMObjectBase* keeper = Place(obj::objStageStoreDude, 200, 100);
    // Index 2 is the flag in this stage's row of stage_unlock, which the kill below has to set to
    // 1.
    SetInstanceValue(keeper, "unlockid", 2);
    Run(1);
    EXPECT_EQ(Get(keeper, "sprite_index"), spr::spr_1327);
    EXPECT_EQ(InstanceCount(obj::o_item), 0);
    // Explosions are counted as a difference, so any that were already there do not matter.
    const int explosions = InstanceCount(obj::o_fx_explosion);
    // Four pixels off the keeper's position, close enough to overlap. It is left in place for the
    // later frames.
    Make(obj::obj_183, 204, 104);
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_fx_explosion) - explosions, 1);
    ASSERT_EQ(InstanceCount(obj::o_item), 1);
    ZMObjectBase* item = FirstInstance(obj::o_item);
    EXPECT_EQ(Number(item, "myid"), 46);
    EXPECT_EQ(Number(item, "lid"), 3);
    // Fatal on failure, because the next line indexes the first recorded call.
    ASSERT_EQ(m_spy->Count("scrKarma"), 1u);
    EXPECT_EQ(m_spy->Calls("scrKarma")[0][0].real(), -2);
    EXPECT_EQ(CValue(CValue(GlobalValue("stage_unlock")[kStage])[2]).real(), 1);
    // The attack still overlaps: the dead keeper pays nothing more.
    Run(3);
    EXPECT_EQ(Get(keeper, "sprite_index"), spr::spr_1555);
    EXPECT_EQ(InstanceCount(obj::o_item), 1);
    EXPECT_EQ(m_spy->Count("scrKarma"), 1u);
}

TEST_F(StoreTerminalTest, AKeeperWithoutUnlockIdPaysOnEveryHit) {
    ZMObjectBase* keeper = Place(obj::objStageStoreDude, 200, 100);
    Make(obj::obj_183, 204, 104);
    // Three frames of overlap give three payments and three items, and the keeper keeps its living
    // sprite: with no flag to remember the death, each frame counts as a new hit.
    Run(3);
    EXPECT_EQ(m_spy->Count("scrKarma"), 3u);
    EXPECT_EQ(InstanceCount(obj::o_item), 3);
    EXPECT_EQ(Get(keeper, "sprite_index"), spr::spr_1327);
}

TEST_F(StoreTerminalTest, AKilledKeeperIsDeadOnTheNextVisit) {
    CValue rows = GlobalValue("stage_unlock");
    CValue row = rows[kStage];
    // The flag is written back level by level, the row into rows and rows into the global, so that
    // it reaches stage_unlock. Index 5 has to match the unlockid given to the keeper below.
    row[5] = 1;
    rows[kStage] = row;
    SetGlobal("stage_unlock", rows);
    ZMObjectBase* keeper = Place(obj::objStageStoreDude, 200, 100);
    // The id arrives after creation, so the keeper can find its flag only during the frame that
    // follows. The attack is already overlapping in that frame and still must earn nothing.
    SetInstanceValue(keeper, "unlockid", 5);
    Make(obj::obj_183, 204, 104);
    Run(1);
    EXPECT_EQ(Get(keeper, "sprite_index"), spr::spr_1555);
    EXPECT_EQ(m_spy->Count("scrKarma"), 0u);
    EXPECT_EQ(InstanceCount(obj::o_item), 0);
}

}  // namespace

namespace {

TEST_F(StoreTerminalTest, InTheIonFallTheTerminalStandsAtDepth610) {
    ZMObjectBase* here = Place(obj::o_stage_store, 100, 100);
    EXPECT_EQ(Get(here, "depth"), 0);
    Enter(rm::rm_stage_ionFall);
    ZMObjectBase* fall = Place(obj::o_stage_store, 100, 100);
    // Place passes depth 0, so 610 comes from the terminal itself in this room; elsewhere, as
    // checked first, the given 0 stays.
    EXPECT_EQ(Get(fall, "depth"), 610);
}

}  // namespace
