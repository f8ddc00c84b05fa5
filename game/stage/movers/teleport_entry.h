// The planets' teleporter networks, global.player_teleport[planet]: read 0
// past the table, a write grows it.
#pragma once

#include "engine/code/script_api.h"

CValue teleport_known(const CValue& planet);
// Registers the planet's network and raises the new-ability banner 51.
void teleport_register(ScriptFrame& frame, const CValue& planet);
