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

GameVariable v_price("price");
GameVariable v_objectKey("objectKey");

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
    // Ice City's key station: the gate key for 800.
    {"rm_stage_ionIcity", 3021, {{&v_objectKey, 1}, {&v_price, 800}}},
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
