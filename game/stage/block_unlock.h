// The current stage's unlock flag of a block's unlock id.
#pragma once

#include "engine/code/script_api.h"

// The flag (0 when the stage row or the entry does not exist, or the id is
// negative).
CValue block_unlock_get(const CValue& unlockid);
// Sets the flag to 1, growing the stage's row as needed; a negative id writes
// nothing.
void block_unlock_set(ScriptFrame& frame, const CValue& unlockid);
