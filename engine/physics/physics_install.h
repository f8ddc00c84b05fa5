// The physics subsystem's start-up: the room, collector, frame-pass,
// instance and instance-variable entries it fills, and its builtins.
#pragma once

// Fills the physics entries of the room, collector, frame-pass, instance,
// instance-variable and settings tables.
void Physics_Install();
// Physics_RegisterBuiltins (engine/code/function_table.h) registers every
// physics builtin (world, fixtures, bodies, joints, soft-body particles, debug
// drawing).
// The library's assertion handler (Box2D has no hook: the builtins check
// every input it would assert on instead).
void Physics_InitAssertHandler();
// The assertion hook: when `condition` fails, the condition's text followed
// by one blank is reported as a runtime error, and the caller goes on (it
// leaves the refused value unapplied).
void Physics_AssertHook(bool condition, const char* conditionText);
