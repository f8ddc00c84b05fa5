// Row search of the text tables and the resolution of a text id.
#include "game/text/text_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"

// Looks up fixed texts by binary search and turns script values into whole ids. The search needs
// rows in ascending id order; unsorted rows would make it miss texts.
const char* text_rows_find(TextRows rows, int32_t id) {
    const TextRow* end = rows.rows + rows.count;
    const TextRow* row =
        std::lower_bound(rows.rows, end, id, [](const TextRow& r, int32_t value) { return r.id < value; });
    return row != end && row->id == id ? row->text : nullptr;
}

bool text_id_resolve(const CValue& id, int32_t* whole) {
    if (id.isUndefined() || id.isString() || id.isArray() || id.isObject()) return false;
    const double value = id.real();
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(value > -1.0 && value < 600.0)) return false;
    const double nearest = std::round(value);
    if (!(id == CValue(nearest))) return false;
    *whole = static_cast<int32_t>(nearest);
    return true;
}
