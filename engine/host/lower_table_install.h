// The start-up fills of the tables through which the value and code layers
// reach the layers above them. Each is called once by Runner_Init; entries
// already set (a test's stand-ins) are kept.
#pragma once

// ObjectBase_Services(): script existence and builtin-variable lookup.
void ObjectBase_Install();
// InternalBuiltin_Services(): the unhandled-exception handler and with-targets.
void InternalBuiltin_Install();
// Error_NameHooks(): the current room's name.
void ErrorName_Install();
