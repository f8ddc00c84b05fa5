// The create event shared by the two rain splashes.
#pragma once

class ScriptFrame;
class ZMObjectBase;

// A random size, mirroring, angle, alpha and speed; in the rooms whose rain
// drifts, the splash slides left.
void rain_splash_create(ScriptFrame& frame, ZMObjectBase* self);
