// Loot chests: the karma requirement and its message, the opening and the
// items thrown one by one with the looted flag on the last, the empty chest
// that takes the chest's place and greets a later visit, chests without a
// loot id, and the trap chest's explosion or mimic.
#include <gtest/gtest.h>

#include "tests/game/inventory/item_fixture.h"

namespace {

// Fixture that keeps a player at kX and sets chests down at the same spot. Holding up is what
// opens a chest; the tests then follow it through the spied drop and loot scripts and the looted
// flag in stage_drop.
class LootChestTest : public ItemTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"scr_inv_get_drop", "scr_inv_loot"}; }
    void SetUp() override {
        ItemTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("player_karma", 0);
        SetGlobal("stage_loot", 2);
        ASSERT_NE(Spawn(kX), nullptr);
        Run(2);
    }
    // A chest (of its object's own sprite) standing on the floor at the player.
    static ZMObjectBase* Chest(int32_t object, double lid, double big = 0, double karma = 0) {
        ZMObjectBase* chest =
            Instance_Find(CallBuiltin("instance_create_depth", {kX - 8, kFloor - 16, 0, object}).toInt());
        SetInstanceValue(chest, "lid", lid);
        // Size and karma requirement are set on ordinary chests alone, so the big and karma
        // arguments have no effect on a trap chest.
        if (object == obj::o_stage_loot) {
            SetInstanceValue(chest, "sBig", big);
            SetInstanceValue(chest, "iKarma", karma);
        }
        return chest;
    }
    // Frames with up held (or not) and the player kept at the chest.
    void Hold(bool up, int frames = 1) {
        // The player is looked up again for every step and a missing one ends the helper, so a
        // test whose player has died stops there instead of using a dead pointer.
        SetGlobal("move_up", up ? 1 : 0);
        for (int i = 0; i < frames; ++i) {
            ZMObjectBase* player = Player();
            ASSERT_NE(player, nullptr);
            Set(player, "x", kX);
            Set(player, "y", kStand);
            Run(1);
        }
        SetGlobal("move_up", 0);
    }
    static constexpr double kX = 120;
};

// The sign of the requirement gives its direction: a positive one needs at least that karma, a
// negative one at most that, and 0 lets everyone in. With -8, karma -8 opens and -7 is refused,
// because -7 is greater. Up is held for two steps, so a sound or message repeated on the second
// would fail the count of one.
TEST_F(LootChestTest, TheKarmaRequirementOpensOrRefusesOnce) {
    struct Case {
        double need, karma;
        bool opens;
        const char* message;
    };
    for (const Case& c : {Case{6, 6, true, ""}, Case{6, 5, false, "KARMA 5 < 6"}, Case{-8, -8, true, ""},
                          Case{-8, -7, false, "KARMA -7 > -8"}, Case{0, -100, true, ""}}) {
        SetGlobal("player_karma", c.karma);
        ZMObjectBase* chest = Chest(obj::o_stage_loot, 7, 1, c.need);
        m_spy->Clear();
        Hold(true);
        Hold(true);
        EXPECT_EQ(Number(chest, "active"), c.opens ? 1 : 0) << c.need << "/" << c.karma;
        const std::vector<double> sounds = Sounds();
        if (c.opens) {
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 7.0), 1);
            // The second sound belongs to a karma requirement that was met, so a chest that asks
            // for nothing opens without it.
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 56.0), c.need != 0 ? 1 : 0);
            EXPECT_TRUE(Popups().empty());
        } else {
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 47.0), 1);
            EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{c.message, 4235519}}));
        }
        CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(chest)->m_id)});
        Run(1);
    }
}

// Follows one chest until its instance is gone and notes the step of each throw, two to four of
// them. The flag for lid 8 and the empty chest are checked after the loop, when the last item is
// out.
TEST_F(LootChestTest, ABigChestThrowsGearThenBothThenItemsEveryThirtySteps) {
    ZMObjectBase* chest = Chest(obj::o_stage_loot, 8, 1);
    Hold(true);
    EXPECT_EQ(Get(chest, "sprite_index"), spr::chest_big_opening);
    int frame = 0, firstAt = -1;
    std::vector<int> at;
    while (frame < 400 && Live(obj::o_stage_loot) > 0) {
        Run(1);
        ++frame;
        const size_t n = m_spy->Count("scr_inv_loot");
        if (n > at.size()) {
            at.push_back(frame);
            if (firstAt < 0) firstAt = frame;
            if (Live(obj::o_stage_loot) > 0) { EXPECT_EQ(DropFlag(8), at.size() == 1 ? 0 : DropFlag(8)); }
        }
    }
    ASSERT_GE(at.size(), 2u);
    ASSERT_LE(at.size(), 4u);
    // The opening animation plays its frames, one a step, then the first throw comes 30 steps on.
    const int opening = static_cast<int>(CallBuiltin("sprite_get_number", {spr::chest_big_opening}).real());
    // The count starts after the step inside Hold, which already belongs to the opening, hence 29
    // and not 30. An animation of 10 frames would put the first throw at step 39.
    EXPECT_EQ(firstAt, 29 + opening) << "the opening animation, then 30 steps";
    for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 30);
    const auto& rolls = m_spy->Calls("scr_inv_get_drop");
    ASSERT_EQ(rolls.size(), at.size());
    for (size_t i = 0; i < rolls.size(); ++i) {
        EXPECT_EQ(rolls[i][0].real(), 0);
        EXPECT_EQ(rolls[i][1].real(), 2);
        // The third argument picks the kind of roll: 2 for gear on the first throw, 1 for both
        // kinds on the second and 0 for items from the third on.
        EXPECT_EQ(rolls[i][2].real(), i == 0 ? 2 : i == 1 ? 1 : 0);
        EXPECT_EQ(m_spy->Calls("scr_inv_loot")[i][1].real(), 12);
    }
    EXPECT_EQ(DropFlag(8), 1);
    EXPECT_EQ(Live(obj::o_stage_loot), 0);
    ASSERT_EQ(Live(obj::o_stage_loot_empty), 1);
    // One more step lets the new empty chest choose its sprite from the size it was handed.
    Run(1);
    ZMObjectBase* empty = FirstInstance(obj::o_stage_loot_empty);
    EXPECT_EQ(Number(empty, "sBig"), 1);
    EXPECT_EQ(Get(empty, "sprite_index"), spr::spr_1517);
}

// After 40 steps the first item is out but the chest is still busy. The flag has to be 0 at this
// point: set too early, it would mark a chest as looted while items are still to come.
TEST_F(LootChestTest, TheFlagComesOnlyWithTheLastItem) {
    ZMObjectBase* chest = Chest(obj::o_stage_loot, 9);
    Hold(true);
    for (int i = 0; i < 40; ++i) Run(1);
    EXPECT_EQ(m_spy->Count("scr_inv_loot"), 1u);
    EXPECT_EQ(DropFlag(9), 0);
    EXPECT_EQ(m_spy->Calls("scr_inv_get_drop")[0][2].real(), 1) << "a small chest rolls both kinds first";
    EXPECT_EQ(Live(obj::o_stage_loot), 1);
    (void)chest;
}

// The flag is written before the chest is made, as on a later visit. The first step swaps the
// chest for an empty one, which must keep the size and throw nothing.
TEST_F(LootChestTest, ALootedChestIsAnEmptyChestOfItsSizeFromTheFirstStep) {
    CValue drops = GlobalValue("stage_drop");
    CValue row = drops[kStage];
    row[10] = 1;
    drops[kStage] = row;
    SetGlobal("stage_drop", drops);
    Chest(obj::o_stage_loot, 10, 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_loot), 0);
    EXPECT_EQ(Live(obj::o_stage_loot_empty), 1);
    EXPECT_EQ(Number(FirstInstance(obj::o_stage_loot_empty), "sBig"), 1);
    EXPECT_EQ(m_spy->Count("scr_inv_loot"), 0u);
}

// Lid 0 means that there is no record to keep. Such a chest stays while time_room is 2 and goes at
// 3, and it leaves no empty chest behind, unlike one that was looted.
TEST_F(LootChestTest, AChestWithoutALootIdVanishesAfterSecondTwo) {
    SetGlobal("time_room", 2);
    Chest(obj::o_stage_loot, 0);
    Run(3);
    EXPECT_EQ(Live(obj::o_stage_loot), 1);
    SetGlobal("time_room", 3);
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_loot), 0);
    EXPECT_EQ(Live(obj::o_stage_loot_empty), 0);
}

TEST_F(LootChestTest, TheTrapChestExplodesOrBecomesTheMimic) {
    ZMObjectBase* trap = Chest(obj::o_stage_loot_bad, 0);
    // With iExplode set, the chest makes its three explosions and disappears within the single
    // held step.
    SetInstanceValue(trap, "iExplode", 1);
    const int explosions = InstanceCount(obj::o_fx_explosion_dmg_quiet);
    Hold(true);
    EXPECT_EQ(InstanceCount(obj::o_fx_explosion_dmg_quiet), explosions + 3);
    EXPECT_EQ(Live(obj::o_stage_loot_bad), 0);
    // Two steps pass before the second trap chest is placed on the same spot.
    Run(2);

    trap = Chest(obj::o_stage_loot_bad, 0);
    SetInstanceValue(trap, "unlockid", 2);
    CValue unlocks = GlobalValue("stage_unlock");
    CValue row = unlocks[kStage];
    // The unlock flag starts at 0, so the 1 found at the end must come from the change into the
    // mimic.
    row[2] = 0;
    unlocks[kStage] = row;
    SetGlobal("stage_unlock", unlocks);
    Hold(true);
    m_spy->Clear();
    // The change comes on the 30th step after the one that opened the chest: 29 steps leave it
    // standing and the next one swaps it. The calls were cleared after the opening, so the sound
    // counted below falls within these 30 steps.
    Run(29);
    EXPECT_EQ(Live(obj::o_stage_loot_bad), 1);
    EXPECT_EQ(InstanceCount(obj::o_enemy_loot), 0);
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_loot_bad), 0);
    EXPECT_EQ(InstanceCount(obj::o_enemy_loot), 1);
    EXPECT_EQ(CValue(CValue(GlobalValue("stage_unlock")[kStage])[2]).real(), 1);
    const std::vector<double> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 46.0), 1);
}

}  // namespace
