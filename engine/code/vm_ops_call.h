// The interpreter's call, function-value call and with-block instructions.
#pragma once

// Installs the `call` and `environment` instruction hooks of the interpreter,
// the runner of bytecode method values (Method_SetInterpreter) and the
// try-block builtins' services (VM_InstallTryOps).
void VM_InstallCallOps();
