// The start-up fills of the tables through which the value, code and object
// layers reach the layers above them. Each is called once by Runner_Init; entries
// already set (a test's stand-ins) are kept.
#pragma once

// ObjectBase_Services(): the builtin-variable lookup.
void ObjectBase_Install();
// Error_NameHooks(): the current room's name and the shader being reported.
void ErrorName_Install();
// GC_Services(): the engine-held instances the collector keeps.
void GCRoots_Install();
// GameVariables_Services(): background sizes, application surface, system
// version and back-buffer size.
void GameVariable_Install();
