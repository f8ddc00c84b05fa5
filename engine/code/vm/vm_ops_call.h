// The interpreter's call, function-value call and with-block instructions.
#pragma once

#include <cstdint>

struct VMExecFrame;
class IInterpreterProvider;

// call and callv: a call by function index, or of a function value.
bool VM_DoCall(uint32_t word, const uint8_t* operand, VMExecFrame* frame);
// pushenv and popenv: entering and leaving a with-block.
bool VM_DoEnvironment(uint32_t word, const uint8_t* operand, VMExecFrame* frame);

// Installs the runner of bytecode method values (the interpreter provider)
// and the exception handler search (VM_InstallTryOps).
void VM_InstallCallOps();
// The interpreter provider that runs bytecode methods.
IInterpreterProvider& Interpreter_EngineProvider();
