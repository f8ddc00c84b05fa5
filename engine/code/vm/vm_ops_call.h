// The interpreter's call, function-value call and with-block instructions.
#pragma once

#include <cstdint>

struct VMExecFrame;

// call and callv: a call by function index, or of a function value.
bool VM_DoCall(uint32_t word, const uint8_t* operand, VMExecFrame* frame);
// pushenv and popenv: entering and leaving a with-block.
bool VM_DoEnvironment(uint32_t word, const uint8_t* operand, VMExecFrame* frame);

// Installs the runner of bytecode method values (Method_SetInterpreter) and
// the exception handler search (VM_InstallTryOps).
void VM_InstallCallOps();
