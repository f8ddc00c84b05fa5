// Shared between the motion files: self as an instance, and the builtins of
// the moves that test placements (motion_moves.cpp).
#pragma once

#include "engine/code/function_table.h"

struct RValue;
class CInstance;
class ZMObjectBase;

// Self when it is an instance, else null (no report).
CInstance* Motion_SelfInstance(ZMObjectBase* self);
// Self when it is an instance, else null after reporting `message`.
CInstance* Motion_RequireInstance(ZMObjectBase* self, const char* message);

BUILTIN(F_MoveRandom);
BUILTIN(F_MoveContactSolid);
BUILTIN(F_MoveContactAll);
BUILTIN(F_MoveOutsideSolid);
BUILTIN(F_MoveOutsideAll);
BUILTIN(F_MoveBounceSolid);
BUILTIN(F_MoveBounceAll);
BUILTIN(F_MoveAndCollide);
