// Bounds-checked access to the scan progress array global.iScanDone (ids 0 to 220):
// an id that is not a whole number inside the array reads 0 and is never written.
#pragma once

#include "engine/code/script_value.h"

// The progress of a scan id (0: not scanned, else the stage of the first scan).
CValue ScanDone_Get(const CValue& id);
// Records the progress of a scan id; false (and nothing written) outside the array.
bool ScanDone_Set(const CValue& id, const CValue& value);
