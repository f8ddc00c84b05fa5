// The registration of every builtin, composed of each area's registration in
// category order (builtin_registry.cpp, builtin_categories.cpp). The start-up
// installs it as the function table's registration (Function_SetRegistration,
// engine/code/function_table.h), which the data file's pre-scan runs.
#pragma once

// Registers every builtin, category by category, writing each category label
// and then "Fini" to the start-up console. Starts from an empty table: a
// second data file loaded replaces the builtins of the first. Reads the sandbox settings and the
// version-2 flag (Function_SetRegistrationContext) to withhold builtins.
void InitTSKFunctions();
