// The cursor rules of the inventory tabs, part of the menu cursor navigation.
#pragma once

#include "engine/code/script_api.h"

// Moves global rido by the direction inputs on the open inventory tab, runs
// as the controller; `done` says a rule of this call has used the directions
// and is set when one does.
void Controls_InventoryCursor(ScriptFrame& frame, ZMObjectBase* self, bool* done);
