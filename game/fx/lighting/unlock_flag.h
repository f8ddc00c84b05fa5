// The current stage's unlock flag of an unlock id, as lights and casters read it.
#pragma once

#include "engine/code/script_api.h"

// global.stage_unlock[global.stage_id][unlockid], 0 where the table has no such entry.
CValue lighting_unlock_flag(const CValue& unlockid);
