// The Ion Armory room code on the real room: the fixed stands always the same,
// stand 8's price drawn anew on entry from its list, stand 9's single-value
// draw, the stock, pick-up numbers and rarities of the stands (rarity left at 0
// where the code sets none), the keeper's link, the way back and the weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* ArmoryPlaced(int32_t n) { return RoomCode_Instance(n); }

class IonArmoryRoomCodeTest : public UtilityTest {
protected:
    void EnterArmory() {
        SetGlobal("stage_prev", rm::rm_stage_ionSewer);
        Enter(rm::rm_stage_ionArmory);
    }
};

TEST_F(IonArmoryRoomCodeTest, EveryStandButTheEighthKeepsItsPrice) {
    const struct {
        int32_t n;
        double goods, price, slot, rarity, stock;
    } fixed[] = {
        {1, 62, 1981, 2, 0, 1}, {2, 66, 3320, 3, 0, 1}, {3, 20, 1984, 4, 0, 1}, {4, 22, 2800, 6, 1, 1},
        {5, 21, 4200, 5, 2, 1}, {6, 53, 320, 0, 0, 4},  {7, 23, 800, 7, 0, 1},  {9, 61, 4800, 9, 3, 1},
    };
    const double drawn[] = {2050, 2180, 2320, 2530, 2675, 2710};
    std::set<double> prices;
    for (int entry = 0; entry < 12; ++entry) {
        SCOPED_TRACE(entry);
        EnterArmory();
        for (const auto& s : fixed) {
            ZMObjectBase* stand = ArmoryPlaced(s.n);
            ASSERT_NE(stand, nullptr) << s.n;
            EXPECT_EQ(Number(stand, "object"), s.goods) << "stand " << s.n;
            EXPECT_EQ(Number(stand, "price"), s.price) << "stand " << s.n;
            EXPECT_EQ(Number(stand, "lid1"), s.slot) << "stand " << s.n;
            EXPECT_EQ(Number(stand, "iRarity"), s.rarity) << "stand " << s.n;
            EXPECT_EQ(Number(stand, "maxItems"), s.stock) << "stand " << s.n;
            EXPECT_EQ(Number(stand, "increasePrice"), 1) << "stand " << s.n;
        }
        ZMObjectBase* eighth = ArmoryPlaced(8);
        ASSERT_NE(eighth, nullptr);
        EXPECT_EQ(Number(eighth, "object"), 60);
        EXPECT_EQ(Number(eighth, "lid1"), 8);
        EXPECT_EQ(Number(eighth, "iRarity"), 0);
        EXPECT_EQ(Number(eighth, "maxItems"), 1);
        EXPECT_EQ(Number(eighth, "increasePrice"), 1);
        const double price = Number(eighth, "price");
        EXPECT_NE(std::find(std::begin(drawn), std::end(drawn), price), std::end(drawn)) << price;
        prices.insert(price);
    }
    EXPECT_GT(prices.size(), 1u) << "stand 8's price was not drawn anew";
}

TEST_F(IonArmoryRoomCodeTest, TheWayBackTheKeeperAndTheWeather) {
    SetGlobal("darkness", 0);
    SetGlobal("rain", 0);
    EnterArmory();
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 128);
    ASSERT_NE(ArmoryPlaced(0), nullptr);
    EXPECT_EQ(Number(ArmoryPlaced(0), "destination"), rm::rm_stage_ionSewer);
    ASSERT_NE(ArmoryPlaced(10), nullptr);
    EXPECT_EQ(Get(ArmoryPlaced(10), "object_index"), obj::objStageStoreDude);
    EXPECT_EQ(Number(ArmoryPlaced(10), "unlockid"), 1);
    EXPECT_EQ(Live(obj::o_stage_store), 1) << "the shop's terminal";
}

}  // namespace
