// rm_stage_ionArmory: Ion Armory, the shop under Sewer Access. The room code
// darkens the room and lets it rain on the firing range; the instance codes give
// the way back its room, the nine sale stands their goods, prices and stock
// (one price drawn on every entry), and the keeper his link.
#include <cstddef>
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionArmory";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionArmory_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 128;
    return frame.ret();
}

// A stand with a fixed price; a field of kUnset is left to the stand's default.
constexpr int32_t kUnset = -1;
struct FixedStand {
    int32_t object, price, lid1, rarity, maxItems;
};
constexpr FixedStand kStands[] = {
    {62, 1981, 2, kUnset, 1},     // 1
    {66, 3320, 3, kUnset, 1},     // 2
    {20, 1984, 4, kUnset, 1},     // 3
    {22, 2800, 6, 1, 1},          // 4
    {21, 4200, 5, 2, 1},          // 5
    {53, 320, kUnset, kUnset, 4}, // 6: up to four, no pick-up number
    {23, 800, 7, kUnset, 1},      // 7
};

// Codes 1 to 7: the goods, price, pick-up number, rarity and stock, in that
// order, then the price rise with every sale.
template <int32_t Number>
TEMPLATE_UNIT(Stand) {
    constexpr FixedStand stand = kStands[Number - 1];
    FRAME(Number);
    frame.line(1);
    Var(self, v_object) = stand.object;
    Var(self, v_price) = stand.price;
    if constexpr (stand.lid1 != kUnset) Var(self, v_lid1) = stand.lid1;
    if constexpr (stand.rarity != kUnset) Var(self, v_iRarity) = stand.rarity;
    Var(self, v_maxItems) = stand.maxItems;
    Var(self, v_increasePrice) = 1;
    return frame.ret();
}

// Stand 8: goods 60 at a price drawn on every entry.
UNIT(8) {
    FRAME(8);
    frame.line(1);
    Var(self, v_object) = 60;
    frame.line(2);
    Var(self, v_price) = frame.call(fn_choose, 2050, 2180, 2320, 2530, 2675, 2710);
    frame.line(3);
    Var(self, v_lid1) = 8;
    Var(self, v_maxItems) = 1;
    Var(self, v_increasePrice) = 1;
    return frame.ret();
}

// Stand 9: goods 61 of rarity 3; its draw has the one price 4800.
UNIT(9) {
    FRAME(9);
    frame.line(1);
    Var(self, v_object) = 61;
    frame.line(2);
    Var(self, v_price) = frame.call(fn_choose, 4800);
    frame.line(3);
    Var(self, v_lid1) = 9;
    Var(self, v_iRarity) = 3;
    Var(self, v_maxItems) = 1;
    Var(self, v_increasePrice) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 1, false, &Stand<1>);
        GameInstanceCode(kRoom, 2, false, &Stand<2>);
        GameInstanceCode(kRoom, 3, false, &Stand<3>);
        GameInstanceCode(kRoom, 4, false, &Stand<4>);
        GameInstanceCode(kRoom, 5, false, &Stand<5>);
        GameInstanceCode(kRoom, 6, false, &Stand<6>);
        GameInstanceCode(kRoom, 7, false, &Stand<7>);
        GameInstanceCode(kRoom, 8, false, &Code8);
        GameInstanceCode(kRoom, 9, false, &Code9);
    }
};
const Registration g_registration;

}  // namespace
