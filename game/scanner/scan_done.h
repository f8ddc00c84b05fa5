// Bounds-checked access to the scan progress array global.iScanDone (ids 0 to 220):
// an id that is not a whole number from 0 to 220 (or, for reading, lies past the
// array's end) reads 0 and is never written.
#pragma once

#include "engine/code/script_value.h"

// The progress of a scan id (0: not scanned, else the stage of the first scan).
CValue ScanDone_Get(const CValue& id);
// Records the progress of a scan id, padding a shorter array with 0 to all 221
// entries; false (and nothing written) for an id outside 0 to 220.
bool ScanDone_Set(const CValue& id, const CValue& value);
