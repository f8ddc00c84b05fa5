// The one signature of every routine script code calls natively: builtins,
// property getters and setters, native methods. engine/code/function_table.h
// (the table the builtins are registered in) includes it.
#pragma once

struct RValue;
class ZMObjectBase;

// Builtin routine: (result, self, other, argument count, contiguous arguments).
using BuiltinRoutine = void (*)(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);

// Defines (or declares) a builtin routine `name` with the parameters
// `result`, `self`, `other`, `argc` and `args`, any of which it may leave
// unused:
//   BUILTIN(F_DoThing) { RValue_AssignReal(result, argc); }
#define BUILTIN(name)                                                                                  \
    void name([[maybe_unused]] RValue* result, [[maybe_unused]] ZMObjectBase* self,                  \
              [[maybe_unused]] ZMObjectBase* other, [[maybe_unused]] int argc, [[maybe_unused]] RValue* args)
