// Access to the inventory's shared globals for the inventory scripts: cells of
// the grid global.invdata (rows 0-123, columns 0 flag, 1 slot instance, 2 item,
// 3 amount, 4 quality), the item table global.itemdata and the item-id check.
#pragma once

#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/code/script_value.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"
#include "game/inventory/folder_names.h"

// Grid shape and the rows the scripts work on.
inline constexpr int32_t kInvRows = 124;
inline constexpr int32_t kInvColumns = 5;
inline constexpr int32_t kInvFirstBag = 11;
inline constexpr int32_t kInvLastBag = 35;
inline constexpr int32_t kInvStackMax = 999;
// Item ids 1-79 name items; 0 is no item.
inline constexpr int32_t kInvLastItem = 79;

// The item id a value stands for: a whole number 1-79, else 0 (no item).
int32_t Inv_ItemId(const CValue& id);

// global.invdata[row][column] by the copying read of the grid: a row
// outside the grid reports the runtime's index error.
CValue Inv_CellRead(int32_t row, int32_t column);
namespace inv_detail {
// The element of an array value when the index is inside it, the array
// taking the current owner when it has none, as every read of it does; else
// null.
inline const RValue* ReadElement(const RValue* v, int32_t index) {
    if (RValue_Kind(v) != VALUE_ARRAY || v->arr == nullptr) return nullptr;
    RefArray* a = v->arr;
    if (index < 0 || index >= a->m_length) return nullptr;
    if (a->m_owner == 0) a->m_owner = ArrayOwner_Save();
    return &a->m_elements[index];
}
}  // namespace inv_detail
// global.invdata[row][column], read where the cell lies: the grid from the
// global object's slot the name remembers, its row and a number cell without
// a copy of either; every other case (a counted value takes a reference) as
// Inv_CellRead, with the same answer.
inline CValue Inv_Cell(int32_t row, int32_t column) {
    const ZMObjectBase* globals = GC_GetGlobalObject();
    if (const RValue* grid = globals ? script_detail::RememberedSlot(globals, gv_invdata) : nullptr) {
        if (const RValue* line = inv_detail::ReadElement(grid, row)) {
            if (const RValue* cell = inv_detail::ReadElement(line, column); cell && !RValue_NeedsRelease(cell->kind))
                return CValue::Adopt(*cell);
        }
    }
    return Inv_CellRead(row, column);
}
void Inv_SetCell(int32_t row, int32_t column, const CValue& value);
// Item, amount and quality of a row (columns 2, 3 and 4) in one store.
void Inv_SetStack(int32_t row, const CValue& item, const CValue& amount, const CValue& quality);
inline void Inv_ClearStack(int32_t row) { Inv_SetStack(row, 0, 0, 0); }
// An amount as the counts see it: a negative amount holds nothing.
inline double Inv_Held(const CValue& amount) {
    const double a = amount.real();
    return a > 0 ? a : 0;
}

// global.itemdata[id][column] of a checked id (an id without a row reads item 0).
CValue Inv_ItemData(const CValue& id, int32_t column);

// The units of an item in bag rows 35 down to 11, or 45 down to 11 when the
// range flag is above 0 (a negative flag shrinks the range).
double Inv_CountBag(const CValue& item, const CValue& rangeFlag);
// The units of an item held in the storage (0 for an id without an entry).
double Inv_CountStorage(const CValue& item);

struct NameSlot;
class ZMObjectBase;
// A global of another subsystem as the screens read it: 0 while the game has
// not set it, so an open screen never stops on a value still to come.
CValue Inv_Global(const NameSlot& slot);
// The same for a variable of an instance.
CValue Inv_Var(ZMObjectBase* holder, const NameSlot& slot);
