// Cell access to the inventory grid and the item table.
#include "game/inventory/inv_grid.h"

#include <cmath>

#include "engine/code/script_api.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_invdata("invdata");
GameVariable v_itemdata("itemdata");

}  // namespace

int32_t Inv_ItemId(const CValue& id) {
    if (id.isString() || id.isArray() || id.isUndefined() || id.isObject()) return 0;
    const double d = id.real();
    if (!(d >= 1 && d <= kInvLastItem) || std::floor(d) != d) return 0;
    return static_cast<int32_t>(d);
}

CValue Inv_Cell(int32_t row, int32_t column) {
    const CValue grid = Global(v_invdata).get();
    const CValue line = grid[row];
    return line[column];
}

void Inv_SetCell(int32_t row, int32_t column, const CValue& value) {
    CValue line = Global(v_invdata).get()[row];
    line[column] = value;
    Global(v_invdata)[row] = line;
}

void Inv_SetStack(int32_t row, const CValue& item, const CValue& amount, const CValue& quality) {
    CValue line = Global(v_invdata).get()[row];
    line[2] = item;
    line[3] = amount;
    line[4] = quality;
    Global(v_invdata)[row] = line;
}

CValue Inv_ItemData(const CValue& id, int32_t column) {
    const CValue items = Global(v_itemdata).get();
    const CValue entry = items[Inv_ItemId(id)];
    return entry[column];
}

namespace {
GameVariable v_player_storage("player_storage");
}  // namespace

double Inv_CountBag(const CValue& item, const CValue& rangeFlag) {
    const double flag = rangeFlag > CValue(0) ? 10 : std::floor(rangeFlag.real());
    const CValue grid = Global(v_invdata).get();
    double total = 0;
    for (int32_t n = static_cast<int32_t>(25 + flag); n > 0; --n) {
        const CValue line = grid[n + 10];
        if (line[2] == item) total += Inv_Held(line[3]);
    }
    return total;
}

double Inv_CountStorage(const CValue& item) {
    const int32_t id = Inv_ItemId(item);
    if (id == 0) return 0;
    const CValue storage = Global(v_player_storage).get();
    if (!storage.isArray() || id >= storage.length()) return 0;
    const CValue entry = storage[id];
    return Inv_Held(entry[0]);
}

namespace {
CValue ReadOr0(ZMObjectBase* holder, const NameSlot& slot) {
    RValue* value = holder ? holder->FindOwnVar(slot.id) : nullptr;
    if (!value || RValue_Kind(value) == VALUE_UNSET) return 0;
    return CValue::Copy(*value);
}
}  // namespace

CValue Inv_Global(const NameSlot& slot) { return ReadOr0(GC_GetGlobalObject(), slot); }

CValue Inv_Var(ZMObjectBase* holder, const NameSlot& slot) { return ReadOr0(holder, slot); }
