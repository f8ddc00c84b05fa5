// Until the title and slot menus let the player choose: a start whose current
// slot holds a game in progress continues it, and only a slot without progress
// gets the intro's new game. The menus take over both calls.
#pragma once

#include <cstdint>

#include "engine/code/script_api.h"

// The room the start-up moves to: the slot screen when the current slot holds
// a game in progress (it is then to be continued there), else the intro room.
int32_t StartSlot_FirstRoom(ScriptFrame& frame);
// Run by the slot screen's creation: when the start asked for it, loads the
// current slot and goes to its stage, as a confirmed slot card does; true then.
bool StartSlot_Continue(ScriptFrame& frame);
