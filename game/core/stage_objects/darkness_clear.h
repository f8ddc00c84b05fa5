// The stage-entry overlay's clear of its room-sized surface, made over the part the view reads.
#pragma once

#include <cstdint>

#include "engine/code/script_api.h"

// Clears the overlay's surface (the current target when `targeted`) to opaque black where
// the current view can read it this frame: a black rectangle drawn without
// blending over the view's rectangle and a margin, when that is well short of
// the whole surface; otherwise, or with no unrotated view, the whole surface
// is cleared (and the current target whatever it is, when the
// surface could not be made the target). Texels outside the rectangle keep older bytes, which
// no draw of the surface through this view reads, and which are cleared again
// in the frame a view reaches them.
void darkness_clear_surface(ScriptFrame& frame, ZMObjectBase* self, const CValue& surface, bool targeted);

// Whether the clear is made over the view's part only (on by default); off,
// the whole surface is cleared every frame, for comparisons.
void darkness_set_view_clear(bool on);
// Clears made over the view's part only since the start.
uint64_t darkness_view_clears();
