// The scripted attack patterns of single movement kinds and enemy objects,
// run at fixed points of the enemy shooting cycle (scr_enemy_shoot).
#pragma once

#include "engine/code/script_api.h"

// Every step that passes the gates: ammunition and gun height by phase, minions.
void EnemyPattern_Prepare(ScriptFrame& frame, ZMObjectBase* self);
// At every cooldown expiry, before the facing rules.
void EnemyPattern_Expiry(ScriptFrame& frame, ZMObjectBase* self);
// The last facing rules; returns the facing flag they leave.
bool EnemyPattern_Facing(ScriptFrame& frame, ZMObjectBase* self, bool facing);
// Part of a shot, before the gun offsets are taken.
void EnemyPattern_BeforeShot(ScriptFrame& frame, ZMObjectBase* self);
// Part of a shot, after the projectile `shot` has been created.
void EnemyPattern_AfterCreate(ScriptFrame& frame, ZMObjectBase* self);
// Part of a shot, after the aimed and thrown rules of the projectile.
void EnemyPattern_AfterAim(ScriptFrame& frame, ZMObjectBase* self, const CValue& shot);
