// Blueprint and weapon pickups: the artifact blueprint's pop-up, dialogue,
// flash and record (and coming back without one), artifact 1's floating, the
// blueprint item's flags and its missing number, and the charger weapon
// locked by its flag, refused without a free bag row, and going into the
// second weapon slot or the bag.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/inventory/item_fixture.h"

namespace {

// Places pickups on or away from a waiting player, runs a few frames and checks what they leave
// behind: pop-ups, dialogues, sounds, flags in the stage tables and inventory cells. Place()
// creates an item and sets its variables, and the watched script calls are read back through
// m_spy, which collects over a whole test unless it is cleared. An item at (kX, kAt) touches the
// player, while those at x 500 or 560 stay out of reach and show how an untouched item behaves.
constexpr double kMagenta = 16711935;
// The item number that the charger pickup puts into the inventory.
constexpr int32_t kReLoader = 63;

class BlueprintPickupTest : public ItemTest {
protected:
    // Adds the light script to the watched calls, so a test can show that an item made no light.
    std::vector<const char*> MoreSpied() const override { return {"scr_light_create"}; }
    void SetUp() override {
        ItemTest::SetUp();
        if (HasFatalFailure()) return;
        // Two flags, both unset. A length that is still 2 at the end of the blueprint item's test
        // shows that number 2 wrote nothing.
        CValue boots;
        boots[1] = 0;
        boots[0] = 0;
        SetGlobal("boots", boots);
        SetGlobal("stage_flash", 0);
        SetGlobal("player_cryo", 0);
        SetGlobal("firemode", 1);
        SetGlobal("highlight", 0);
        m_player = Spawn(kX);
        ASSERT_NE(m_player, nullptr);
        Run(2);
    }
    // The settings are written after the item's create event has run, so they first count in its
    // next step.
    static ZMObjectBase* Place(int32_t object, double x, double y,
                               std::initializer_list<std::pair<const char*, CValue>> settings = {}) {
        ZMObjectBase* p = Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
        for (const auto& [name, value] : settings) SetInstanceValue(p, name, value);
        return p;
    }
    // A stage row that does not exist yet, or is too short, reads as 0, the same as a flag that
    // was not set.
    static double FlagIn(const char* table, int index) {
        const CValue row = GlobalValue(table)[kStage];
        return row.isArray() && index < row.length() ? CValue(row[index]).real() : 0;
    }
    // Reads the row, changes one entry and writes both row and table back, so the other flags of
    // the stage survive and the change reaches the global.
    static void SetFlagIn(const char* table, int index, double value) {
        CValue rows = GlobalValue(table);
        CValue row = rows[kStage];
        row[index] = value;
        rows[kStage] = row;
        SetGlobal(table, rows);
    }
    static constexpr double kX = 160;
    static constexpr double kAt = kStand - 12;
    ZMObjectBase* m_player = nullptr;
};

// A lid is recorded in stage_drop and an unlockid in stage_unlock, each at its own number, and 0
// stands for no record. Artifact 2 with lid 5 therefore sets entry 5 of stage_drop. Artifact 1 is
// the case without a dialogue.
TEST_F(BlueprintPickupTest, AnArtifactBlueprintRecordsItsFindWhereTheRoomSays) {
    struct Case {
        double artifact, lid, unlockid;
        const char* popup;
        bool dialog;
    };
    for (const Case& c : {Case{2, 5, 0, "Lava Boots Blueprint found!", true},
                          Case{7, 0, 6, "Lung Implant Blueprint found!", true},
                          Case{1, 8, 0, "Heat Absorber Blueprint found!", false}}) {
        m_spy->Clear();
        // The flash left by the case before would otherwise blur the check of this one.
        SetGlobal("stage_flash", 0);
        Place(obj::objItemArtifact, kX, kAt, {{"artifactId", c.artifact}, {"lid", c.lid}, {"unlockid", c.unlockid}});
        Run(1);
        EXPECT_EQ(Live(obj::objItemArtifact), 0) << c.artifact;
        EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{c.popup, kMagenta}}));
        EXPECT_EQ(Dialogs().size(), c.dialog ? 1u : 0u) << c.artifact;
        if (c.dialog) {
            EXPECT_EQ(Dialogs()[0].rfind("You've found a new Blueprint!#", 0), 0u);
        }
        // The interface fades the flash from the same frame on.
        EXPECT_NEAR(G("stage_flash"), 0.4, 0.02);
        if (c.lid != 0) {
            EXPECT_EQ(FlagIn("stage_drop", static_cast<int>(c.lid)), 1);
        }
        if (c.unlockid != 0) {
            EXPECT_EQ(FlagIn("stage_unlock", static_cast<int>(c.unlockid)), 1);
        }
        const std::vector<double> sounds = Sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 7.0), 1);
    }
    // Found already: gone in its first step, before it is drawn or heard.
    m_spy->Clear();
    // Relies on the first case of the loop, which recorded lid 5 in stage_drop.
    Place(obj::objItemArtifact, kX, kAt, {{"artifactId", 2}, {"lid", 5}});
    Run(1);
    EXPECT_EQ(Live(obj::objItemArtifact), 0);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(BlueprintPickupTest, ABlueprintWithoutARecordComesBack) {
    for (int visit = 0; visit < 2; ++visit) {
        Place(obj::objItemArtifact, kX, kAt, {{"artifactId", 3}});
        Run(1);
        EXPECT_EQ(Live(obj::objItemArtifact), 0);
        // Out of the player's reach, so the item can vanish here only if it counts as found
        // already. It is then destroyed, so that the next visit starts without one.
        Place(obj::objItemArtifact, 500, 100, {{"artifactId", 3}});
        Run(1);
        EXPECT_EQ(Live(obj::objItemArtifact), 1) << "nothing was recorded: visit " << visit;
        CallBuiltin("instance_destroy", {obj::objItemArtifact});
        Run(1);
    }
    // The spy is not cleared between the visits, so two pop-ups mean that the blueprint was taken
    // both times.
    EXPECT_EQ(Popups().size(), 2u);
}

TEST_F(BlueprintPickupTest, OnlyArtifactOneFloatsEightPixelsAndPauses) {
    ZMObjectBase* one = Place(obj::objItemArtifact, 500, 100, {{"artifactId", 1}});
    // Gets no artifactId from the test and shows frame 4, so it serves as the item that must keep
    // its height.
    ZMObjectBase* four = Place(obj::objItemArtifact, 560, 100);
    double top = 100, bottom = 0;
    int pausedAtTop = 0;
    for (int i = 0; i < 300; ++i) {
        Run(1);
        const double y = Get(one, "y");
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        // Counts the frames spent at the top of the path between 100 and 92; a float that turned
        // at once would give far fewer than the 20 asked for below.
        if (y <= 92) ++pausedAtTop;
    }
    EXPECT_NEAR(top, 92, 0.11);
    EXPECT_NEAR(bottom, 100, 0.11);
    EXPECT_GE(pausedAtTop, 20);
    EXPECT_EQ(Get(four, "y"), 100);
    EXPECT_EQ(Get(one, "image_index"), 1);
    EXPECT_EQ(Get(four, "image_index"), 4);
}

TEST_F(BlueprintPickupTest, TheBlueprintItemSetsItsFlagAndWithoutNumberDoesNothing) {
    Place(obj::o_item_boots, kX, kAt, {{"myid", 1}});
    Run(1);
    EXPECT_EQ(Live(obj::o_item_boots), 0);
    EXPECT_EQ(CValue(GlobalValue("boots")[1]).real(), 1);
    EXPECT_EQ(CValue(GlobalValue("boots")[0]).real(), 0);
    EXPECT_EQ(Dialogs().size(), 1u);
    EXPECT_TRUE(Popups().empty());
    // Found already: gone in the first step.
    Place(obj::o_item_boots, 500, 100, {{"myid", 1}});
    Run(1);
    EXPECT_EQ(Live(obj::o_item_boots), 0);
    // No number (or a number beyond the two blueprints): no light, never taken.
    m_spy->Clear();
    Place(obj::o_item_boots, kX, kAt);
    Place(obj::o_item_boots, kX, kAt, {{"myid", 2}});
    Run(3);
    EXPECT_EQ(Live(obj::o_item_boots), 2);
    EXPECT_EQ(m_spy->Count("scr_light_create"), 0u);
    EXPECT_EQ(GlobalValue("boots").length(), 2);
}

TEST_F(BlueprintPickupTest, TheChargerWaitsForItsFlagThenGoesIntoTheSecondSlot) {
    // Empties row 9, the second weapon slot. In a row, column 2 holds the item, 3 the count and 4
    // the quality.
    Put(9, 0, 0);
    ZMObjectBase* charger = Place(obj::objItemPickup, kX, kAt, {{"unlockid", 4}});
    // The charger touches the player for three frames and stays; one step after its flag is set it
    // is taken.
    Run(3);
    EXPECT_EQ(Live(obj::objItemPickup), 1) << "locked";
    EXPECT_EQ(Number(charger, "pickUp"), 0);
    SetFlagIn("stage_unlock", 4, 1);
    Run(1);
    EXPECT_EQ(Live(obj::objItemPickup), 0);
    EXPECT_EQ(Cell(9, 2), kReLoader);
    EXPECT_EQ(Cell(9, 3), 1);
    EXPECT_EQ(Cell(9, 4), 0);
    EXPECT_EQ(G("firemode"), 2);
    EXPECT_EQ(G("highlight"), kReLoader);
    EXPECT_EQ(G("player_cryo"), 1);
    // The charger was given no unlockid2 here, and entry 2 is recorded. The next test sets
    // unlockid2 to 0, and entry 2 stays unset.
    EXPECT_EQ(FlagIn("stage_unlock", 2), 1);
    const std::vector<double> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 35.0), 1);
}

TEST_F(BlueprintPickupTest, WithTheSecondSlotTakenTheChargerGoesIntoTheBag) {
    // Item 70 occupies the second slot and must still be there afterwards.
    Put(9, 70, 1, 2);
    SetFlagIn("stage_unlock", 4, 1);
    Place(obj::objItemPickup, kX, kAt, {{"unlockid", 4}, {"unlockid2", 0}});
    Run(1);
    EXPECT_EQ(Live(obj::objItemPickup), 0);
    EXPECT_EQ(Cell(9, 2), 70);
    // Adding to the bag equips item 63 by itself where a slot is free (the
    // bag's own rule); wherever it went, it has quality 1.
    int32_t found = 0, count = 0;
    // Adds up the counts over all the rows searched, so a charger handed out twice would fail too.
    for (int32_t r = 1; r <= 35; ++r)
        if (Cell(r, 2) == kReLoader) {
            found = r;
            count += static_cast<int32_t>(Cell(r, 3));
        }
    ASSERT_NE(found, 0);
    EXPECT_EQ(count, 1);
    EXPECT_NE(found, 9);
    EXPECT_EQ(Cell(found, 4), 1);
    EXPECT_EQ(FlagIn("stage_unlock", 2), 0);
}

TEST_F(BlueprintPickupTest, WithoutAFreeBagRowTheChargerIsRefusedOnEveryTouchingStep) {
    Put(9, 0, 0);
    // Fills the bag rows, which start at 11, with items 1 to 9: row 11 gets 1 + 11 % 9 = 3. The
    // sum is never 0, so no row counts as empty.
    for (int32_t r = 11; r <= 10 + static_cast<int32_t>(G("invsize")); ++r) Put(r, 1 + (r % 9), 1, 4);
    SetFlagIn("stage_unlock", 4, 1);
    ZMObjectBase* charger = Place(obj::objItemPickup, kX, kAt, {{"unlockid", 4}});
    Run(3);
    EXPECT_EQ(Live(obj::objItemPickup), 1);
    EXPECT_EQ(Number(charger, "pickUp"), 0);
    EXPECT_EQ(Cell(9, 2), 0) << "refused although the second slot is free";
    EXPECT_EQ(G("player_cryo"), 0);
    const auto popups = Popups();
    // Three touching frames give three messages: the refusal is repeated and leaves the item ready
    // to be tried again.
    EXPECT_EQ(popups.size(), 3u);
    for (const auto& p : popups) EXPECT_EQ(p, (std::pair<std::string, double>{"Inventory full!", 4235519}));
}

}  // namespace
