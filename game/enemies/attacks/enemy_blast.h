// The blast an enemy's attack leaves: the quiet blast explosion, marked as the
// enemy's, so that it hurts the player it meets. The attacks that do no harm of
// their own mark theirs (chain bombs, enemy grenades, the bot boss's arms,
// torpedoes, ions and the homing eyes); a blast the player's weapons, a grenade
// the player knocked back, the stage or a dying enemy leave is not marked and
// hurts no player.
#pragma once

#include "engine/code/script_api.h"

// Marks `blast` (an instance of o_fx_explosion_dmg_quiet) as an enemy's;
// returns it.
CValue EnemyBlast_Mark(ScriptFrame& frame, const CValue& blast);
// Creates the quiet blast at (x, y) and depth through scr_create_depth and
// marks it as an enemy's.
CValue EnemyBlast_Create(ScriptFrame& frame, const CValue& x, const CValue& y, const CValue& depth);
