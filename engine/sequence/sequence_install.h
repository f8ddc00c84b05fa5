// Sequences and timelines: start-up, builtin registration and shut-down of
// the parts built so far (timelines, animation curves).
#pragma once

// Registers the ACRV and TMLN loaders and the table reset at the start of a
// main pass, and points the seams of the frame passes (timeline moments),
// event dispatch, error texts (timeline names), PrepareGame and the asset
// lookup at the timeline and curve tables. Seams already set are kept.
void Sequence_Install();
// The timeline_* and animcurve_* builtins.
void Sequence_RegisterBuiltins();
// Shut-down: every timeline freed; every curve leaves the curve table (the
// collector frees it).
void Sequence_ShutDown();
