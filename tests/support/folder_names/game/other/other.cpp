// A game file of another folder of the folder names check: it names a global
// of its own, so its folder's header stays the same when the probe's changes.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/other/folder_names.h"

void Other_Count() { Global(gv_other_count) = 1; }
