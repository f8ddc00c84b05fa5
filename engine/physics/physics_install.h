// The physics subsystem's start-up: its provider (the rooms' worlds,
// instances' bodies, the physics instance variables, the particle systems)
// and its builtins.
#pragma once

class IPhysicsProvider;

// Installs the physics area's provider.
void Physics_Install();
// The physics area's own provider (what Physics_Install installs).
IPhysicsProvider& Physics_EngineProvider();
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
