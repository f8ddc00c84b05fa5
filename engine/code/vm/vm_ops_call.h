// The interpreter's call, function-value call and with-block instructions.
#pragma once

#include <cstdint>

struct VMExecFrame;
struct CScript;
class IInterpreterProvider;

// call and callv: a call by function index, or of a function value.
bool VM_DoCall(uint32_t word, const uint8_t* operand, VMExecFrame* frame);
// callv of a bytecode script named by a number, as the general step makes
// it but without its argument lists (the compact form's callv entry): the
// script a callv of `argc` arguments would enter now, when the callee, the
// self value and the arguments on top are all variables, the callee is a
// real naming a bytecode script whose buffer is prepared, and the arguments
// are at most VM_QUICK_CALLV_ARGUMENTS; else null, with nothing done (the
// general step then makes the call with its reports).
constexpr int32_t VM_QUICK_CALLV_ARGUMENTS = 16;
CScript* VM_QuickCallValueTarget(VMExecFrame* frame, int32_t argc);
// Makes that call of `script` (VM_QuickCallValueTarget's): the items taken
// off the stack, the script entered in this frame with self the struct or
// instance the self value holds (else the caller's). False when entering
// failed (reported, as the general step reports it).
bool VM_QuickCallValue(VMExecFrame* frame, CScript* script, int32_t argc);
// "new" of a bytecode constructor (a call of the builtin `entry`,
// F_JS_NewTSKObject, with `argc` variables on top, the constructor value
// first) entered in this frame and loop as a call, in place of the nested
// run the builtin makes: the builtin's struct made the same way, the
// constructor run with it for self and the caller's self for other, the
// struct its context, and on the return the struct pushed in place of the
// result (engine/code/vm/vm_frames.h). An error that stops the run inside it
// ends its call alone, as it would end its own run. True when entered (the
// frame now runs the constructor); false with nothing done when the builtin
// must run it (not a script's number naming a bytecode constructor, one of
// bound self, a scope or kept locals, fewer arguments than it declares,
// nesting at its limit, or the profiler, the debugger or listings on).
// A constructor whose whole code stores its arguments into self's members
// (engine/code/vm/vm_member_stores.h), given as many as it stores, is not
// entered: its struct is made with those members and pushed in place of the
// arguments, as its run would leave it, and the caller goes on.
enum class VMNewWay : uint8_t {
    Builtin,  // nothing done: the builtin runs it
    Entered,  // the frame now runs the constructor
    Made,     // the struct is on the stack
};
// `site` (when given) is the call's own (engine/code/vm/vm_new_site.h):
// what it found last is used again while it holds, and what it finds is
// kept there.
struct RFunction;
struct VMNewSite;
VMNewWay VM_EnterConstructor(VMExecFrame* frame, const RFunction* entry, int32_t argc, VMNewSite* site = nullptr);
// pushenv and popenv: entering and leaving a with-block.
bool VM_DoEnvironment(uint32_t word, const uint8_t* operand, VMExecFrame* frame);

// Installs the runner of bytecode method values (the interpreter provider)
// and the exception handler search (VM_InstallTryOps).
void VM_InstallCallOps();
// The interpreter provider that runs bytecode methods.
IInterpreterProvider& Interpreter_EngineProvider();
