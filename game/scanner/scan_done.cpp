// Bounds-checked reads and writes of the scan progress array.
#include "game/scanner/scan_done.h"

#include <cmath>

#include "engine/code/script_api.h"
#include "engine/value/value.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/scanner/folder_names.h"

namespace {

constexpr int32_t kEntries = 221;

bool IsNumber(const CValue& v) {
    const uint32_t kind = v.kind();
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

// The entry of a scan id (0 to 220), or -1.
int32_t EntryOf(const CValue& id) {
    if (!IsNumber(id)) return -1;
    const double d = id.real();
    if (!(d >= 0 && d < kEntries) || d != std::floor(d)) return -1;
    return static_cast<int32_t>(d);
}

// The array index of a scan id within the array, or -1.
int32_t IndexOf(const CValue& id, const CValue& array) {
    const int32_t index = EntryOf(id);
    if (index < 0 || !array.isArray()) return -1;
    return index < array.length() ? index : -1;
}

}  // namespace

CValue ScanDone_Get(const CValue& id) {
    const CValue done = Global(gv_iScanDone).get();
    const int32_t index = IndexOf(id, done);
    if (index < 0) return CValue(0);
    const CValue value = done[index];
    return IsNumber(value) ? value : CValue(0);
}

bool ScanDone_Set(const CValue& id, const CValue& value) {
    const int32_t index = EntryOf(id);
    if (index < 0 || !Global(gv_iScanDone).get().isArray()) return false;
    // An array shorter than the scan ids (an older save) is padded with 0 first.
    for (int32_t i = Global(gv_iScanDone).get().length(); i < kEntries; ++i) Global(gv_iScanDone)[i] = 0;
    Global(gv_iScanDone)[index] = value;
    return true;
}
