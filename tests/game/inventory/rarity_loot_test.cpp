// Rarity names and colours, and the loot rolls: the pools a request draws
// from, their weights over many rolls, the luck skill and the draws a roll
// makes; the stage's random drop and the looted record.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/game/inventory/inventory_fixture.h"

namespace {

class RarityTest : public InventoryTest {};

// Only language 1 is German; 0 and 2 both give the English names. A level without a name, such as
// 5, comes back as its number in text.
TEST_F(RarityTest, NamesByLevelAndLanguage) {
    const char* english[] = {"STOCK", "COMMON", "RARE", "EPIC", "UNREAL"};
    const char* german[] = {"EINFACH", "STANDARD", "SELTEN", "EPISCH", "UNIKAT"};
    for (int level = 0; level <= 4; ++level) {
        SetGlobal("language", 0);
        EXPECT_EQ(Text(CallScript("scrRarityGetName", {level})), english[level]);
        SetGlobal("language", 2);
        EXPECT_EQ(Text(CallScript("scrRarityGetName", {level})), english[level]);
        SetGlobal("language", 1);
        EXPECT_EQ(Text(CallScript("scrRarityGetName", {level})), german[level]);
    }
    for (int language : {0, 1}) {
        SetGlobal("language", language);
        EXPECT_EQ(Text(CallScript("scrRarityGetName", {5})), "5");
    }
}

TEST_F(RarityTest, ColoursAndTheirLevels) {
    const double colours[] = {13421772, 8047749, 16036096, 16731306, 3331583, 255};
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(CallScript("scrRarityGetColor", {level}).real(), colours[level]) << level;
        // Level 5 has a colour but no way back: looking up 255 gives 0, as an unknown colour does.
        // A result of 0 can therefore mean level 0 or no match.
        if (level < 5) { EXPECT_EQ(CallScript("scrRarityGetColorId", {colours[level]}).real(), level); }
    }
    EXPECT_EQ(CallScript("scrRarityGetColorId", {255}).real(), 0);
    EXPECT_EQ(CallScript("scrRarityGetColorId", {1234567}).real(), 0);
    // Two levels sharing a colour: the lower one wins.
    SetAt("itemcolor", 3, 8047749);
    EXPECT_EQ(CallScript("scrRarityGetColorId", {8047749}).real(), 1);
}

TEST_F(RarityTest, LightColours) {
    struct Case {
        double colour, saturation, light;
    };
    // These are all greys, and the saturation argument has no effect on them. Channel values 64
    // and 128 become 192 (12632256), while 192, 204 and 255 become white.
    for (const Case& c : {Case{13421772, 120, 16777215}, Case{8421504, 120, 12632256}, Case{4210752, 0, 12632256},
                          Case{12632256, 120, 16777215}, Case{16777215, 200, 16777215}}) {
        EXPECT_EQ(CallScript("scrRarityGetColorLight", {c.colour, c.saturation}).real(), c.light) << c.colour;
    }
    // A real colour keeps its hue, takes the saturation from the argument and gets full value. The
    // saturation is read back with a tolerance of 1 because the colour is stored in whole channel
    // steps.
    const double hue = CallBuiltin("color_get_hue", {16036096}).real();
    const double light = CallScript("scrRarityGetColorLight", {16036096, 120}).real();
    EXPECT_EQ(light, CallBuiltin("make_color_hsv", {hue, 120, 255}).real());
    EXPECT_NEAR(CallBuiltin("color_get_saturation", {light}).real(), 120, 1);
    EXPECT_EQ(CallBuiltin("color_get_value", {light}).real(), 255);
}

// Checks the loot rolls by statistics. Shares measures how often each id comes up, the pool
// functions and Mix build the chances a request should have, and ExpectShares compares the two.
// Tests set the random seed before rolling, so that a run can be repeated.
class LootRollTest : public InventoryTest {
protected:
    // With 10000 rolls the standard error of a share is at most 0.005, so the 0.02 allowed in
    // ExpectShares is at least four times that.
    static constexpr int kRolls = 10000;

    using Dist = std::map<int, double>;

    // The share of each result over many rolls.
    static Dist Shares(double minimum, double maximum, double kind) {
        std::map<int, int> counts;
        for (int i = 0; i < kRolls; ++i)
            ++counts[CallScript("scr_inv_get_drop", {minimum, maximum, kind}).toInt()];
        Dist shares;
        for (const auto& [id, n] : counts) shares[id] = static_cast<double>(n) / kRolls;
        return shares;
    }
    // The chance of every id of a candidate list (an id listed twice counts twice).
    static Dist Uniform(const std::vector<int>& ids, double weight = 1) {
        Dist d;
        // The shares of one list add up to weight. In item pool 0, id 16 fills three of eight
        // places and gets 3 / 8 = 0.375.
        for (int id : ids) d[id] += weight / static_cast<double>(ids.size());
        return d;
    }
    static void AddInto(Dist* into, const Dist& d, double weight) {
        // Adds to what is there, so an id found in several pools, such as 53 in item pools 3 and
        // 4, collects its chance from each.
        for (const auto& [id, p] : d) (*into)[id] += p * weight;
    }
    static Dist ItemPool(int level) {
        switch (level) {
            case 0: return Uniform({1, 7, 16, 16, 16, 47, 47, 47});
            case 1: return Uniform({2, 3, 8, 10, 10, 13, 13, 54});
            case 2: return Uniform({4, 11, 11, 14, 46});
            case 3: return Uniform({5, 9, 12, 15, 53});
            default: {
                // Level 4 is a pool within a pool: id 6 gets 0.8 * 3 / 8 = 0.3, and id 53 gets 0.2
                // / 5 = 0.04.
                Dist d = Uniform({6, 6, 6, 44, 44, 45, 48, 49}, 0.8);
                AddInto(&d, Uniform({53, 56, 57, 58, 59}), 0.2);
                return d;
            }
        }
    }
    // Valid for levels 1 to 4; the zeros at index 0 only fill the place, as there is no gear of
    // level 0. Six consecutive ids share 0.6 and the weapon range shares 0.4. At level 2, ids 26
    // to 31 get 0.1 each and weapons 60 to 69 get 0.04 each.
    static Dist GearPool(int level) {
        static const int first[] = {0, 20, 26, 32, 38};
        static const int weaponsLo[] = {0, 60, 60, 65, 70};
        static const int weaponsHi[] = {0, 64, 69, 75, 75};
        std::vector<int> pieces, weapons;
        for (int i = 0; i < 6; ++i) pieces.push_back(first[level] + i);
        for (int w = weaponsLo[level]; w <= weaponsHi[level]; ++w) weapons.push_back(w);
        Dist d = Uniform(pieces, 0.6);
        AddInto(&d, Uniform(weapons), 0.4);
        return d;
    }
    // The mixture of the pools with the given weights.
    static Dist Mix(const std::vector<Dist>& pools, const std::vector<double>& weights) {
        double total = 0;
        for (double w : weights) total += w;
        Dist d;
        // Weights are relative and matched to the pools by position, so both lists need the same
        // length. With {3, 2, 1} the first pool counts 3 / 6.
        for (size_t p = 0; p < pools.size(); ++p) AddInto(&d, pools[p], weights[p] / total);
        return d;
    }
    // Every id's share within 2 points of its chance, and no other id.
    static void ExpectShares(const Dist& shares, const Dist& expected, const char* what) {
        for (const auto& [id, p] : expected) {
            const auto it = shares.find(id);
            // An id that was never rolled counts as a share of 0 instead of being skipped.
            EXPECT_NEAR(it == shares.end() ? 0 : it->second, p, 0.02) << what << " id " << id;
        }
        for (const auto& [id, s] : shares) EXPECT_TRUE(expected.count(id)) << what << " gave id " << id;
    }
};

// The distinct ids of item pools 0 and 2, for checks that ask only where a result came from.
const std::set<int> kItem0 = {1, 7, 16, 47};
const std::set<int> kItem2 = {4, 11, 14, 46};

TEST_F(LootRollTest, PoolZeroWeighsItsCandidates) {
    CallBuiltin("random_set_seed", {29102});
    const auto shares = Shares(0, 0, 0);
    ExpectShares(shares, {{1, 0.125}, {7, 0.125}, {16, 0.375}, {47, 0.375}}, "(0,0,0)");
}

// Kind 0 draws items, 2 draws gear and 1 draws both. Item pools weigh one more for each level
// below the maximum, so (0,4,0) gives 5, 4, 3, 2, 1; gear of level 1 weighs 2 where that pattern
// would give 3. A minimum above 2 acts as 2, a negative one as 0, and a maximum of 9 as 4.
TEST_F(LootRollTest, WeightsOfThePoolsByRequest) {
    CallBuiltin("random_set_seed", {29103});
    ExpectShares(Shares(0, 4, 0), Mix({ItemPool(0), ItemPool(1), ItemPool(2), ItemPool(3), ItemPool(4)}, {5, 4, 3, 2, 1}),
                 "(0,4,0)");
    const Dist gear234 = Mix({GearPool(2), GearPool(3), GearPool(4)}, {3, 2, 1});
    ExpectShares(Shares(3, 4, 2), gear234, "(3,4,2)");
    ExpectShares(Shares(2, 4, 2), gear234, "(2,4,2)");
    const Dist gear123 = Mix({GearPool(1), GearPool(2), GearPool(3)}, {2, 2, 1});
    ExpectShares(Shares(1, 3, 2), gear123, "(1,3,2)");
    ExpectShares(Shares(0, 3, 2), gear123, "(0,3,2)");
    ExpectShares(Shares(1, 1, 1), Mix({ItemPool(1), GearPool(1)}, {3, 1}), "(1,1,1)");
    ExpectShares(Shares(1, 9, 0), Mix({ItemPool(1), ItemPool(2), ItemPool(3), ItemPool(4)}, {4, 3, 2, 1}), "(1,9,0)");
    ExpectShares(Shares(-3, 1, 0), Mix({ItemPool(0), ItemPool(1)}, {2, 1}), "(-3,1,0)");
    ExpectShares(Shares(4, 4, 0), Mix({ItemPool(2), ItemPool(3), ItemPool(4)}, {3, 2, 1}), "(4,4,0)");
}

TEST_F(LootRollTest, RequestsThatCannotBeMetGiveAPoolZeroItem) {
    CallBuiltin("random_set_seed", {29104});
    struct Case {
        double minimum, maximum, kind;
        std::set<int> pool;
    };
    // No gear at level 0, a minimum above the maximum, an unknown kind and a negative maximum all
    // end in pool 0. (3,2,0) does not: its minimum acts as 2, which leaves pool 2. The empty set
    // marks the case that is checked only for giving no equipment.
    for (const Case& c : {Case{0, 0, 2, kItem0}, Case{2, 1, 0, kItem0}, Case{3, 2, 0, kItem2}, Case{1, 1, 7, kItem0},
                          Case{1, -1, 0, kItem0}, Case{0, 2, 1, {}}}) {
        for (int i = 0; i < 300; ++i) {
            const int id = CallScript("scr_inv_get_drop", {c.minimum, c.maximum, c.kind}).toInt();
            if (c.pool.empty()) {
                ASSERT_EQ(CallScript("scrInvIsEquip", {id}).real(), 0) << "(0,2,1) gave equipment " << id;
            } else {
                ASSERT_TRUE(c.pool.count(id)) << c.minimum << "," << c.maximum << "," << c.kind << " gave " << id;
            }
        }
    }
    // Leaving out the kind also ends in pool 0.
    const int missing = CallScript("scr_inv_get_drop", {1, 1}).toInt();
    EXPECT_TRUE(kItem0.count(missing)) << missing;
}

TEST_F(LootRollTest, TheLuckSkillRaisesTheMinimumInOneRollOfTen) {
    Skills({86});
    CallBuiltin("random_set_seed", {29105});
    // (2,2,1): the minimum raised to 3 is above the maximum, so a pool-0 item.
    const auto shares = Shares(2, 2, 1);
    double pool0 = 0;
    for (const auto& [id, s] : shares)
        if (kItem0.count(id)) pool0 += s;
    // Neither the items nor the gear of level 2 contain a pool 0 id, so this sum is the share of
    // lucky rolls: 10 in 101, about 0.099.
    EXPECT_NEAR(pool0, 10.0 / 101, 0.02);
    const Dist plain = Mix({GearPool(2), GearPool(3), GearPool(4)}, {3, 2, 1});
    // The minimum of 3 first acts as 2 and luck then raises it to 3, so a lucky roll loses the
    // level 2 gear but keeps level 3.
    const Dist lucky = Mix({GearPool(3), GearPool(4)}, {2, 1});
    ExpectShares(Shares(3, 4, 2), Mix({plain, lucky}, {91, 10}), "(3,4,2) lucky");
}

// The rolls' random draws counted (only here: recording every draw of the
// distribution tests' many rolls would cost more than the rolls).
class LootRollDrawsTest : public LootRollTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"choose", "irandom"}; }
};

TEST_F(LootRollDrawsTest, EveryRollDrawsOneIrandomAndFortyChoose) {
    // The requests cover a plain one, a gear range, one that cannot be met and a mixed one. The
    // number of draws must not depend on the request, since a different number would shift every
    // later result of a seeded run.
    for (const auto& args : {std::initializer_list<CValue>{0, 0, 0}, {1, 4, 2}, {3, 1, 7}, {0, 3, 1}}) {
        ClearCalls();
        CallScript("scr_inv_get_drop", args);
        EXPECT_EQ(m_spy->Count("irandom"), 1u);
        EXPECT_EQ(m_spy->Count("choose"), 40u);
    }
}

TEST_F(LootRollTest, TheStageDropUsesTheLootLevelUpToThree) {
    SetGlobal("stage_loot", 5);
    CallBuiltin("random_set_seed", {29106});
    ExpectShares(Shares(1, 3, 0), Mix({ItemPool(1), ItemPool(2), ItemPool(3)}, {3, 2, 1}), "(1,3,0)");
    // The same seed before both loops makes them see the same random numbers, so the counts must
    // match exactly and not just within a tolerance. A loot level of 5 thus acts as a maximum of
    // 3.
    CallBuiltin("random_set_seed", {29106});
    std::map<int, int> counts;
    for (int i = 0; i < kRolls; ++i) ++counts[CallScript("scr_inv_get_drop_random").toInt()];
    CallBuiltin("random_set_seed", {29106});
    std::map<int, int> direct;
    for (int i = 0; i < kRolls; ++i) ++direct[CallScript("scr_inv_get_drop", {1, 3, 0}).toInt()];
    EXPECT_EQ(counts, direct);
    // At loot level 0 only pool 0 items are left.
    SetGlobal("stage_loot", 0);
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(kItem0.count(CallScript("scr_inv_get_drop_random").toInt()));
}

TEST_F(LootRollTest, TheLootedRecordSetsOnlyItsOwnFlag) {
    const CValue before = GlobalValue("stage_drop");
    SetGlobal("stage_id", 17);
    ZMObjectBase* taken = Make(obj::o_empty, 0, 0);
    SetInstanceValue(taken, "lid", 4);
    Call(taken, "scr_drop_looted");
    const CValue after = GlobalValue("stage_drop");
    ASSERT_TRUE(after.isArray());
    for (int32_t stage = 0; stage < after.length(); ++stage) {
        const CValue row = El(after, stage);
        // Stages without a row of flags have nothing to compare.
        if (!row.isArray()) continue;
        for (int32_t lid = 0; lid < row.length(); ++lid) {
            const double expected = stage == 17 && lid == 4 ? 1 : 0;
            ASSERT_EQ(El(row, lid).real(), expected) << stage << "," << lid;
        }
    }
    // Loot id 0 is not recorded: the flag at index 0 of stage 18 stays 0 after the call.
    SetInstanceValue(taken, "lid", 0);
    SetGlobal("stage_id", 18);
    Call(taken, "scr_drop_looted");
    EXPECT_EQ(El(El(GlobalValue("stage_drop"), 18), 0).real(), 0);
    // A loot id beyond the stage's row grows the row.
    SetInstanceValue(taken, "lid", 25);
    Call(taken, "scr_drop_looted");
    EXPECT_EQ(El(El(GlobalValue("stage_drop"), 18), 25).real(), 1);
    (void)before;
}

}  // namespace
