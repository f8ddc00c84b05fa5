// The creation code of the shops that stage rooms place: sale stations (3011
// on), one row per placed instance with its room, creation-code number and
// settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_object("object");
GameVariable v_price("price");
GameVariable v_maxItems("maxItems");
GameVariable v_lid1("lid1");

struct Setting {
    const NameSlot* variable;
    double value;
};

struct PlacedShop {
    const char* room;
    int32_t number;
    Setting settings[4];
};

const PlacedShop kShops[] = {
    // The trader's stations: Medkit S for 200 without a stock limit, and one
    // AirCon Shoes piece for 480 recorded under loot id 1.
    {"rm_stage_ionTrader", 3011, {{&v_object, 7}, {&v_price, 200}}},
    {"rm_stage_ionTrader", 3012, {{&v_object, 25}, {&v_price, 480}, {&v_maxItems, 1}, {&v_lid1, 1}}},
};
constexpr size_t kShopCount = sizeof(kShops) / sizeof(kShops[0]);

template <size_t Row>
RValue* ShopCreate(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    static const std::string name =
        std::string("tsk_RoomCC_") + kShops[Row].room + "_" + std::to_string(kShops[Row].number) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, result, argc, argv);
    frame.line(1);
    for (const Setting& s : kShops[Row].settings)
        if (s.variable) Var(self, *s.variable) = s.value;
    return frame.ret();
}

template <size_t... Rows>
void RegisterShops(std::index_sequence<Rows...>) {
    (GameInstanceCode(kShops[Rows].room, kShops[Rows].number, false, &ShopCreate<Rows>), ...);
}

struct ShopRegistration {
    ShopRegistration() { RegisterShops(std::make_index_sequence<kShopCount>()); }
};
const ShopRegistration g_shops;

}  // namespace
