// Shared between the instance builtin files.
#pragma once

// The (de)activation builtins (instance_builtins_activation.cpp).
void InstanceActivation_RegisterBuiltins();
