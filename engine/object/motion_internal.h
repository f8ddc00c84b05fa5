// Shared between the motion files: self as an instance, and the builtins of
// the moves that test placements (motion_moves.cpp).
#pragma once

struct RValue;
class CInstance;
class ZMObjectBase;

// Self when it is an instance, else null (no report).
CInstance* Motion_SelfInstance(ZMObjectBase* self);
// Self when it is an instance, else null after reporting `message`.
CInstance* Motion_RequireInstance(ZMObjectBase* self, const char* message);

void F_MoveRandom(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_MoveContactSolid(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_MoveContactAll(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_MoveOutsideSolid(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_MoveOutsideAll(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_MoveBounceSolid(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_MoveBounceAll(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_MoveAndCollide(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
