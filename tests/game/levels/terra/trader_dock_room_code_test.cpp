// The Trader Dock room code on the real room: the fixed stand always the same,
// the two drawn stands with their goods, a rarity of 1 or 2 and a price from
// that rarity's list, drawn anew on entry, the trader's link, the hatch and
// the room's weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the shop room repeatedly and checks each stand's goods and price against the lists it may
// draw from. One fixed stand must give identical settings on every entry, while two drawn stands
// may vary within their lists. Values from both drawn stands are gathered in shared sets over all
// entries, and the set sizes at the end show whether anything was drawn anew.
ZMObjectBase* TraderDockPlaced(int32_t n) { return RoomCode_Instance(n); }

class TraderDockRoomCodeTest : public UtilityTest {
protected:
    void EnterDock() {
        SetGlobal("stage_prev", rm::rm_stage_ionRun);
        Enter(rm::rm_stage_ionTrader);
    }
};

TEST_F(TraderDockRoomCodeTest, TheFixedStandStaysAndTheDrawnStandsPriceByRarity) {
    // Within a stand the two price lists have no value in common, so a price also reveals its
    // rarity: 2510 on stand 4 passes with rarity 2 and fails with rarity 1. The slots 3 and 4 stay
    // clear of the fixed stand's lids 1 and 2.
    const struct {
        int32_t n;
        std::vector<double> goods;
        double slot;
        std::vector<double> rare1, rare2;
    } stands[] = {
        {3, {68, 69, 70}, 3, {3200, 3360, 3440, 3520, 3560}, {4580, 4640, 4720}},
        {4, {60, 62}, 4, {1400, 1560, 1640, 1720, 1890}, {2510, 2680, 2760}},
    };
    std::set<double> goods, rarities, prices;
    for (int entry = 0; entry < 15; ++entry) {
        EnterDock();
        ZMObjectBase* fixed = TraderDockPlaced(2);
        ASSERT_NE(fixed, nullptr);
        const struct {
            const char* variable;
            double value;
        } fixedSettings[] = {{"object", 15}, {"price", 2400}, {"maxItems", 2},
                             {"increasePrice", 1}, {"lid1", 1}, {"lid2", 2}};
        for (const auto& f : fixedSettings) EXPECT_EQ(Number(fixed, f.variable), f.value) << f.variable;
        for (const auto& s : stands) {
            SCOPED_TRACE(s.n);
            ZMObjectBase* stand = TraderDockPlaced(s.n);
            ASSERT_NE(stand, nullptr);
            const double object = Number(stand, "object");
            EXPECT_NE(std::find(s.goods.begin(), s.goods.end(), object), s.goods.end()) << object;
            EXPECT_EQ(Number(stand, "lid1"), s.slot);
            EXPECT_EQ(Number(stand, "increasePrice"), 1);
            const double rarity = Number(stand, "iRarity"), price = Number(stand, "price");
            // Has to stop the test here, since the choice of list below treats every value other
            // than 1 as rarity 2.
            ASSERT_TRUE(rarity == 1 || rarity == 2) << rarity;
            const std::vector<double>& list = rarity == 1 ? s.rare1 : s.rare2;
            EXPECT_NE(std::find(list.begin(), list.end(), price), list.end()) << "rarity " << rarity << " price " << price;
            goods.insert(object);
            rarities.insert(rarity);
            prices.insert(price);
        }
    }
    // The stands share no goods, so two stands that never changed would leave exactly two values
    // in the set. A third value proves that at least one of them drew again; the same reasoning
    // holds for the prices.
    EXPECT_GT(goods.size(), 2u) << "the goods were not drawn anew";
    EXPECT_EQ(rarities.size(), 2u) << "thirty draws gave one rarity only";
    EXPECT_GT(prices.size(), 2u) << "the prices were not drawn anew";
}

TEST_F(TraderDockRoomCodeTest, TheHatchTheTraderAndTheWeather) {
    // Both globals start at values the room must not end with, so the checks pass only if the
    // entry itself sets 0.8 and 0.
    SetGlobal("darkness", 0);
    SetGlobal("rain", 64);
    EnterDock();
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    ASSERT_NE(TraderDockPlaced(0), nullptr);
    EXPECT_EQ(Number(TraderDockPlaced(0), "destination"), rm::rm_stage_ionRun);
    ASSERT_NE(TraderDockPlaced(1), nullptr);
    EXPECT_EQ(Get(TraderDockPlaced(1), "object_index"), obj::o_stage_trader);
    EXPECT_EQ(Number(TraderDockPlaced(1), "unlockid"), 1);
}

}  // namespace
