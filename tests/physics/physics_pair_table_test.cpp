// The fixture pair table behind the contact records: pairs found by their
// ordered addresses through growth, erasing by fixture, and emptying per step.
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/physics_pair_table.h"

namespace {

// Stand-in fixtures: only their addresses matter.
std::array<char, 401> g_pairTableFixtures;
const void* PairTableFixture(int32_t i) { return &g_pairTableFixtures[static_cast<size_t>(i)]; }

// Pair k joins fixture k % 40 with fixture 40 + k: 40 fixtures on the left,
// each in many pairs, so erasing one leaves holes in many probe runs.
constexpr int32_t kPairTablePairs = 360;
const void* PairTableLeft(int32_t k) { return PairTableFixture(k % 40); }
const void* PairTableRight(int32_t k) { return PairTableFixture(40 + k); }

TEST(PhysicsPairTableTest, FindsEveryPairThroughGrowthAndOnlyInItsOrder) {
    PhysicsPairTable table;
    EXPECT_EQ(table.Find(PairTableLeft(0), PairTableRight(0)), -1);  // empty, never grown
    for (int32_t k = 0; k < kPairTablePairs; ++k) table.Insert(PairTableLeft(k), PairTableRight(k), 1000 + k);
    EXPECT_EQ(table.Size(), static_cast<size_t>(kPairTablePairs));
    for (int32_t k = 0; k < kPairTablePairs; ++k) {
        ASSERT_EQ(table.Find(PairTableLeft(k), PairTableRight(k)), 1000 + k) << "pair " << k;
        ASSERT_EQ(table.Find(PairTableRight(k), PairTableLeft(k)), -1) << "pair " << k << " reversed";
    }
    EXPECT_EQ(table.Find(PairTableFixture(0), PairTableFixture(1)), -1);
}

TEST(PhysicsPairTableTest, ErasingAFixtureDropsItsPairsOnEitherSideAndKeepsTheRest) {
    PhysicsPairTable table;
    for (int32_t k = 0; k < kPairTablePairs; ++k) table.Insert(PairTableLeft(k), PairTableRight(k), k);
    table.EraseWith(PairTableFixture(7));          // left side of pairs 7, 47, 87, ...
    table.EraseWith(PairTableRight(100));          // right side of pair 100 alone
    table.EraseWith(PairTableFixture(400));        // in no pair
    size_t kept = 0;
    for (int32_t k = 0; k < kPairTablePairs; ++k) {
        const bool erased = k % 40 == 7 || k == 100;
        ASSERT_EQ(table.Find(PairTableLeft(k), PairTableRight(k)), erased ? -1 : k) << "pair " << k;
        kept += erased ? 0 : 1;
    }
    EXPECT_EQ(table.Size(), kept);
    // An erased pair inserted again is found with its new index.
    table.Insert(PairTableLeft(7), PairTableRight(7), 5000);
    EXPECT_EQ(table.Find(PairTableLeft(7), PairTableRight(7)), 5000);
}

TEST(PhysicsPairTableTest, ClearingEmptiesTheTableForTheNextStep) {
    PhysicsPairTable table;
    for (int32_t step = 0; step < 3; ++step) {
        for (int32_t k = 0; k < kPairTablePairs; k += 1 + step) {
            ASSERT_EQ(table.Find(PairTableLeft(k), PairTableRight(k)), -1) << "step " << step << " pair " << k;
            table.Insert(PairTableLeft(k), PairTableRight(k), step * 1000 + k);
        }
        for (int32_t k = 0; k < kPairTablePairs; k += 1 + step) {
            ASSERT_EQ(table.Find(PairTableLeft(k), PairTableRight(k)), step * 1000 + k);
        }
        table.Clear();
        EXPECT_EQ(table.Size(), 0u);
    }
}

}  // namespace
