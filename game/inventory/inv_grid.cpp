// Cell access to the inventory grid and the item table.
#include "game/inventory/inv_grid.h"

#include <cmath>

#include "engine/code/script_api.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

int32_t Inv_ItemId(const CValue& id) {
    if (id.isString() || id.isArray() || id.isUndefined() || id.isObject()) return 0;
    const double d = id.real();
    if (!(d >= 1 && d <= kInvLastItem) || std::floor(d) != d) return 0;
    return static_cast<int32_t>(d);
}

namespace {
// The element of an array value when the index is inside it, the array
// taking the current owner when it has none, as every read of it does; else
// null (the copying read then reports).
const RValue* ReadElement(const RValue* v, int32_t index) {
    if (v == nullptr || RValue_Kind(v) != VALUE_ARRAY || v->arr == nullptr) return nullptr;
    RefArray* a = v->arr;
    if (index < 0 || index >= a->m_length) return nullptr;
    if (a->m_owner == 0) a->m_owner = ArrayOwner_Save();
    return &a->m_elements[index];
}

// The grid global where it lies: the global object's slot the name
// remembers, else the object's own look-up; null when there is none.
const RValue* GridWhereItLies() {
    ZMObjectBase* globals = GC_GetGlobalObject();
    if (const RValue* slot = script_detail::RememberedSlot(globals, gv_invdata);
        slot != nullptr && RValue_Kind(slot) == VALUE_ARRAY) {
        return slot;
    }
    return v_invdata.id >= 0 ? globals->FindOwnVar(v_invdata.id) : nullptr;
}
}  // namespace

CValue Inv_CellRead(int32_t row, int32_t column) {
    // Read where the cell lies, without a copy of the grid or of its row; the
    // copying read below gives the same value and reports what is missing.
    if (const RValue* line = ReadElement(GridWhereItLies(), row)) {
        if (const RValue* cell = ReadElement(line, column)) {
            // A number's bits are its copy; a counted value takes a reference.
            return RValue_NeedsRelease(cell->kind) ? CValue::Copy(*cell) : CValue::Adopt(*cell);
        }
    }
    const CValue line = Global(gv_invdata).get()[row];
    return line[column];
}

void Inv_SetCell(int32_t row, int32_t column, const CValue& value) {
    CValue line = Global(gv_invdata).get()[row];
    line[column] = value;
    Global(gv_invdata)[row] = line;
}

namespace {
// A writable array nothing but its one holder holds, with room for the
// index, taking the current owner when it has none as a write to it does;
// else null. A store into it lands in it as the runtime's element write
// would: no copy is due, no reference changes.
RefArray* SoleArray(const RValue* v, int32_t index) {
    if (v == nullptr || RValue_Kind(v) != VALUE_ARRAY || v->arr == nullptr) return nullptr;
    RefArray* a = v->arr;
    if (a->m_refCount != 1 || (a->m_flags & ARRAY_FLAG_IMMUTABLE) != 0 || index < 0 || index >= a->m_length)
        return nullptr;
    if (a->m_owner == 0) a->m_owner = ArrayOwner_Save();
    return a;
}

bool Plain(const RValue& v) { return !RValue_NeedsRelease(v.kind); }

// Item, amount and quality written where the row lies, when the grid and the
// row are each held once and every value in and out is a plain one; false
// (nothing written) otherwise.
bool SetStackInPlace(int32_t row, const CValue& item, const CValue& amount, const CValue& quality) {
    if (!Plain(*item.raw()) || !Plain(*amount.raw()) || !Plain(*quality.raw())) return false;
    RefArray* grid = SoleArray(GridWhereItLies(), row);
    RefArray* line = grid ? SoleArray(&grid->m_elements[row], 4) : nullptr;
    if (line == nullptr) return false;
    RValue* cells = line->m_elements;
    if (!Plain(cells[2]) || !Plain(cells[3]) || !Plain(cells[4])) return false;
    cells[2] = *item.raw();
    cells[3] = *amount.raw();
    cells[4] = *quality.raw();
    return true;
}
}  // namespace

void Inv_SetStack(int32_t row, const CValue& item, const CValue& amount, const CValue& quality) {
    if (SetStackInPlace(row, item, amount, quality)) return;
    // The row leaves the grid while it is written, so that this copy is its
    // only holder and the writes land in it instead of in a copy of it.
    CElementRef slot = Global(gv_invdata)[row];
    CValue line = slot;
    slot = CValue();
    line[2] = item;
    line[3] = amount;
    line[4] = quality;
    slot = line;
}

CValue Inv_ItemData(const CValue& id, int32_t column) {
    const CValue items = Global(gv_itemdata).get();
    const CValue entry = items[Inv_ItemId(id)];
    return entry[column];
}

double Inv_CountBag(const CValue& item, const CValue& rangeFlag) {
    const double flag = rangeFlag > CValue(0) ? 10 : std::floor(rangeFlag.real());
    const CValue grid = Global(gv_invdata).get();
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
    const CValue storage = Global(gv_player_storage).get();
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
