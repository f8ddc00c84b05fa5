// The registration of every builtin, composed of each area's registration in
// category order (builtin_registry.cpp, builtin_categories.cpp). The start-up
// installs it as the function table's registration provider
// (engine/code/registration_provider.h), which the data file's pre-scan runs.
#pragma once

class IRegistrationProvider;

// Registers every builtin, category by category, writing each category label
// and then "Fini" to the start-up console. Starts from an empty table: a
// second data file loaded replaces the builtins of the first. Reads the sandbox settings and the
// version-2 flag (Function_SetRegistrationContext) to withhold builtins.
void InitTSKFunctions();
// The registration provider that runs InitTSKFunctions.
IRegistrationProvider& Registration_EngineProvider();
