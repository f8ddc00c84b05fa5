// Whether a light's surface can give a pixel to the light composite this frame.
#pragma once

#include "engine/code/script_api.h"

// True when the light's surface, placed as the controller places it in its
// composite (centred on the light, less the corner of the current view's
// camera), overlaps a controller's composite; also true while a controller
// has no composite yet, or when no controller is found.
bool lighting_surface_reaches_composite(ScriptFrame& frame, ZMObjectBase* light, const CValue& surface);

// Whether a light leaves out the redraw of a surface that reaches no
// composite (on by default); off, every light draws as its script does
// without the test, for comparisons.
bool lighting_composite_reach_on();
void lighting_set_composite_reach(bool on);
