// Quiet removal of an enemy that leaves play without being beaten (out of
// view or far outside the room): its lights and damage number go with it,
// but no effects, wreck, drops or kill count.
#pragma once

#include "engine/code/script_api.h"

void EnemyRemoveQuietly(ScriptFrame& frame, ZMObjectBase* self);
