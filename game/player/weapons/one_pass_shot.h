// The events the player's shots that live for one pass of their animation
// share (shotgun pellets and the melee swings); each passes its own frame name.
#pragma once

class ZMObjectBase;

// Create: the shot set-up, then the shot's sound.
void OnePassShot_Create(ZMObjectBase* self, ZMObjectBase* other, const char* frameName, int sound);
// Destroy: the shot's light goes with it.
void OnePassShot_Destroy(ZMObjectBase* self, ZMObjectBase* other, const char* frameName);
// Step: the shot's flight step.
void OnePassShot_Step(ZMObjectBase* self, ZMObjectBase* other, const char* frameName);
// Animation End: the shot ends.
void OnePassShot_AnimationEnd(ZMObjectBase* self, ZMObjectBase* other, const char* frameName);
