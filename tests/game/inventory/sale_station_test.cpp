// Sale stations: the price rules (fixed prices, the cap, the skill's fifth
// off and the doubling), buying by a one-second hold of up at the station
// for energy or for three pieces of an item, the refusal with its pop-up and
// cooldown, stock slots that sell out for good, unlimited stations, goods
// outside the item table, and the station doing nothing out of view.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/inventory/item_fixture.h"

namespace {

// Drives o_stage_sell instances through game frames and reads the outcome from their variables,
// the globals, the spawned items and the recorded calls. SetUp places a player at kX with no
// energy, Station creates a station with its settings, and Hold runs frames with the player pinned
// in place. A hold grows by 2 a frame and buys on the frame after it reaches 120, so tests about
// the sale itself call AlmostHeld and then hold for two frames. Sold-out stock is kept in the
// global stage tables under kStage and so outlasts the station.
class SaleStationTest : public ItemTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"draw_sprite", "draw_sprite_ext", "scrInvItemStats", "scrScanStep"};
    }
    void SetUp() override {
        ItemTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // check the setup would go on with a half-built world.
        if (HasFatalFailure()) return;
        SetGlobal("autoAim", 0);
        SetGlobal("player_energy", 0);
        TutorialsSeen();
        // The panel is replaced by an empty answer, yet its calls are still logged, which is how
        // the tests tell whether it was shown.
        m_spy->Answer("scrInvItemStats", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scrScanStep", [](const CallSpy::Args&) { return CValue(); });  // the scanner is not under test
        m_player = Spawn(kX);
        ASSERT_NE(m_player, nullptr);
        Run(2);
    }
    // A station standing on the floor at the player, set up by `settings`.
    static ZMObjectBase* Station(std::initializer_list<std::pair<const char*, CValue>> settings = {},
                                 double x = kX) {
        // The settings are written after instance_create_depth has run the Create event and before
        // the station's first frame, so they override any defaults given there.
        ZMObjectBase* s = Instance_Find(CallBuiltin("instance_create_depth", {x, kFloor, 0, obj::o_stage_sell}).toInt());
        for (const auto& [name, value] : settings) SetInstanceValue(s, name, value);
        return s;
    }
    // Frames with up held (or not) and the player kept at the station.
    void Hold(bool up, int frames = 1, double x = kX) {
        SetGlobal("move_up", up ? 1 : 0);
        for (int i = 0; i < frames; ++i) {
            // The position is written again before each frame, so whatever moved the player in the
            // last one cannot carry it away from the station.
            Set(m_player, "x", x);
            Set(m_player, "y", kStand);
            Run(1);
        }
        // Up is released without running a frame, so calls made back to back act as one unbroken
        // hold: 60 frames and then one more make 61.
        SetGlobal("move_up", 0);
    }
    // The station ready and its hold one step short of complete.
    static void AlmostHeld(ZMObjectBase* s) {
        // A hold makes no progress until cd is 0; a new station starts at 60, and a sale or a
        // refusal sets it again.
        SetInstanceValue(s, "cd", 0);
        // The first held frame brings this to 120 and the second completes the purchase, hence the
        // Hold(true, 2) after AlmostHeld.
        SetInstanceValue(s, "hold", 118);
    }
    // Changes one entry of the current stage's row. The row and then the table are written back,
    // so the result does not depend on whether copies of a CValue share their array.
    static void SetFlag(const char* table, int index, double value) {
        CValue rows = GlobalValue(table);
        CValue row = rows[kStage];
        row[index] = value;
        rows[kStage] = row;
        SetGlobal(table, rows);
    }
    // Gives 0 where the stage has no row or the row is too short, so a flag that was never written
    // counts as not set.
    static double Flag(const char* table, int index) {
        const CValue row = GlobalValue(table)[kStage];
        return row.isArray() && index < row.length() ? CValue(row[index]).real() : 0;
    }
    static ZMObjectBase* NewestItem() {
        ZMObjectBase* newest = nullptr;
        for (const CObjectInstanceNode* node = Object_GetByIndex(obj::o_item)->m_instances.first; node; node = node->next)
            if (!newest || static_cast<CInstance*>(node->instance)->m_id > static_cast<CInstance*>(newest)->m_id)
                newest = node->instance;
        return newest;
    }
    static constexpr double kX = 160;
    ZMObjectBase* m_player = nullptr;
};

TEST_F(SaleStationTest, ThePriceRules) {
    struct Case {
        double object, price, skill5, doubled, capped, finalPrice;
    };
    // Objects 46 and 16 cost 2500 and 250 in place of the given price. The cap of 100 comes before
    // the skill and the doubling: 46 with all three goes 100, 80, 160, while capping last would
    // give 100. 999 less a fifth is 799.2 and must come out as 799. A negative price ends at 0,
    // doubled or not.
    for (const Case& c : {Case{7, 480, 1, 1, 0, 768}, Case{7, 480, 1, 0, 0, 384}, Case{7, 480, 0, 1, 0, 960},
                          Case{7, 999, 1, 0, 0, 799}, Case{46, 10, 0, 0, 0, 2500}, Case{16, 9000, 0, 0, 0, 250},
                          Case{46, 10, 0, 0, 1, 100}, Case{46, 10, 1, 1, 1, 160}, Case{7, 90, 0, 0, 1, 90},
                          Case{7, -50, 0, 0, 0, 0}, Case{7, -50, 1, 1, 0, 0}}) {
        Skills(c.skill5 ? std::initializer_list<int>{5} : std::initializer_list<int>{});
        // Entries 6 and 7 match the increasePrice and unlockid given to the station below: the
        // first doubles its price, the second caps it.
        SetFlag("stage_unlock", 6, c.doubled);
        SetFlag("stage_unlock", 7, c.capped);
        ZMObjectBase* s = Station({{"object", c.object}, {"price", c.price}, {"increasePrice", 6}, {"unlockid", 7}});
        Run(1);
        EXPECT_EQ(Number(s, "finalPrice"), c.finalPrice)
            << c.object << " " << c.price << " " << c.skill5 << c.doubled << c.capped;
        EXPECT_EQ(Number(s, "reducedPrice"), c.skill5);
        CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(s)->m_id)});
    }
    Skills({});
}

TEST_F(SaleStationTest, AOneSecondHoldBuysAtExactlyThePrice) {
    // Exactly the fixed price of item 46, so the sale must go through on equality and leave 0.
    SetGlobal("player_energy", 2500);
    ZMObjectBase* s = Station({{"object", 46}});
    // The first 60 frames refuse holds.
    Hold(true, 60);
    EXPECT_EQ(Number(s, "hold"), 0);
    EXPECT_EQ(Number(s, "cd"), 0);
    // Cleared so that the sounds below are those of the counted hold and not of the refused one.
    m_spy->Clear();
    Hold(true, 60);
    EXPECT_EQ(Number(s, "hold"), 120);
    std::vector<double> sounds = Sounds();
    // Sound 107 comes once for each of the 60 counted frames, 132 once in the whole hold. The item
    // itself appears one frame later.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 107.0), 60);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 132.0), 1);
    EXPECT_EQ(InstanceCount(obj::o_item), 0);
    Hold(true);
    EXPECT_EQ(G("player_energy"), 0);
    ASSERT_EQ(InstanceCount(obj::o_item), 1);
    ZMObjectBase* item = FirstInstance(obj::o_item);
    EXPECT_EQ(Number(item, "myid"), 46);
    EXPECT_EQ(Number(item, "myStrength"), 2) << "the table rarity of item 46";
    EXPECT_EQ(Get(item, "x"), kX);
    sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 100.0), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 114.0), 1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Number(s, "hold"), 0);
    // A sale starts the same cooldown as a refusal, so keeping up pressed cannot buy again at
    // once.
    EXPECT_EQ(Number(s, "cd"), 29);
}

TEST_F(SaleStationTest, TooLittleEnergyShowsThePopupAndStartsTheCooldown) {
    // One below the fixed price of 2500, the closest possible refusal.
    SetGlobal("player_energy", 2499);
    ZMObjectBase* s = Station({{"object", 46}});
    Run(1);
    AlmostHeld(s);
    Hold(true, 2);
    EXPECT_EQ(G("player_energy"), 2499);
    EXPECT_EQ(InstanceCount(obj::o_item), 0);
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"Insufficent energy", 16777215}}));
    EXPECT_EQ(Number(s, "cd"), 29);
    // The cooldown refuses the next holds.
    Hold(true, 10);
    EXPECT_EQ(Number(s, "hold"), 0);
    EXPECT_EQ(Number(s, "cd"), 19);
}

TEST_F(SaleStationTest, HoldingAwayFromTheStationOrWhileStoppedKeepsNoProgress) {
    ZMObjectBase* s = Station({}, 300);
    // With the cooldown out of the way, the 140 pixels between player and station are what keeps
    // the hold at 0.
    SetInstanceValue(s, "cd", 0);
    Hold(true, 5);
    EXPECT_EQ(Number(s, "hold"), 0);
    // The controller ends a stop of its own: the stopped Draws are run here.
    Hold(false, 1, 300);
    SetGlobal("stop", 1);
    SetGlobal("move_up", 1);
    for (int i = 0; i < 5; ++i) Event_Perform(s, s, EVENT_DRAW, EVENT_DRAW_NORMAL);
    SetGlobal("move_up", 0);
    SetGlobal("stop", 0);
    EXPECT_EQ(Number(s, "hold"), 0);
    Hold(true, 3, 300);
    EXPECT_EQ(Number(s, "hold"), 6);
    // A single frame without up drops the whole progress of 6; it does not run down step by step.
    Hold(false, 1, 300);
    EXPECT_EQ(Number(s, "hold"), 0);
    EXPECT_EQ(Number(s, "canFx"), 1);
}

TEST_F(SaleStationTest, AnExchangeStationTakesThreeOfTheRequiredItem) {
    // Item 2 asks for three of item 1.
    ZMObjectBase* s = Station({{"object", 2}, {"iExchange", 1}});
    Run(1);
    EXPECT_EQ(Number(s, "reqItem"), 1);
    EXPECT_EQ(Get(s, "image_index"), 5);
    // Two units of the three needed end in a pop-up and a cooldown, which the next AlmostHeld
    // clears for the second try.
    Put(11, 1, 2);
    AlmostHeld(s);
    Hold(true, 2);
    EXPECT_EQ(InstanceCount(obj::o_item), 0);
    EXPECT_EQ(Popups().size(), 1u);
    Put(11, 1, 3);
    AlmostHeld(s);
    Hold(true, 2);
    EXPECT_EQ(InstanceCount(obj::o_item), 1);
    EXPECT_EQ(CallScript("scr_inv_get_amount", {1, 0}).real(), 0);
    EXPECT_EQ(Number(FirstInstance(obj::o_item), "myid"), 2);
}

TEST_F(SaleStationTest, AnExchangeStationWithGoodsOutsideItsTableNeverSells) {
    // Nine of item 1 would pay three times over at the station of the test above. Here reqItem
    // stays 0, and the hold must end in a refusal instead of giving the goods away for nothing.
    Put(11, 1, 9);
    ZMObjectBase* s = Station({{"object", 30}, {"iExchange", 1}});
    Run(1);
    EXPECT_EQ(Number(s, "reqItem"), 0);
    AlmostHeld(s);
    Hold(true, 2);
    EXPECT_EQ(InstanceCount(obj::o_item), 0);
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(SaleStationTest, StockSlotsSellOutForGoodAndStationsWithoutSlotsNever) {
    // Energy is ample, so the stock alone can stop a sale.
    SetGlobal("player_energy", 100000);
    ZMObjectBase* stocked = Station({{"object", 7}, {"maxItems", 2}, {"lid1", 4}, {"lid2", 5}});
    // Three tries against two slots: the third finds both flags set and sells nothing.
    for (int sale = 0; sale < 3; ++sale) {
        AlmostHeld(stocked);
        Hold(true, 2);
    }
    EXPECT_EQ(InstanceCount(obj::o_item), 2);
    EXPECT_EQ(Flag("stage_drop", 4), 1);
    EXPECT_EQ(Flag("stage_drop", 5), 1);
    EXPECT_EQ(Number(stocked, "iSoldOut"), 1);
    EXPECT_EQ(Get(stocked, "image_index"), 1);
    // Station and items both go, so the sold-out state of the next station can come from
    // stage_drop alone and the item count starts again at 0.
    CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(stocked)->m_id)});
    CallBuiltin("instance_destroy", {obj::o_item});
    // The next visit: a station of the same slots is sold out from its first frame.
    ZMObjectBase* again = Station({{"object", 7}, {"maxItems", 2}, {"lid1", 4}, {"lid2", 5}});
    Run(1);
    EXPECT_EQ(Number(again, "iSoldOut"), 1);
    AlmostHeld(again);
    Hold(true, 2);
    EXPECT_EQ(InstanceCount(obj::o_item), 0);
    CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(again)->m_id)});
    // One loot id given as `lid` counts as the first slot.
    ZMObjectBase* single = Station({{"object", 7}, {"maxItems", 1}, {"lid", 6}});
    AlmostHeld(single);
    Hold(true, 2);
    EXPECT_EQ(Number(single, "lid1"), 6);
    EXPECT_EQ(Flag("stage_drop", 6), 1);
    Run(1);
    EXPECT_EQ(Number(single, "iSoldOut"), 1);
    CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(single)->m_id)});
    CallBuiltin("instance_destroy", {obj::o_item});
    Run(1);
    // maxItems is 1 here too, but without a loot id there is no flag to mark as sold, so three
    // sales in a row go through.
    ZMObjectBase* unlimited = Station({{"object", 7}, {"maxItems", 1}});
    for (int sale = 0; sale < 3; ++sale) {
        AlmostHeld(unlimited);
        Hold(true, 2);
    }
    EXPECT_EQ(InstanceCount(obj::o_item), 3);
    EXPECT_EQ(Number(unlimited, "iSoldOut"), 0);
}

TEST_F(SaleStationTest, GoodsOutsideTheItemTableAreNeitherShownNorSold) {
    // More than enough energy, so the missing sale cannot be put down to the price.
    SetGlobal("player_energy", 100000);
    ZMObjectBase* s = Station({{"object", 80}});
    m_spy->Clear();
    Run(1);
    // The station may still draw its other parts; just the icon sheet is ruled out, and CallsBy
    // keeps the drawing of other objects out of the check.
    for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite_ext", s)) EXPECT_NE(a[0].real(), spr::spr_1018);
    EXPECT_EQ(m_spy->Count("scrInvItemStats"), 0u);
    AlmostHeld(s);
    Hold(true, 2);
    EXPECT_EQ(InstanceCount(obj::o_item), 0);
    EXPECT_EQ(G("player_energy"), 100000);
}

TEST_F(SaleStationTest, TheGoodsShowTheirIconPriceColourAndStatsPanel) {
    SetGlobal("player_energy", 1000);
    ZMObjectBase* s = Station({{"object", 7}, {"price", 480}});
    m_spy->Clear();
    Hold(false);
    bool icon = false;
    // The icon is the frame of spr_1018 whose number equals the item id.
    for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite_ext", s))
        if (a[0].real() == spr::spr_1018 && a[1].real() == 7) icon = true;
    EXPECT_TRUE(icon);
    ASSERT_EQ(m_spy->Count("scrInvItemStats"), 1u) << "the player stands at the station";
    EXPECT_EQ(m_spy->Calls("scrInvItemStats")[0][2].real(), kFloor - 116);
    // The shutter stays open while the player is near.
    EXPECT_EQ(Number(s, "storeClose"), 0);
}

TEST_F(SaleStationTest, OutOfViewTheStationNeitherCountsDownNorDraws) {
    ZMObjectBase* s = Station({}, 3000);
    m_spy->Clear();
    Run(5);
    // In view, five frames would have brought the cooldown down to 55.
    EXPECT_EQ(Number(s, "cd"), 60);
    EXPECT_EQ(m_spy->CountBy("draw_sprite", s), 0u);
    EXPECT_EQ(m_spy->CountBy("draw_sprite_ext", s), 0u);
}

TEST_F(SaleStationTest, TheShutterClosesWhileThePlayerIsFar) {
    ZMObjectBase* s = Station({}, kX + 150);
    Run(40);
    // At 150 pixels the shutter value ends up near 7 after 40 frames, within a small tolerance;
    // with the station moved to 20 pixels it must come back to exactly 0.
    EXPECT_NEAR(Number(s, "storeClose"), 7, 0.21);
    Set(s, "x", kX + 20);
    Run(40);
    EXPECT_EQ(Number(s, "storeClose"), 0);
}

}  // namespace

namespace {

TEST_F(SaleStationTest, StandingStillOnTheStationLiftsTheCamera) {
    ZMObjectBase* s = Station();
    SetGlobal("camLift", 0);
    int liftedAt = -1;
    for (int frame = 1; frame <= 120 && liftedAt < 0; ++frame) {
        Hold(false);
        // Written after the frame, so the next one starts with a player at rest whatever this one
        // left in the speeds.
        SetGlobal("player_hspeed", 0);
        SetGlobal("player_vspeed", 0);
        if (G("camLift") == 1) liftedAt = frame;
    }
    // 60 frames of cooldown, then 24 of holding still.
    EXPECT_GE(liftedAt, 80);
    EXPECT_LE(liftedAt, 90);
    EXPECT_EQ(Number(s, "liftSet"), 1);
    SetGlobal("player_hspeed", 2);
    // Draw is run by itself so that it sees the speed of 2 just set, with no other event in
    // between to change it.
    Event_Perform(s, s, EVENT_DRAW, EVENT_DRAW_NORMAL);
    EXPECT_EQ(G("camLift"), 0);
    EXPECT_EQ(Number(s, "liftHold"), 0);
    EXPECT_EQ(Number(s, "liftCd"), 60);
}

}  // namespace
