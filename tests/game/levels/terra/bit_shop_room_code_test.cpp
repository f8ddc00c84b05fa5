// The Bit Shop room code on the real room: the fixed stand always the same, the
// two drawn stands with a rarity of 2 or 3 and a price from that rarity's list,
// drawn anew on entry, the shared pick-up number of stands 1 and 4, the keeper's
// link, the way back and the room's weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* ShopPlaced(int32_t n) { return RoomCode_Instance(n); }

class BitShopRoomCodeTest : public UtilityTest {
protected:
    void EnterShop() {
        SetGlobal("stage_prev", rm::rm_stage_ionBiomes);
        Enter(rm::rm_stage_ionStore);
    }
};

TEST_F(BitShopRoomCodeTest, TheFixedStandStaysAndTheDrawnStandsPriceByRarity) {
    const struct {
        int32_t n;
        double goods, slot;
        std::vector<double> rare2, rare3;
    } stands[] = {
        {1, 60, 1, {2200, 2360, 2440, 2520, 2560}, {3580, 3640, 3720}},
        {2, 64, 2, {2400, 2560, 2640, 2720, 2760}, {3780, 3840, 3040}},
    };
    std::set<double> rarities, prices;
    for (int entry = 0; entry < 15; ++entry) {
        EnterShop();
        ZMObjectBase* fixed = ShopPlaced(4);
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(Number(fixed, "object"), 52);
        EXPECT_EQ(Number(fixed, "price"), 2400);
        EXPECT_EQ(Number(fixed, "lid1"), 1) << "the same pick-up number as stand 1";
        EXPECT_EQ(Number(fixed, "increasePrice"), 1);
        for (const auto& s : stands) {
            SCOPED_TRACE(s.n);
            ZMObjectBase* stand = ShopPlaced(s.n);
            ASSERT_NE(stand, nullptr);
            EXPECT_EQ(Number(stand, "object"), s.goods);
            EXPECT_EQ(Number(stand, "lid1"), s.slot);
            EXPECT_EQ(Number(stand, "increasePrice"), 1);
            const double rarity = Number(stand, "iRarity"), price = Number(stand, "price");
            ASSERT_TRUE(rarity == 2 || rarity == 3) << rarity;
            const std::vector<double>& list = rarity == 2 ? s.rare2 : s.rare3;
            EXPECT_NE(std::find(list.begin(), list.end(), price), list.end()) << "rarity " << rarity << " price " << price;
            rarities.insert(rarity);
            prices.insert(price);
        }
    }
    EXPECT_EQ(rarities.size(), 2u) << "thirty draws gave one rarity only";
    EXPECT_GT(prices.size(), 2u) << "the prices were not drawn anew";
}

TEST_F(BitShopRoomCodeTest, TheWayBackTheKeeperAndTheWeather) {
    SetGlobal("darkness", 0);
    SetGlobal("rain", 0);
    EnterShop();
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 128);
    ASSERT_NE(ShopPlaced(0), nullptr);
    EXPECT_EQ(Number(ShopPlaced(0), "destination"), rm::rm_stage_ionBiomes);
    ASSERT_NE(ShopPlaced(3), nullptr);
    EXPECT_EQ(Get(ShopPlaced(3), "object_index"), obj::objStageStoreDude);
    EXPECT_EQ(Number(ShopPlaced(3), "unlockid"), 1);
}

}  // namespace
