// Access to the rows of global.player_storage for the crafting scripts.
#include "game/crafting/crafting_storage.h"

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

CValue Storage_Get(int32_t item, int32_t column) {
    const CValue row = Global(gv_player_storage)[item];
    return row[column];
}

void Storage_Set(int32_t item, int32_t column, const CValue& value) {
    // The row is taken out, changed and stored back, so the write reaches the global even if
    // taking it out gives a copy.
    CValue row = Global(gv_player_storage)[item];
    row[column] = value;
    Global(gv_player_storage)[item] = row;
}

double Storage_Units(int32_t item) {
    const double count = Storage_Get(item, 0).real();
    // Written as a negated test so that NaN also gives 0; -3 gives 0 and 1200 gives 999.
    if (!(count > 0)) return 0;
    return count < kStorageMax ? count : kStorageMax;
}
