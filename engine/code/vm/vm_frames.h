// Per-run state of an interpreter frame beyond its stack: the locals object,
// the running code object (for its statics), the try records of the running
// code, and the guard against runaway nesting of interpreter runs.
//
// A frame's locals object is made on first use (class "Locals", one direct
// slot per declared local) and recycled when the frame ends, unless it was
// supplied by the caller. Try records form a list from the innermost outwards;
// the frame frees what is left of them when it ends.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/code/vm/vm_interp.h"

struct VMBuffer;
struct VMExecFrame;
class CCode;
class ZMObjectBase;
struct RValue;

// One try block of a running frame.
struct VMTryRecord {
    VMTryRecord* outer = nullptr;
    int32_t catchOffset = -1;    // byte offset of the catch code; -1 none (or already entered)
    int32_t finallyOffset = -1;  // byte offset of the finally code; -1 none
    uint32_t stackDepth = 0;     // items on the value stack when the block began
    ZMObjectBase* self = nullptr;   // self and other when the block began (a with-block
    ZMObjectBase* other = nullptr;  // left by the exception is undone)
    int32_t contextDepth = 0;    // collector context depth when the block began
    bool entered = false;        // the catch code has been entered through an exception
};

// Flag bits of a code object (CCode::m_flags, from the top three bits of its
// argument word) that decide the locals object of a call through a method.
// Bits 0 and 1: the locals object is left to the collector instead of being
// recycled when the call ends (a call value (callv) looks at bit 1 only);
// bit 2: the call makes no locals object.
constexpr uint32_t VM_CODE_FLAG_KEEP_LOCALS_0 = 1u << 0;
constexpr uint32_t VM_CODE_FLAG_KEEP_LOCALS_1 = 1u << 1;
constexpr uint32_t VM_CODE_FLAG_NO_LOCALS = 1u << 2;

// A new locals object (class "Locals", one direct slot per local `buffer`
// declares, unset slots, no parent link).
ZMObjectBase* VM_CreateLocals(const VMBuffer* buffer);
// The frame's locals object, made when it has none; null only when the frame
// has no code to size it.
ZMObjectBase* VM_FrameLocals(VMExecFrame* frame);
// The frame's locals object as one the collector tracks, left to the
// collector when the frame or call ends (a method whose code keeps its
// locals): made when the frame has none or has one kept for reuse (whose
// values move over).
ZMObjectBase* VM_FrameLocalsForCollector(VMExecFrame* frame);
// Locals objects kept for reuse now held by running frames and calls
// (tests: every frame and call gives its own back when it ends).
uint32_t VM_KeptLocalsInUse();
// Frees the idle kept locals objects (the code area's reset); those in use
// stay with their frames and calls.
void VM_FreeIdleKeptLocals();
// The same, a new one sized for `buffer` (the code the frame runs, when
// its state does not yet name it).
ZMObjectBase* VM_FrameLocalsOf(VMExecFrame* frame, const VMBuffer* buffer);
// Uses `locals` as the frame's locals object (borrowed: the frame never frees it).
void VM_FrameBorrowLocals(VMExecFrame* frame, ZMObjectBase* locals);
// The name of local slot `id` of the running code ("<unknown>" when the
// data file's locals table does not name it).
const char* VM_FrameLocalName(const VMExecFrame* frame, int32_t id);
// The code object whose bytecode the frame runs (null when the buffer belongs
// to no listed code object).
CCode* VM_FrameCode(VMExecFrame* frame);
// The statics struct of the running code object (made on first use); null
// without a code object.
ZMObjectBase* VM_FrameStatics(VMExecFrame* frame);

// Nesting of interpreter runs inside one another (script calls, method
// calls). VMNestingGuard counts one level for its lifetime; Exceeded() is true
// when this level is past the limit, and the caller then reports
// "Stack overflow: scripts nested deeper than %d calls" instead of running.
constexpr int32_t VM_MAX_NESTED_RUNS = 1000;
// (VM_MAX_NESTED_CALLS, the calls between bytecode scripts in one frame, is
// with the frame in engine/code/vm/vm_interp.h.)
class VMNestingGuard {
public:
    VMNestingGuard();
    ~VMNestingGuard();
    VMNestingGuard(const VMNestingGuard&) = delete;
    VMNestingGuard& operator=(const VMNestingGuard&) = delete;
    bool Exceeded() const { return m_exceeded; }

private:
    bool m_exceeded;
};
int32_t VM_NestedRuns();

// ---- calls between bytecode scripts ------------------------------------------------------
// A call from bytecode into a bytecode script runs in the caller's frame and
// loop: a call record holds the callee's state, the way back to the caller's,
// the callee's arguments (owned by the record) and the stack depth under the
// callee's items, and the frame switches to the callee's state and code. ret, exit and the end of the code return to
// the caller; an exception that no try block of the callee takes returns from
// it without a result.
enum class VMReturnKind {
    Value,  // ret: the item on top is the result
    Exit,   // exit: the result is undefined
    End,    // the code ran off its end: the result is the real 0
};
// Switches the frame to `callee` (a prepared buffer) with `args` (taken over:
// the vector is left empty), padded with undefined up to the callee's
// declared argument count. False (reported) when calls nest too deep.
// `code` (may be null) is the callee's code object, for its statics.
bool VM_EnterCall(VMExecFrame* frame, VMBuffer* callee, std::vector<RValue>* args, CCode* code = nullptr);
// The same with `count` values at `args`, whose ownership moves into the call
// record (bytewise) whether or not the call is entered; the caller must not
// release them afterwards.
bool VM_EnterCallValues(VMExecFrame* frame, VMBuffer* callee, RValue* args, size_t count, CCode* code = nullptr);
// Returns from the innermost call of the frame, pushing its result as a
// variable. False when the run was stopped by an error.
bool VM_ReturnFromCall(VMExecFrame* frame, VMReturnKind kind);
// Calls of the frame not yet returned.
int32_t VM_OpenCalls(const VMExecFrame* frame);
// Calls open in any frame that opened a profiler marker. Calls are marked
// only the general way: the compact form does not start while profiling is
// on and is held off while such a call is open, so every such call is left
// the general way, which closes its marker.
int32_t VM_ProfiledCallsOpen();
// Leaves the innermost call without a result (an exception passes through it).
void VM_AbandonCall(VMExecFrame* frame);
// After a return pushed its result: when the call left was a constructor's
// (VM_EnterConstructor), its struct takes the result's place.
void VM_TakeConstructedResult(VMExecFrame* frame);
// An error stopped the run inside a constructor (VMExecFrame::stoppedInConstructor):
// the calls it made and its own are left, its struct is pushed for its "new",
// and the frame runs on in the caller.
void VM_LeaveStoppedConstructor(VMExecFrame* frame);

// ---- try blocks --------------------------------------------------------------------------
// True when a running frame, from the innermost outwards, holds a try record
// with a catch or finally target.
bool VM_HasTryHandler();
// True when the record still has a catch or finally target.
bool VM_TryRecordUsable(const VMTryRecord* record);
// A script exception reached the run loop of `frame`: when the frame's
// innermost usable try record takes it, the value becomes the pending
// exception, the stack is cut back to the depth the block began with, self
// and other and the collector context depth are restored, the value is
// pushed and the run goes on at the catch (or else the finally) target.
// False when this frame has no handler (the exception leaves the run).
bool VM_EnterTryHandler(VMExecFrame* frame, const RValue& value);
// The "@@try_hook@@" and "@@try_unhook@@" builtins: push a try record (catch
// and finally offsets) on the running frame, or pop its innermost one; both
// do nothing outside a bytecode run.
BUILTIN(VM_TryHook);
BUILTIN(VM_TryUnhook);
// Installs the runner's provider (Runner_Provider(), engine/value): the
// handler search of thrown values ("@@throw@@", "@@finish_finally@@",
// reference errors), the maker of thrown reference and type errors and the
// collector's dispose-method calls.
void VM_InstallTryOps();
