// The turret's state machine, shared by the turret object and the movement
// script that runs it for enemies of the turret kind.
#pragma once

#include "engine/code/script_api.h"

// One step of the turret's work: firing zone, then `damage` (when given),
// light, animation speed and the state switch with firing and closing.
void EnemyTurret_Work(ScriptFrame& frame, ZMObjectBase* self, void (*damage)(ScriptFrame&, ZMObjectBase*));
// The turret's death: explosions, the wreck, and the turret removed, once
// `iDestroy` or a level-wide kill is raised.
void EnemyTurret_Death(ScriptFrame& frame, ZMObjectBase* self);
