// Calling interface of compiled game code: the runtime entry points compiled
// functions (and the interpreter and engine builtins) call for what they
// cannot do inline: builtin, extension and method calls by index or value,
// with-statement iteration, stack-trace frames, and the value and text makers.
// The C++ face for hand-written game code is engine/code/script_api.h.
//
// Conventions
// - Builtins are called with byte copies of their arguments (no reference
//   count changes); the caller keeps ownership. Extension and method calls
//   retain their copies.
// - Every failure is reported through ReportError; once the variable names
//   are loaded a report throws a script exception (engine/code/exception.h).
// - The value makers overwrite their destination without releasing it.
// - Main thread only; no locks.
#pragma once

#include <cstddef>
#include <cstdint>

struct RValue;
struct StackTraceFrame;
class ZMObjectBase;

// --- frame helpers -------------------------------------------------------------
// Fills the frame (previous := head, the pooled frames running now below it;
// a negative line is -1, no line), makes it the head and returns it.
StackTraceFrame* StackTrace_Push(StackTraceFrame* frame, const char* name, int32_t line);
// head := the frame's previous frame.
void StackTrace_Pop(StackTraceFrame* frame);
// GC_PopContext with a count of 1 (never below depth 0).
void GC_PopContextOne();

// --- calls ---------------------------------------------------------------------
// Calls builtin `index` with byte copies of the `argc` values `args` points at.
// The result is released and set to undefined first. An index that names no
// builtin (a slot linking left at -1) is reported and calls nothing.
RValue* Code_CallBuiltin(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, int32_t index,
                         RValue** args);
// The same with the arguments already contiguous (the caller's own byte copies).
RValue* Code_CallBuiltinValues(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, int32_t index,
                               RValue* args);
// Calls extension function `index` (500000 + n) with retained copies.
RValue* Code_CallExtension(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, int32_t index,
                           RValue** args);
// Calls a method value, or a number naming a builtin (0..count-1) or a script
// (100000 + i). Reports "attempting to call invalid function with script
// index %d" and "argument is not a method, unable to call" (result unchanged).
RValue* Code_CallMethod(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, const RValue* callee,
                        RValue** args);
// Reads a variable by target through the variable-access layer and reports a
// failure: "Variable Index [%d] out of range [%d] - %d.%d(%d,%d)", "Unable to
// find any instance for object index '%d' name '%s'" or "Variable Get %d (%d,
// %d)". False after a failure (when the report returned).
bool Variable_GetOrReport(int32_t target, int32_t variable, int32_t index, RValue* out);

// --- with-statements -------------------------------------------------------------
struct WithState {
    ZMObjectBase* savedSelf;
    ZMObjectBase* savedOther;
    ZMObjectBase** list;    // memory-manager block, or null
    ZMObjectBase** cursor;  // one past the next entry to take
};
// Returns the number of targets (the body runs when it is above 0); -1 or 0
// when there is none. Sets self and other for the first target.
int32_t With_Begin(WithState* state, ZMObjectBase** self, ZMObjectBase** other, const RValue* target);
namespace with_detail {
// The list of a single target: one null, the target being already in self.
// Shared and never freed.
inline ZMObjectBase* g_singleList[1] = {nullptr};
// Keeps a target list's block for the next with-statement (with.cpp).
void GiveBackList(ZMObjectBase** list);
}  // namespace with_detail
// Moves to the next target (visited from the last met to the first met).
inline bool With_Next(WithState* state, ZMObjectBase** self) {
    if (state->list == nullptr || state->cursor == state->list) return false;
    ZMObjectBase* next = *--state->cursor;
    if (next == nullptr) return false;
    *self = next;
    return true;
}
// Frees the target list and restores self and other.
inline void With_End(WithState* state, ZMObjectBase** self, ZMObjectBase** other) {
    if (state->list != nullptr && state->list != with_detail::g_singleList) with_detail::GiveBackList(state->list);
    state->list = nullptr;
    state->cursor = nullptr;
    *self = state->savedSelf;
    *other = state->savedOther;
}
// The targets of an object index (instances of the object and its children).
int32_t With_CollectObject(WithState* state, ZMObjectBase** self, ZMObjectBase** other, int32_t objectIndex);
// The first target a with-statement over `id` visits, or null.
ZMObjectBase* WithIterator_FirstTarget(ZMObjectBase* self, ZMObjectBase* other, int32_t id);

// --- value and text makers --------------------------------------------------------
// Kind 6 holding a new empty struct (the link record's instance slot count).
void Struct_CreateValue(RValue* dest);
// Kind 6 holding a new method object with nothing bound (engine/code/method.cpp).
void Method_CreateEmptyValue(RValue* dest);
// A memory-manager copy of the text; null gives null.
char* Code_StrDup(const char* text);
// MemoryManager::Realloc tagged with this file (also the runner interface's realloc).
void* Code_Realloc(void* block, size_t size);

