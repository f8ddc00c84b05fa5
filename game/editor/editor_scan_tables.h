// The scan tables scr_editor_init shares among its callers, as the scanner sees them.
#pragma once

#include "engine/code/script_value.h"

// True when `names` is the object-name table scr_editor_init gives every
// caller now: its rows are then the scan table's own (scan_table::ObjectAt),
// as nobody writes into the shared table.
bool EditorScanTables_AreSharedNames(const CValue& names);
