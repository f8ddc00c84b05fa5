// The aim point of an auto-aim target: its origin plus the horizontal and
// vertical aim offsets of its object, shared by the target choice and the
// marker position (scrAutoAimPositionObject.cpp).
#pragma once

#include "engine/code/script_value.h"

class ScriptFrame;
class ZMObjectBase;

// Writes the aim point of an existing target instance into *x and *y.
void AutoAim_Point(ScriptFrame& frame, ZMObjectBase* target, CValue* x, CValue* y);
